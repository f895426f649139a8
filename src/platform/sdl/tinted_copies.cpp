#include "platform/sdl/tinted_copies.hpp"

#include <iterator>

namespace aq {

bool SteadyRequests::Steady(const std::string& key, uint64_t frame) {
    auto [it, fresh] = asked_.try_emplace(key, frame);
    const bool steady = !fresh && it->second + 1 == frame;
    it->second = frame;
    return steady;
}

void SteadyRequests::Prune(uint64_t frame) {
    std::erase_if(asked_, [&](const auto& a) { return frame - a.second > 1; });
}

SDL_Surface* TintSurface(SDL_Surface* source, SDL_Color tint) {
    if (!source || source->format->BytesPerPixel != 4) {
        return nullptr;
    }
    SDL_Surface* out = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!out) {
        return nullptr;
    }
    if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    const Uint32 r = tint.r;
    const Uint32 g = tint.g;
    const Uint32 b = tint.b;
    const Uint32 a = tint.a;
    auto* rows = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(rows + static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            const Uint32 p = row[x];
            // The renderer's own modulation: each channel times the tint's, over 255.
            row[x] = ((((p >> 24) & 0xff) * a / 255) << 24) |
                     ((((p >> 16) & 0xff) * r / 255) << 16) | ((((p >> 8) & 0xff) * g / 255) << 8) |
                     ((p & 0xff) * b / 255);
        }
    }
    if (SDL_MUSTLOCK(out)) {
        SDL_UnlockSurface(out);
    }
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(out, 1);
    return out;
}

TintedCopies::~TintedCopies() {
    Clear();
}

void TintedCopies::Clear() {
    for (auto& [key, entry] : copies_) {
        SDL_FreeSurface(entry.surface);
    }
    copies_.clear();
    budget_.Reset();
}

SDL_Surface* TintedCopies::Get(std::string_view key, SDL_Surface* source, SDL_Color tint) {
    if (!source) {
        return nullptr;
    }
    keyScratch_.assign(key);
    keyScratch_ += '*';
    for (const Uint8 channel : {tint.r, tint.g, tint.b, tint.a}) {
        keyScratch_ += static_cast<char>(channel);
    }
    auto it = copies_.find(keyScratch_);
    if (it != copies_.end()) {
        budget_.Touch(it->second.use);
        return it->second.surface;
    }
    if (!asked_.Steady(keyScratch_, frame_)) {
        return nullptr;
    }
    asked_.Forget(keyScratch_);
    SDL_Surface* made = TintSurface(source, tint);
    if (made) {
        copies_.emplace(keyScratch_, Entry{made, budget_.Use(PixelBytes(made->w, made->h))});
        Trim(budget_.now(), true);
    }
    return made;
}

void TintedCopies::EndFrame() {
    ++frame_;
    asked_.Prune(frame_);
    Trim(budget_.now());
}

void TintedCopies::Trim(double now, bool midFrame) {
    budget_.Trim(
        copies_, now,
        [this](auto it) {
            SDL_FreeSurface(it->second.surface);
            return copies_.erase(it);
        },
        midFrame);
}

}  // namespace aq

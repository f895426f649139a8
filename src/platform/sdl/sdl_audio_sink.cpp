#include "platform/sdl/sdl_audio_sink.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/base/log.hpp"
#include "platform/sdl/sound_host.hpp"

namespace aq {
namespace {

constexpr int kChannels = 16;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    const int channels = std::max(clip.channels(), 1);
    const auto& samples = clip.samples();
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(clip.sampleRate()));
    Put32(out, static_cast<uint32_t>(clip.sampleRate() * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

SdlAudioSink::~SdlAudioSink() {
    if (!open_) {
        return;
    }
    if (running_) {
        Mix_HaltChannel(-1);
    }
    for (auto& [key, cached] : chunks_) {
        Mix_FreeChunk(cached.chunk);
    }
    if (running_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioSink::Open() {
    if (open_) {
        return true;
    }
    bool ok = HostMayHaveSound() && OpenMixer();
    if (!ok) {
        Log(std::string("no sound device (") +
            (HostMayHaveSound() ? SDL_GetError() : "none found") +
            "); using the dummy audio driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ok = OpenMixer();
    }
    if (!ok) {
        Log(std::string("sound is off: ") + SDL_GetError());
        return false;
    }
    open_ = true;
    running_ = true;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Log("audio driver " + driver_);
    return true;
}

bool SdlAudioSink::Resume() {
    if (running_) {
        return true;
    }
    if (!open_ || !OpenMixer()) {
        return false;
    }
    running_ = true;
    silentSince_ = -1.0;
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (frequency != frequency_ || format != format_ || channels != channels_) {
        // Converted for another format: made again as they are played.
        for (auto& [key, cached] : chunks_) {
            Mix_FreeChunk(cached.chunk);
        }
        chunks_.clear();
        frequency_ = frequency;
        format_ = format;
        channels_ = channels;
    }
    return true;
}

void SdlAudioSink::Pause() {
    if (!running_) {
        return;
    }
    // Only when nothing audible plays: the last buffers were silence, so closing clicks not.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    running_ = false;
    silentSince_ = -1.0;
    channelVoice_.assign(kChannels, 0);
    Log("audio device paused after " + std::to_string(kPauseAfterSeconds) + " s of silence");
}

bool SdlAudioSink::Audible() const {
    for (int ch = 0; ch < static_cast<int>(channelVoice_.size()); ++ch) {
        if (Mix_Playing(ch) && Mix_Volume(ch, -1) > 0) {
            return true;
        }
    }
    return false;
}

double SdlAudioSink::Poll(double now) {
    constexpr double kForever = std::numeric_limits<double>::infinity();
    if (!open_) {
        return kForever;
    }
    if (!pending_.empty()) {
        std::vector<Pending> waiting;
        waiting.swap(pending_);
        if (Resume()) {
            for (const Pending& p : waiting) {
                Start(p.voice, p.clip, p.volume, p.loop);
            }
        }
    }
    if (!running_) {
        return kForever;
    }
    if (Audible()) {
        silentSince_ = -1.0;
        // A clip's end is not told; look again shortly after it may have come.
        return 0.25;
    }
    if (silentSince_ < 0.0) {
        silentSince_ = now;
    }
    const double left = silentSince_ + kPauseAfterSeconds - now;
    if (left <= 0.0) {
        Pause();
        return kForever;
    }
    return left;
}

int SdlAudioSink::ChannelOf(uint64_t voice) const {
    for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch) {
        if (channelVoice_[ch] == voice && Mix_Playing(static_cast<int>(ch))) {
            return static_cast<int>(ch);
        }
    }
    return -1;
}

Mix_Chunk* SdlAudioSink::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (!it->second.clip.expired()) {
            return it->second.chunk;
        }
        // The address now belongs to a different clip.
        for (int ch = 0; ch < static_cast<int>(channelVoice_.size()); ++ch) {
            if (Mix_GetChunk(ch) == it->second.chunk) {
                Mix_HaltChannel(ch);
            }
        }
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    const std::vector<uint8_t> wav = EncodeWav(*clip);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log("cannot play sound " + clip->name() + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(clip.get(), Cached{clip, chunk});
    return chunk;
}

void SdlAudioSink::Play(uint64_t voice, std::shared_ptr<const AudioClip> clip, float volume,
                        bool loop) {
    if (!open_) {
        return;
    }
    Stop(voice);
    if (!clip || clip->samples().empty() || clip->sampleRate() <= 0) {
        return;
    }
    if (!running_) {
        if (volume > 0.0f) {
            pending_.push_back({voice, std::move(clip), volume, loop});
        }
        return;
    }
    Start(voice, clip, volume, loop);
}

void SdlAudioSink::Start(uint64_t voice, const std::shared_ptr<const AudioClip>& clip, float volume,
                         bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) {
        return;  // every channel busy: this sound is skipped
    }
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    Mix_Volume(channel, MixVolume(volume));
    HostSoundStarted();
}

void SdlAudioSink::Stop(uint64_t voice) {
    std::erase_if(pending_, [voice](const Pending& p) { return p.voice == voice; });
    if (!running_) {
        return;
    }
    for (int ch = ChannelOf(voice); ch >= 0; ch = ChannelOf(voice)) {
        Mix_HaltChannel(ch);
        channelVoice_[static_cast<std::size_t>(ch)] = 0;
    }
}

void SdlAudioSink::SetVolume(uint64_t voice, float volume) {
    for (Pending& p : pending_) {
        if (p.voice == voice) {
            p.volume = volume;
        }
    }
    if (!running_) {
        return;
    }
    if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_Volume(ch, MixVolume(volume));
    }
}

}  // namespace aq

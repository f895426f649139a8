#include "platform/sdl/svg_bands.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/sdl/svg_root.hpp"

namespace aq {
namespace {

// Below this many pixels one thread is quicker than starting others.
constexpr long kLeastArea = 256L * 1024L;
constexpr int kLeastRows = 64;
constexpr unsigned kMostBands = 8;

struct Attribute {
    std::string_view name;
    std::string_view value;
};

// The attributes of a start tag's text (after "<svg", up to but not including '>'); false for
// anything but plain name="value" pairs.
bool ParseAttributes(std::string_view tag, std::vector<Attribute>& out) {
    std::size_t i = 0;
    const auto space = [&] {
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) {
            ++i;
        }
    };
    for (space(); i < tag.size(); space()) {
        const std::size_t start = i;
        while (i < tag.size() && tag[i] != '=' &&
               !std::isspace(static_cast<unsigned char>(tag[i]))) {
            ++i;
        }
        const std::string_view name = tag.substr(start, i - start);
        space();
        if (name.empty() || i >= tag.size() || tag[i] != '=') {
            return false;
        }
        ++i;
        space();
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) {
            return false;
        }
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) {
            return false;
        }
        out.push_back({name, tag.substr(i + 1, end - i - 1)});
        i = end + 1;
    }
    return true;
}

// The document with its root's size and view set to rows [top, top + rows) of user units.
std::string Band(const std::string& svg, std::size_t open, std::size_t close,
                 const std::vector<Attribute>& kept, float width, float top, float rows) {
    char size[160];
    std::snprintf(size, sizeof size, " width=\"%.9g\" height=\"%.9g\" viewBox=\"0 %.9g %.9g %.9g\"",
                  static_cast<double>(width), static_cast<double>(rows), static_cast<double>(top),
                  static_cast<double>(width), static_cast<double>(rows));
    std::string out = svg.substr(0, open);
    out += "<svg";
    for (const Attribute& a : kept) {
        out += ' ';
        out += a.name;
        out += "=\"";
        out += a.value;
        out += '"';
    }
    out += size;
    out += svg.substr(close);
    return out;
}

}  // namespace

SDL_Surface* RasteriseSvgInBands(const std::string& svg, int width, int height) {
    if (width <= 0 || height <= 0 || static_cast<long>(width) * height < kLeastArea) {
        return nullptr;
    }
    const unsigned bands = std::min({std::thread::hardware_concurrency(), kMostBands,
                                     static_cast<unsigned>(height / kLeastRows)});
    if (bands < 2) {
        return nullptr;
    }
    // The root element, which must give its size in pixels with a view of exactly that size
    // (or none), so that moving the view moves the picture and nothing else.
    const std::size_t open = svg.find("<svg");
    const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos || svg[close - 1] == '/') {
        return nullptr;
    }
    std::vector<Attribute> attributes;
    if (!ParseAttributes(std::string_view(svg).substr(open + 4, close - open - 4), attributes)) {
        return nullptr;
    }
    float w = 0.0f;
    float h = 0.0f;
    std::string_view view;
    std::vector<Attribute> kept;
    for (const Attribute& a : attributes) {
        if (a.name == "width") {
            w = SvgPixelLength(a.value);
        } else if (a.name == "height") {
            h = SvgPixelLength(a.value);
        } else if (a.name == "viewBox") {
            view = a.value;
        } else if (a.name != "preserveAspectRatio") {
            kept.push_back(a);
        }
    }
    if (!(w > 0.0f && h > 0.0f)) {
        return nullptr;
    }
    if (!view.empty()) {
        const std::optional<std::array<float, 4>> box = SvgViewBox(view);
        if (!box || (*box)[0] != 0.0f || (*box)[1] != 0.0f || (*box)[2] != w || (*box)[3] != h) {
            return nullptr;
        }
    }
    // The scale and size the whole picture would be rasterised at.
    const float scale = std::min(static_cast<float>(width) / w, static_cast<float>(height) / h);
    const int outW = static_cast<int>(std::ceil(w * scale));
    const int outH = static_cast<int>(std::ceil(h * scale));
    if (outW <= 0 || outH <= 0) {
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        return nullptr;
    }
    // Each band is drawn at the whole's scale (asked for by its height alone) and its rows are
    // copied in; a band that comes out narrower or shorter than its share spoils the lot.
    std::vector<char> good(bands, 0);
    auto draw = [&](unsigned b) {
        const int y0 = outH * static_cast<int>(b) / static_cast<int>(bands);
        const int y1 = outH * static_cast<int>(b + 1) / static_cast<int>(bands);
        const std::string text = Band(svg, open, close, kept, w, static_cast<float>(y0) / scale,
                                      static_cast<float>(y1 - y0) / scale);
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* part = rw ? IMG_LoadSizedSVG_RW(rw, 0, y1 - y0) : nullptr;
        if (rw) {
            SDL_RWclose(rw);
        }
        if (part && part->w == outW && part->h >= y1 - y0 &&
            part->format->format == SDL_PIXELFORMAT_RGBA32) {
            for (int y = y0; y < y1; ++y) {
                std::memcpy(
                    static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch,
                    static_cast<const Uint8*>(part->pixels) +
                        static_cast<std::ptrdiff_t>(y - y0) * part->pitch,
                    static_cast<std::size_t>(outW) * 4);
            }
            good[b] = 1;
        }
        SDL_FreeSurface(part);
    };
    std::vector<std::thread> workers;
    unsigned next = 1;
    try {
        for (; next < bands; ++next) {
            workers.emplace_back(draw, next);
        }
    } catch (const std::system_error&) {
    }
    if (workers.empty()) {
        SDL_FreeSurface(out);
        return nullptr;  // no thread to be had (a browser): whole, without parsing it again
    }
    for (unsigned b = next; b < bands; ++b) {
        draw(b);  // bands no thread could be had for
    }
    draw(0);
    for (std::thread& t : workers) {
        t.join();
    }
    if (std::find(good.begin(), good.end(), 0) != good.end()) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

}  // namespace aq

/*
 * Reads the art manifest, lists the SVG files on disk and turns one SVG into a pixel surface.
 * LoadManifest checks each entry and throws at the first bad one, naming the manifest and the
 * file. LoadArt runs LintSvg before rasterising, because the rasteriser would drop unsupported
 * parts without an error, and afterwards refuses a picture with no visible pixel. Failures are
 * thrown as exceptions, except that LintSvg returns its findings as a list.
 */
#include "tools/art_sheet/art_files.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace aq::art_sheet {
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        throw std::runtime_error(p.string() + ": cannot be read");
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares with SideName, so the manifest's spelling follows that function and is case-sensitive.
// The `where` text only leads the error message.
Side ParseSide(const std::string& name, const std::string& where) {
    for (Side s : {Side::Up, Side::Right, Side::Down, Side::Left}) {
        if (name == SideName(s)) {
            return s;
        }
    }
    throw std::runtime_error(where + ": \"" + name + "\" is not one of up, right, down, left");
}

// The value of attribute `name` inside one tag's text, if present.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    // The whitespace in front keeps "x" from matching inside "cx" and "width" inside
    // "stroke-width". The name goes into the pattern unescaped, so it must hold no regex
    // characters. Only double-quoted values are found.
    const std::regex re("\\s" + name + "\\s*=\\s*\"([^\"]*)\"");
    std::smatch m;
    if (std::regex_search(tag, m, re)) {
        return m[1].str();
    }
    return std::nullopt;
}

bool IsPlainNumber(const std::string& v) {
    // Accepts "12", ".5", "-3e2" and "12px"; refuses "50%", "2em" and "5.", since a digit must
    // follow the point.
    static const std::regex re("\\s*[-+]?([0-9]*\\.)?[0-9]+([eE][-+]?[0-9]+)?(px)?\\s*");
    return std::regex_match(v, re);
}

}  // namespace

std::vector<ArtEntry> LoadManifest(const fs::path& manifestPath) {
    const std::string where = manifestPath.string();
    nlohmann::json j;
    try {
        // Only JSON errors are rewritten below; the error ReadFile throws for an unreadable
        // manifest passes through with its own text.
        j = nlohmann::json::parse(ReadFile(manifestPath));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(where + ": not valid JSON: " + e.what());
    }
    // `contains` is false for anything but an object, so a manifest whose top level is a list ends
    // here as well.
    if (!j.contains("files") || !j["files"].is_array()) {
        throw std::runtime_error(where + ": key \"files\" must be an array");
    }
    std::vector<ArtEntry> out;
    for (const auto& f : j["files"]) {
        ArtEntry e;
        if (!f.contains("file") || !f["file"].is_string()) {
            throw std::runtime_error(where + ": every entry of \"files\" needs a text \"file\"");
        }
        e.file = f["file"].get<std::string>();
        const std::string at = where + ": " + e.file;
        // The tests run left to right, so the elements are indexed only once the value is known to
        // be a list of two. Whole numbers are required: [64, 64.0] is refused.
        if (!f.contains("size") || !f["size"].is_array() || f["size"].size() != 2 ||
            !f["size"][0].is_number_integer() || !f["size"][1].is_number_integer()) {
            throw std::runtime_error(at + ": \"size\" must be [width, height] in pixels");
        }
        e.width = f["size"][0].get<int>();
        e.height = f["size"][1].get<int>();
        if (e.width <= 0 || e.height <= 0) {
            throw std::runtime_error(at + ": \"size\" must be positive");
        }
        if (f.contains("use") && f["use"].is_string()) {
            e.use = f["use"].get<std::string>();
        }
        // Each key is paired with the address of its field in this entry, so one loop checks and
        // fills both; an absent key leaves the field's default.
        for (const auto& [key, flag] : {std::pair{"hangs", &e.hangs}, {"tiles", &e.tiles}}) {
            if (f.contains(key)) {
                if (!f[key].is_boolean()) {
                    throw std::runtime_error(at + ": \"" + key + "\" must be true or false");
                }
                *flag = f[key].get<bool>();
            }
        }
        if (f.contains("opens")) {
            if (!f["opens"].is_array()) {
                throw std::runtime_error(at + ": \"opens\" must be a list of sides");
            }
            for (const auto& s : f["opens"]) {
                // A side that isn't text becomes "", which ParseSide rejects with the entry's name
                // in the message.
                e.opens.push_back(ParseSide(s.is_string() ? s.get<std::string>() : "", at));
            }
            // The key's presence makes the entry a pipe, even when its list is empty.
            e.pipe = true;
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<std::string> ListSvgFiles(const fs::path& artDir) {
    std::vector<std::string> out;
    for (const auto& de : fs::recursive_directory_iterator(artDir)) {
        if (de.is_regular_file() && de.path().extension() == ".svg") {
            // Paths are relative to artDir and use forward slashes on every platform. The
            // extension test is case-sensitive, so "a.SVG" is left out.
            out.push_back(fs::relative(de.path(), artDir).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Collects every problem instead of stopping at the first, so one run shows all there is to mend;
// an empty list means the text passed. It searches the text with patterns and builds no XML tree.
std::vector<std::string> LintSvg(const std::string& text) {
    std::vector<std::string> problems;
    // Elements the rasteriser skips or cannot draw: the picture would silently lose parts.
    static const char* kBanned[] = {"text",   "tspan",  "filter",       "mask",    "clipPath",
                                    "use",    "symbol", "image",        "pattern", "style",
                                    "marker", "switch", "foreignObject"};
    for (const char* el : kBanned) {
        // The character after the name must end it, so "<text" doesn't match "<textPath".
        if (std::regex_search(text, std::regex(std::string("<") + el + "[\\s>/]"))) {
            problems.push_back(std::string("uses <") + el + ">, which is not drawn");
        }
    }
    for (const char* attr : {"filter", "mask", "clip-path", "class"}) {
        if (std::regex_search(text, std::regex(std::string("\\s") + attr + "\\s*="))) {
            problems.push_back(std::string("uses the attribute ") + attr + ", which is ignored");
        }
    }
    // A letter must follow "<", which leaves out closing tags, the XML declaration and comment
    // openers. [^>] also matches line breaks, so a tag may span several lines.
    const std::regex tagRe("<([a-zA-Z]+)([^>]*)>");
    bool sawRoot = false;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tagRe);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1].str();
        const std::string tag = " " + (*it)[2].str();
        if (name == "svg" && !sawRoot) {
            sawRoot = true;
            for (const char* a : {"width", "height", "viewBox"}) {
                if (!Attribute(tag, a)) {
                    problems.push_back(std::string("the <svg> element needs ") + a);
                }
            }
            for (const char* a : {"width", "height"}) {
                // A missing size was already reported by the loop above, so only a present one is
                // tested here.
                if (auto v = Attribute(tag, a); v && !IsPlainNumber(*v)) {
                    problems.push_back(std::string("<svg> ") + a + " must be in pixels");
                }
            }
        } else if (name == "stop") {
            // offset="50%" passes; "0.5", an empty value and a missing offset are all reported.
            auto off = Attribute(tag, "offset");
            if (!off || off->empty() || off->back() != '%') {
                problems.push_back("a gradient stop offset is not written in percent");
            }
        } else if (name == "linearGradient" || name == "radialGradient") {
            // In bounding-box units a bare number is read as pixels, so the gradient collapses
            // into a flat colour; percentages are scaled to the shape as intended.
            const auto units = Attribute(tag, "gradientUnits");
            // Bounding-box units are SVG's default, so a gradient without gradientUnits is checked
            // too: x1="0" is reported and x1="0%" passes. With userSpaceOnUse bare numbers are
            // correct.
            if (!units || *units != "userSpaceOnUse") {
                for (const char* a : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                    if (auto v = Attribute(tag, a); v && (v->empty() || v->back() != '%')) {
                        problems.push_back(std::string("gradient ") + a +
                                           " in bounding-box units is not in percent");
                    }
                }
            }
        } else if (name == "rect" || name == "circle" || name == "ellipse" || name == "line") {
            for (const char* a : {"x", "y", "width", "height", "cx", "cy", "r", "rx", "ry", "x1",
                                  "y1", "x2", "y2"}) {
                if (auto v = Attribute(tag, a); v && !IsPlainNumber(*v)) {
                    problems.push_back("<" + name + "> " + a + "=\"" + *v +
                                       "\" is not in plain user units");
                }
            }
        }
    }
    if (!sawRoot) {
        problems.push_back("no <svg> element");
    }
    return problems;
}

// Lints, rasterises at the requested size, converts to a known pixel layout and looks for a
// visible pixel. Every failure throws with the file's path, so the caller never gets a null
// surface.
SurfacePtr LoadArt(const fs::path& file, int w, int h) {
    const std::string text = ReadFile(file);
    const auto problems = LintSvg(text);
    if (!problems.empty()) {
        std::string msg = file.string() + ":";
        for (const auto& p : problems) {
            msg += "\n  " + p;
        }
        throw std::runtime_error(msg);
    }
    // The stream reads straight from text's buffer without copying it, so text has to outlive the
    // load.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    // The sized SVG loader doesn't close its stream. Closing it before the null check covers
    // success and failure alike.
    SDL_RWclose(rw);
    if (!raw) {
        throw std::runtime_error(file.string() + ": SDL_image cannot load it: " + IMG_GetError());
    }
    // RGBA32 puts the bytes in the order R, G, B, A on every platform, which the alpha test below
    // relies on. The raw surface is freed before the result is checked, so a failed conversion
    // doesn't leak it.
    SurfacePtr surf(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
    if (!surf) {
        throw std::runtime_error(file.string() + ": " + SDL_GetError());
    }
    bool drawn = false;
    SDL_LockSurface(surf.get());
    for (int y = 0; y < surf->h && !drawn; ++y) {
        // Rows are stepped by pitch, in bytes, because a row may be padded beyond w * 4. Byte x *
        // 4 + 3 is the pixel's alpha: for x = 2 that is byte 11.
        const auto* row = static_cast<const Uint8*>(surf->pixels) + y * surf->pitch;
        for (int x = 0; x < surf->w; ++x) {
            if (row[x * 4 + 3] != 0) {
                drawn = true;
                // Leaves this row only; the !drawn test in the outer loop then ends the scan, so
                // one visible pixel is enough.
                break;
            }
        }
    }
    SDL_UnlockSurface(surf.get());
    if (!drawn) {
        throw std::runtime_error(file.string() + ": rasterises to nothing (fully transparent)");
    }
    return surf;
}

}  // namespace aq::art_sheet

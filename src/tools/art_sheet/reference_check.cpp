/*
 * Checks rendered art in two ways: against pictures drawn by the external rsvg-convert program,
 * and against PNG files already saved from the same SVG. Both ways load an SVG with LoadArt and
 * hand two surfaces to DifferingShare, which counts pixels that differ beyond a tolerance. The
 * reference picture passes through a temporary PNG written by a child process. The lower functions
 * throw on failure, and the two checking functions turn those exceptions into lines of text for
 * the caller.
 */
#include "tools/art_sheet/reference_check.hpp"

#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tools/art_sheet/art_files.hpp"

extern char** environ;

namespace aq::art_sheet {
namespace fs = std::filesystem;

namespace {

// Takes ownership of raw and frees it whether or not the conversion works, so callers must not use
// it again. A null raw, as a failed IMG_Load returns, becomes an exception.
SurfacePtr ToRgba(SDL_Surface* raw, const std::string& what) {
    if (!raw) {
        throw std::runtime_error(what + ": cannot be loaded: " + IMG_GetError());
    }
    SurfacePtr out(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
    if (!out) {
        throw std::runtime_error(what + ": " + SDL_GetError());
    }
    return out;
}

// About a quarter of full opacity (64 of 255); below it in either picture, colour is not compared.
constexpr int kCoveredAlpha = 64;

}  // namespace

std::optional<fs::path> FindReferenceRasteriser() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH entry stands for the current directory. The first match wins, as in a
        // shell.
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / "rsvg-convert";
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

SDL_Surface* RasteriseReference(const fs::path& rsvg, const fs::path& svg, int w, int h) {
    static int counter = 0;
    const fs::path out =
        fs::temp_directory_path() /
        ("aq-art-reference-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".png");
    const std::string ws = std::to_string(w);
    const std::string hs = std::to_string(h);
    // Arguments passed as they are, never through a shell.
    std::vector<std::string> args = {rsvg.string(), "-w",  ws,   "-h",         hs,
                                     "-f",          "png", "-o", out.string(), svg.string()};
    // argv points into the strings of args, so args must stay unchanged until the process has been
    // started; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, rsvg.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error(svg.string() + ": cannot run " + rsvg.string());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fs::remove(out);
        throw std::runtime_error(svg.string() + ": rsvg-convert failed on it");
    }
    SDL_Surface* loaded = IMG_Load(out.c_str());
    std::error_code ec;
    // The file is removed before the load result is checked, so a failed load leaves nothing
    // behind. The error_code form keeps a failed removal from throwing away a good picture.
    fs::remove(out, ec);
    // Ownership passes to the caller, who has to free the surface.
    return ToRgba(loaded, out.string()).release();
}

double DifferingShare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    if (a->w != b->w || a->h != b->h || a->w == 0 || a->h == 0) {
        // Pictures of different or zero size count as wholly different, which also avoids dividing
        // by zero below.
        return 1.0;
    }
    long differing = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows are found through pitch, because a surface may pad its rows beyond w * 4 bytes.
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x) {
            const Uint8* pa = ra + x * 4;
            const Uint8* pb = rb + x * 4;
            bool differs = std::abs(pa[3] - pb[3]) > tolerance;
            // Colour is compared where both cover enough of the pixel for it to be seen;
            // nearly transparent edge pixels carry little colour information in either.
            const bool covered = std::min(pa[3], pb[3]) >= kCoveredAlpha;
            // Skipped once alpha already differs. With tolerance 48, alphas of 40 and 60 agree,
            // and as 40 is below 64 the pixel counts as equal whatever its colours.
            for (int c = 0; c < 3 && !differs && covered; ++c) {
                differs = std::abs(pa[c] - pb[c]) > tolerance;
            }
            differing += differs ? 1 : 0;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a->w) * a->h);
}

std::vector<std::string> CompareWithReference(const fs::path& rsvg,
                                              const std::vector<ReferencePicture>& pictures,
                                              double maxShare) {
    // Two anti-aliasing rasterisers disagree by a few levels along every edge; a real fault
    // (a lost shape, a flat gradient, darkened edges) moves far more than this.
    constexpr int kTolerance = 48;
    std::vector<std::string> problems;
    for (const auto& p : pictures) {
        // Caught per picture, so one that fails to load or render becomes a problem line and the
        // rest are still compared.
        try {
            SurfacePtr ours = LoadArt(p.svg, p.width, p.height);
            // Uses the size LoadArt actually produced, so a rounded size cannot count as a
            // difference.
            SurfacePtr reference(RasteriseReference(rsvg, p.svg, ours->w, ours->h));
            const double share = DifferingShare(ours.get(), reference.get(), kTolerance);
            if (share > maxShare) {
                problems.push_back(p.name + ": " + std::to_string(static_cast<int>(share * 100)) +
                                   "% of its pixels differ from librsvg's rendering of " +
                                   p.svg.filename().string());
            }
        } catch (const std::exception& e) {
            problems.push_back(p.name + ": " + e.what());
        }
    }
    return problems;
}

std::vector<std::string> CheckRenderedPng(const fs::path& svg, const fs::path& png, int size) {
    try {
        SurfacePtr shipped = ToRgba(IMG_Load(png.c_str()), png.string());
        SurfacePtr fresh = LoadArt(svg, size, size);
        // The same rasteriser on the same file gives the same pixels, up to rounding.
        if (DifferingShare(shipped.get(), fresh.get(), 2) > 0.0) {
            return {png.filename().string() + " is not what " + svg.filename().string() +
                    " renders to at " + std::to_string(size) +
                    " px with straight alpha; build the art-sheet target to render it again"};
        }
    } catch (const std::exception& e) {
        return {png.filename().string() + ": " + e.what()};
    }
    return {};
}

}  // namespace aq::art_sheet

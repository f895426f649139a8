#include "platform/sdl/picture_check.hpp"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

#include "platform/base/thread_locale.hpp"
#include "platform/engine/resources.hpp"
#include "platform/sdl/picture_cache.hpp"

namespace aq {
namespace {

// Small enough to rasterise quickly, large enough that thin art still covers a pixel.
constexpr int kCheckSide = 64;
constexpr unsigned kMaxThreads = 8;

std::string Check(const std::string& picture) {
    if (picture.find('\0') != std::string::npos) {
        return "cannot load picture " + picture.substr(0, picture.find('\0')) +
               "\\0...: the name holds a NUL byte";
    }
    const std::optional<std::filesystem::path> path = AssetPath(picture);
    if (!path) {
        return "cannot load picture " + picture + ": the name reaches outside the assets folder";
    }
    std::string error;
    SDL_Surface* surface = LoadPictureSurface(*path, kCheckSide, kCheckSide, &error);
    if (!surface) {
        return error;
    }
    SDL_FreeSurface(surface);
    return {};
}

}  // namespace

std::vector<std::string> FindBrokenPictures(const std::vector<std::string>& pictures) {
    // SDL shares one pixel-format record per format among all surfaces, made and freed under
    // its own lock as the count of users rises from and falls to zero. Holding the formats the
    // loader uses keeps that from happening on the workers (and out of a race detector's view).
    SDL_PixelFormat* held[] = {SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888),
                               SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32)};
    std::vector<std::string> results(pictures.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The check may run while the window opens, beside SDL's brief change of locale.
        const CLocaleInThisThread cLocale;
        for (std::size_t i = next++; i < pictures.size(); i = next++) {
            results[i] = Check(pictures[i]);
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads) - 1;
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& t : pool) {
        t.join();
    }
    for (SDL_PixelFormat* format : held) {
        SDL_FreeFormat(format);
    }
    std::erase_if(results, [](const std::string& r) { return r.empty(); });
    return results;
}

}  // namespace aq

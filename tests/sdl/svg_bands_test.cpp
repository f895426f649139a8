// A large picture rasterised in bands must come out as the whole would, seams included, and a
// root element whose view cannot simply be moved must be left to the whole rasteriser.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/sdl/svg_bands.hpp"

namespace aq {
namespace {

std::string ReadArt(const char* name) {
    std::ifstream in(std::filesystem::path(AQ_SOURCE_DIR) / "assets" / "art" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

SDL_Surface* Whole(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

// How far two pictures differ: the largest difference in a channel, with colours weighted by
// their alpha (an almost clear pixel's colour is noise no one sees), and the pixels that
// differ by more than rounding.
struct Differences {
    int worst = 0;
    long over2 = 0;
};

Differences Compare(SDL_Surface* a, SDL_Surface* b) {
    Differences d;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra =
            static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
        const auto* rb =
            static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            const int alphaA = ra[x + 3];
            const int alphaB = rb[x + 3];
            int worst = std::abs(alphaA - alphaB);
            for (int c = 0; c < 3; ++c) {
                worst = std::max(worst, std::abs(ra[x + c] * alphaA - rb[x + c] * alphaB) / 255);
            }
            d.worst = std::max(d.worst, worst);
            d.over2 += worst > 2 ? 1 : 0;
        }
    }
    return d;
}

struct Case {
    const char* picture;
    int width;
    int height;
};

class SvgBands : public ::testing::TestWithParam<Case> {};

TEST_P(SvgBands, SameAsTheWholePicture) {
    if (std::thread::hardware_concurrency() < 2) {
        GTEST_SKIP() << "one core: pictures are rasterised whole";
    }
    const Case c = GetParam();
    const std::string svg = ReadArt(c.picture);
    SDL_Surface* whole = Whole(svg, c.width, c.height);
    SDL_Surface* banded = RasteriseSvgInBands(svg, c.width, c.height);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(banded, nullptr);
    ASSERT_EQ(banded->w, whole->w);
    ASSERT_EQ(banded->h, whole->h);
    // A band a row out of place would differ along every edge across the picture; moving
    // the view only shifts where a curve's flattening rounds, a few pixels of one stroke.
    const Differences d = Compare(whole, banded);
    EXPECT_LE(d.worst, 32);
    EXPECT_LE(d.over2, static_cast<long>(whole->w) * whole->h / 10000);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(banded);
}

INSTANTIATE_TEST_SUITE_P(
    Art, SvgBands,
    ::testing::Values(Case{"ui/window_privacy.svg", 906, 1019},   // the height decides the scale
                      Case{"ui/window_privacy.svg", 1500, 1200},  // the width does
                      Case{"world/backdrop_pipes.svg", 609, 609},
                      Case{"ui/window_privacy.svg", 1919, 2161}));

TEST(SvgBandsRefuses, WhatItCannotMoveOrNeedNot) {
    const std::string card = ReadArt("ui/window_privacy.svg");
    const struct {
        const char* what;
        std::string svg;
        int width;
        int height;
    } cases[] = {
        {"too small to be worth threads", card, 200, 200},
        {"a view that starts elsewhere",
         "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='10 10 100 "
         "100'><rect width='100' height='100'/></svg>",
         1000, 1000},
        {"a view of another size",
         "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 50 "
         "50'><rect width='50' height='50'/></svg>",
         1000, 1000},
        {"a size in other units",
         "<svg xmlns='http://www.w3.org/2000/svg' width='10cm' height='10cm'><rect width='9' "
         "height='9'/></svg>",
         1000, 1000},
        {"no root element", "<rect width='9' height='9'/>", 1000, 1000},
        {"an unquoted attribute", "<svg width=100 height=100><rect width='9' height='9'/></svg>",
         1000, 1000},
    };
    for (const auto& c : cases) {
        SDL_Surface* s = RasteriseSvgInBands(c.svg, c.width, c.height);
        EXPECT_EQ(s, nullptr) << c.what;
        SDL_FreeSurface(s);
    }
}

}  // namespace
}  // namespace aq

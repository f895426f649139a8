// Wet and dry pipes tell apart without colour: the straight pipe's picture is drawn dry and
// tinted with each water colour of the scene data, as the window draws a wet pipe, and the
// body's relative luminance, wet against dry, keeps the 3:1 contrast asked of graphics in
// normal vision and under simulated deuteranopia, protanopia and tritanopia (the full-severity
// matrices of Machado, Oliveira and Fernandes, 2009, applied to linear RGB).

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/scene_config.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/tinted_copies.hpp"

namespace aq {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

constexpr Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

double Linear(uint8_t c) {
    const double s = c / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

// The mean relative luminance of the opaque pixels of the pipe's body (the middle of the
// picture, clear of the collars), as seen with `vision`.
double BodyLuminance(SDL_Surface* s, const Matrix& vision) {
    EXPECT_EQ(SDL_LockSurface(s), 0);
    double sum = 0.0;
    int n = 0;
    for (int y = s->h * 3 / 10; y < s->h * 7 / 10; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        for (int x = s->w * 35 / 100; x < s->w * 65 / 100; ++x) {
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            if (a < 250) {
                continue;
            }
            const std::array<double, 3> rgb{Linear(r), Linear(g), Linear(b)};
            std::array<double, 3> seen{};
            for (int i = 0; i < 3; ++i) {
                seen[i] = std::clamp(
                    vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2], 0.0,
                    1.0);
            }
            sum += 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
            ++n;
        }
    }
    SDL_UnlockSurface(s);
    EXPECT_GT(n, 100) << "the body was found";
    return n > 0 ? sum / n : 0.0;
}

TEST(WaterContrast, EveryWaterColourStandsOutFromTheDryPipeInEachVision) {
    const SceneConfig config = LoadSceneConfig();
    ASSERT_FALSE(config.pipeColors.empty());
    std::string error;
    SDL_Surface* dry = LoadPictureSurface(
        std::string(AQ_SOURCE_DIR) + "/assets/art/pipes/pipe_straight.svg", 120, 120, &error);
    ASSERT_NE(dry, nullptr) << error;
    double lowest = 100.0;
    for (const Color& c : config.pipeColors) {
        const auto channel = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        SDL_Surface* wet =
            TintSurface(dry, SDL_Color{channel(c.r), channel(c.g), channel(c.b), 255});
        ASSERT_NE(wet, nullptr);
        for (const Vision& v : kVisions) {
            const double lDry = BodyLuminance(dry, v.m);
            const double lWet = BodyLuminance(wet, v.m);
            const double contrast = (std::max(lDry, lWet) + 0.05) / (std::min(lDry, lWet) + 0.05);
            lowest = std::min(lowest, contrast);
            EXPECT_GE(contrast, 3.0) << "water (" << c.r << ", " << c.g << ", " << c.b << ") in "
                                     << v.name << ": dry " << lDry << ", wet " << lWet;
        }
        SDL_FreeSurface(wet);
    }
    SDL_FreeSurface(dry);
    RecordProperty("lowestContrast", std::to_string(lowest));
}

}  // namespace
}  // namespace aq

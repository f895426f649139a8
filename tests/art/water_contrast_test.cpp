// Wet and dry pipes tell apart without colour: the straight pipe's picture is drawn dry and
// tinted with each water colour of the scene data, as the window draws a wet pipe, and the
// body's relative luminance, wet against dry, keeps the 3:1 contrast asked of graphics in
// normal vision and under simulated deuteranopia, protanopia and tritanopia (ColourVision).

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/scene_config.hpp"
#include "platform/draw/colour_vision.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/tinted_copies.hpp"

namespace aq {
namespace {

// The mean relative luminance of the opaque pixels of the pipe's body (the middle of the
// picture, clear of the collars), as seen with `vision`.
double BodyLuminance(SDL_Surface* s, ColourVision vision) {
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
            sum += Luminance(SeenLinear(
                {LinearFromSrgb(r / 255.0), LinearFromSrgb(g / 255.0), LinearFromSrgb(b / 255.0)},
                vision));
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
        for (const ColourVision v : {ColourVision::Normal, ColourVision::Deuteranopia,
                                     ColourVision::Protanopia, ColourVision::Tritanopia}) {
            const double lDry = BodyLuminance(dry, v);
            const double lWet = BodyLuminance(wet, v);
            const double contrast = (std::max(lDry, lWet) + 0.05) / (std::min(lDry, lWet) + 0.05);
            lowest = std::min(lowest, contrast);
            EXPECT_GE(contrast, 3.0) << "water (" << c.r << ", " << c.g << ", " << c.b << ") in "
                                     << NameOf(v) << ": dry " << lDry << ", wet " << lWet;
        }
        SDL_FreeSurface(wet);
    }
    SDL_FreeSurface(dry);
    RecordProperty("lowestContrast", std::to_string(lowest));
}

}  // namespace
}  // namespace aq

// Wet and dry pipes tell apart without colour. By colour: the straight pipe's picture is drawn
// dry and tinted with each water colour of the scene data, and the body's relative luminance,
// wet against dry, keeps the 3:1 contrast asked of graphics in normal vision and under
// simulated deuteranopia, protanopia and tritanopia (ColourVision), before any shape cue. By
// shape: every pipe shape's tile, drawn wet as the water check shows it, is more than the dry
// tile's greyscale picture scaled darker, at every quarter turn and in each vision.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/scene_config.hpp"
#include "platform/draw/colour_vision.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/tinted_copies.hpp"
#include "tile_drawing.hpp"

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

// How far the wet picture is from a uniformly darker dry one: the luminance of the pixels both
// cover, wet against dry, fitted by one scale k (least squares), and what the fit leaves as a
// share of the wet picture's own: 0 when wet is dry times k, as a tint alone makes it.
double ShapeDifference(const art_test::TileDrawing::Pixels& dry,
                       const art_test::TileDrawing::Pixels& wet, ColourVision vision) {
    std::vector<std::pair<double, double>> pairs;
    for (std::size_t k = 0; k < dry.alpha.size() && k < wet.alpha.size(); ++k) {
        if (dry.alpha[k] >= 0.9 && wet.alpha[k] >= 0.9) {
            pairs.emplace_back(Luminance(SeenLinear(dry.linear[k], vision)),
                               Luminance(SeenLinear(wet.linear[k], vision)));
        }
    }
    double dd = 0.0;
    double dw = 0.0;
    double ww = 0.0;
    for (const auto& [d, w] : pairs) {
        dd += d * d;
        dw += d * w;
        ww += w * w;
    }
    if (pairs.size() < 50 || dd <= 0.0 || ww <= 0.0) {
        ADD_FAILURE() << "only " << pairs.size() << " pixels of pipe were drawn";
        return 0.0;
    }
    const double scale = dw / dd;
    double left = 0.0;
    for (const auto& [d, w] : pairs) {
        left += (w - scale * d) * (w - scale * d);
    }
    return std::sqrt(left / ww);
}

struct ShapeCase {
    const char* shape;
    art_test::CellCase cell;
};

const ShapeCase kShapes[] = {
    {"straight", {{{{0, 1}, {0, -1}}}}},
    {"bend", {{{{0, 1}, {1, 0}}}}},
    {"three-way", {{{{-1, 0}, {0, 1}, {1, 0}}}}},
    {"cross", {{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}}}},
    {"end", {{{{0, 1}}}}},
    {"crossing", {{{{0, 1}, {0, -1}}, {{-1, 0}, {1, 0}}}}},
    {"two bends", {{{{-1, 0}, {0, 1}}, {{1, 0}, {0, -1}}}}},
};

// Below this, wet reads as dry drawn darker. A tint alone leaves about 0.0x (the sRGB curve is
// not quite a power law); the channel and bubbles leave several times the bar.
constexpr double kShapeBar = 0.15;

// The shape difference of each pipe slot of `cell`, wet in `config` against dry, at every
// quarter turn and in each vision; the lowest, with where it was found.
struct Lowest {
    double value = 100.0;
    std::string where;
};

Lowest LowestShapeDifference(const SceneConfig& config, const art_test::CellCase& cell,
                             art_test::TileDrawing& drawing) {
    art_test::TileScene dry(config, cell, false);
    art_test::TileScene wet(config, cell, true);
    Lowest lowest;
    if (!dry.tile || !wet.tile) {
        ADD_FAILURE() << "the tile prefab builds no tile";
        return lowest;
    }
    for (int turn = 0; turn < 4; ++turn) {
        if (turn > 0) {
            dry.Tap();
            wet.Tap();
        }
        for (std::size_t slot = 0; slot < wet.block().pipesList.size(); ++slot) {
            const auto d = drawing.DrawColours(dry.DrawSlot(slot));
            const auto w = drawing.DrawColours(wet.DrawSlot(slot));
            for (const ColourVision v : {ColourVision::Normal, ColourVision::Deuteranopia,
                                         ColourVision::Protanopia, ColourVision::Tritanopia}) {
                const double diff = ShapeDifference(d, w, v);
                if (diff < lowest.value) {
                    lowest = {diff, "slot " + std::to_string(slot) + " (" +
                                        wet.tile->spritesGraphic[slot]->sprite.name + "), turn " +
                                        std::to_string(turn) + ", " + std::string(NameOf(v))};
                }
            }
        }
    }
    return lowest;
}

TEST(WaterContrast, WetPipesDifferFromDryInShapeAtEveryTurnAndInEachVision) {
    const SceneConfig config = LoadSceneConfig();
    // The same catalogue without its wet pictures: what a missing cue looks like.
    SceneConfig tintOnly = config;
    for (auto& entry : tintOnly.sprites) {
        entry.wetSprite.clear();
    }
    for (const int px : {40, 107}) {
        art_test::TileDrawing drawing(px);
        ASSERT_TRUE(drawing.opened());
        for (const ShapeCase& c : kShapes) {
            const Lowest cue = LowestShapeDifference(config, c.cell, drawing);
            EXPECT_GE(cue.value, kShapeBar)
                << c.shape << " at " << px << " px reads as a darker dry pipe: " << cue.where;
            const Lowest tint = LowestShapeDifference(tintOnly, c.cell, drawing);
            EXPECT_LT(tint.value, kShapeBar)
                << c.shape << " at " << px << " px: the measure sees a shape in a tint alone";
            RecordProperty(
                std::string(c.shape) + "_" + std::to_string(px),
                std::to_string(cue.value) + " (tint alone " + std::to_string(tint.value) + ")");
        }
    }
}

// The source keeps its own picture when wet: only its colour says that water leaves it.
TEST(WaterContrast, TheSourceKeepsItsPictureWhenWet) {
    const SceneConfig config = LoadSceneConfig();
    art_test::CellCase source{{{{0, 1}}}, true};
    art_test::TileScene wet(config, source, true);
    ASSERT_NE(wet.tile, nullptr);
    EXPECT_EQ(wet.tile->spritesGraphic[0]->sprite.name, config.startPicture);
    EXPECT_EQ(wet.tile->spritesGraphic[0]->color, config.pipeColors.front());
}

}  // namespace
}  // namespace aq

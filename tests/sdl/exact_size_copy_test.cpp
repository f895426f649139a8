// The software renderer draws a picture from a copy made at its exact drawn size once the size
// holds for two frames. The first frame still scales at every draw; the same draw list drawn
// again must give the same pixels, and sizes that change every frame make no copies.
//
// Same pixels, within 4 levels of 255 in a channel: an untinted copy is blitted run-length
// encoded, and SDL's run-length blender rounds a part-transparent pixel (a soft edge) a little
// differently from the per-pixel blender its renderer uses. Opaque and transparent pixels, and
// every position, are exact; a shifted or rescaled picture would differ by far more.

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/resources.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "tools/demo_scene/demo_scene.hpp"

namespace aq {
namespace {

constexpr int kBlendRounding = 4;

class ExactSizeCopy : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() /
               ("aq_exact_copy_assets-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        // Soft edges and gradients, so that any change in scaling or blending shows.
        Write("ball.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'>"
              "<defs><radialGradient id='g'><stop offset='0%' stop-color='#ffcc00'/>"
              "<stop offset='100%' stop-color='#0033ff' stop-opacity='0.4'/></radialGradient>"
              "</defs><circle cx='12' cy='12' r='11' fill='url(#g)'/>"
              "<rect x='3' y='3' width='6' height='3' fill='#ff0000'/></svg>");
        Write("solid.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'>"
              "<defs><linearGradient id='g' x1='0%' y1='0%' x2='100%' y2='100%'>"
              "<stop offset='0%' stop-color='#10a040'/><stop offset='100%' stop-color='#f0e0d0'/>"
              "</linearGradient></defs><rect width='30' height='20' fill='url(#g)'/>"
              "<rect x='2' y='2' width='5' height='5' fill='#000080'/></svg>");
        // A window: opaque inside, rounded see-through corners and a soft shadow.
        Write("card.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'>"
              "<rect x='2' y='5' width='60' height='42' rx='8' fill='#000000' opacity='0.3'/>"
              "<rect x='2' y='2' width='60' height='42' rx='8' fill='#f0e8d0'/>"
              "<rect x='2' y='2' width='60' height='10' fill='#3070e0'/></svg>");
    }
    static void Write(const char* name, const char* text) { std::ofstream(dir_ / name) << text; }

    void Open(int width, int height) {
        WindowOptions o;
        o.width = width;
        o.height = height;
        o.offscreen = true;
        o.renderer = WindowOptions::Renderer::Software;
        std::string error;
        ASSERT_TRUE(sdl_.Open(o, &error)) << error;
        ASSERT_EQ(sdl_.rendererName(), "software");
    }

    std::vector<uint32_t> Draw(const DrawList& list) {
        sdl_.rasterizer().Draw(list);
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(sdl_.renderer(), &w, &h);
        std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        EXPECT_EQ(SDL_RenderReadPixels(sdl_.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), w * 4),
                  0)
            << SDL_GetError();
        return pixels;
    }

    // The largest difference in a channel between the frame drawn with scaled copies and one
    // drawn from exact copies of the same list.
    int Difference(const DrawList& list, std::size_t* copiesMade) {
        const std::size_t before = sdl_.rasterizer().pictures().textureCount();
        const std::vector<uint32_t> scaled = Draw(list);
        Draw(list);  // the sizes have now held for two frames: the copies are made
        const std::vector<uint32_t> exact = Draw(list);
        *copiesMade = sdl_.rasterizer().pictures().textureCount() - before;
        int worst = 0;
        for (std::size_t i = 0; i < scaled.size(); ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>((scaled[i] >> shift) & 0xff);
                const int b = static_cast<int>((exact[i] >> shift) & 0xff);
                worst = std::max(worst, std::abs(a - b));
            }
        }
        return worst;
    }

    static DrawCommand Sprite(std::string picture, Vector2 center, Vector2 size,
                              float rotation = 0.0f, Color color = {}) {
        DrawCommand c;
        c.kind = DrawKind::Sprite;
        c.picture = std::move(picture);
        c.center = center;
        c.size = size;
        c.rotation = rotation;
        c.color = color;
        return c;
    }

    void TearDown() override { SetAssetsDir({}); }

    static inline std::filesystem::path dir_;
    SdlBackend sdl_;
};

TEST_F(ExactSizeCopy, SameFrameAsScalingAtEveryDraw) {
    SetAssetsDir(dir_);
    ASSERT_NO_FATAL_FAILURE(Open(160, 120));
    DrawList list;
    list.commands = {
        // Opaque, under everything, larger than the output and off it on every side.
        Sprite("solid.svg", {80.0f, 60.0f}, {171.3f, 133.7f}),
        Sprite("ball.svg", {20.3f, 30.7f}, {37.0f, 53.4f}),
        Sprite("ball.svg", {60.5f, 30.2f}, {40.0f, 40.0f}, 90.0f),
        Sprite("ball.svg", {100.9f, 30.1f}, {29.6f, 44.2f}, 180.0f, {1.0f, 0.5f, 0.8f, 0.6f}),
        Sprite("ball.svg", {140.2f, 30.4f}, {33.0f, 21.0f}, -90.0f),
        // Mirrored, and cut by the left, bottom and right edges.
        Sprite("ball.svg", {4.4f, 90.6f}, {31.3f, 31.3f}),
        Sprite("ball.svg", {80.0f, 2.5f}, {45.0f, 19.9f}, 270.0f),
        Sprite("ball.svg", {157.1f, 88.8f}, {26.2f, 60.0f}),
        // Opaque and see-through, and opaque and tinted.
        Sprite("solid.svg", {50.2f, 80.6f}, {35.5f, 23.3f}, 0.0f, {1.0f, 1.0f, 1.0f, 0.5f}),
        Sprite("solid.svg", {110.7f, 80.1f}, {42.0f, 28.0f}, 90.0f, {0.3f, 0.9f, 1.0f, 1.0f}),
        Sprite("solid.svg", {90.0f, 100.0f}, {12.0f, 12.0f}),
    };
    list.commands[5].flipX = true;
    list.commands[7].flipY = true;
    std::size_t made = 0;
    EXPECT_LE(Difference(list, &made), kBlendRounding);
    EXPECT_GE(made, 8u);  // the second frame drew from copies, not scaled again
}

TEST_F(ExactSizeCopy, DemoSceneAtPhoneSizeIsUnchanged) {
    ASSERT_NO_FATAL_FAILURE(Open(1080, 2160));
    Engine engine;
    BuildDemoScene(engine, {.columns = 13});
    for (int i = 0; i < 30; ++i) {  // fountains and the firework under way
        engine.Tick(1.0f / 60.0f);
    }
    std::size_t made = 0;
    EXPECT_LE(Difference(engine.drawList(), &made), kBlendRounding);
    EXPECT_GE(made, 10u);
    engine.Clear();
}

// Once the card's copy is made, what lies wholly or partly under its opaque middle is left
// out of the drawing; the frame must not change for it, nor for tints baked into copies.
TEST_F(ExactSizeCopy, WhatAnOpaqueCardCoversIsLeftOutUnseen) {
    SetAssetsDir(dir_);
    ASSERT_NO_FATAL_FAILURE(Open(160, 120));
    auto plain = [](Vector2 center, Vector2 size, Color color) {
        DrawCommand c;
        c.kind = DrawKind::Image;
        c.center = center;
        c.size = size;
        c.color = color;
        const Vector2 h = size * 0.5f;
        c.corners = {center + Vector2{-h.x, -h.y}, center + Vector2{h.x, -h.y},
                     center + Vector2{h.x, h.y}, center + Vector2{-h.x, h.y}};
        return c;
    };
    auto text = [](std::string words, Vector2 center, Color color) {
        DrawCommand c;
        c.kind = DrawKind::Text;
        c.text = std::move(words);
        c.center = center;
        c.size = {90.0f, 20.0f};
        c.fontSize = 13.0f;
        c.color = color;
        return c;
    };
    DrawList list;
    list.commands = {
        Sprite("solid.svg", {80.0f, 60.0f}, {160.0f, 120.0f}),
        plain({80.0f, 60.0f}, {160.0f, 120.0f}, {0.1f, 0.4f, 0.6f, 0.6f}),
        Sprite("ball.svg", {80.0f, 60.0f}, {30.0f, 30.0f}, 0.0f, {0.8f, 0.8f, 0.8f, 0.5f}),
        Sprite("ball.svg", {34.0f, 60.0f}, {30.0f, 30.0f}),  // half under the card's edge
        text("Under it", {80.5f, 70.3f}, {0.2f, 0.3f, 0.4f, 1.0f}),
        plain({80.0f, 60.0f}, {160.0f, 120.0f}, {0.0f, 0.0f, 0.0f, 0.55f}),
        Sprite("card.svg", {80.0f, 60.0f}, {128.0f, 96.0f}),
        text("On top", {80.5f, 60.7f}, {0.2f, 0.3f, 0.4f, 1.0f}),
        text("Faint", {60.2f, 40.9f}, {1.0f, 1.0f, 1.0f, 0.7f}),
    };
    std::size_t made = 0;
    EXPECT_LE(Difference(list, &made), kBlendRounding);
    EXPECT_GE(made, 4u);
}

TEST_F(ExactSizeCopy, SizesThatChangeEveryFrameMakeNoCopies) {
    SetAssetsDir(dir_);
    ASSERT_NO_FATAL_FAILURE(Open(160, 120));
    PictureCache& cache = sdl_.rasterizer().pictures();
    DrawList list;
    list.commands = {Sprite("ball.svg", {80.0f, 60.0f}, {40.0f, 40.0f})};
    const auto tween = [&] {  // growing a pixel a frame
        for (int i = 0; i < 20; ++i) {
            list.commands[0].size = {40.0f + static_cast<float>(i), 40.0f + static_cast<float>(i)};
            Draw(list);
        }
    };
    tween();
    const std::size_t steps = cache.textureCount();  // the size steps' textures only
    tween();
    EXPECT_EQ(cache.textureCount(), steps);
    Draw(list);  // the last size held for a second frame
    EXPECT_EQ(cache.textureCount(), steps + 1);
    Draw(list);
    EXPECT_EQ(cache.textureCount(), steps + 1);
}

}  // namespace
}  // namespace aq

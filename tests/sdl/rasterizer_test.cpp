// Drawing hand-made draw lists on the offscreen driver and reading the pixels back: the y
// flip, tint, flips and turns, soft dots, repeating mesh textures and text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/engine/resources.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace aq {
namespace {

constexpr int kSide = 200;

struct Rgb {
    int r, g, b;
};

class Rasterizer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() /
               ("aq_raster_assets-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        Write("white.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
              "<rect width='20' height='20' fill='#ffffff'/></svg>");
        // Red on the left half, blue on the right.
        Write("halves.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
              "<rect width='10' height='20' fill='#ff0000'/>"
              "<rect x='10' width='10' height='20' fill='#0000ff'/></svg>");
        // Green on the top half, white below.
        Write("stack.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
              "<rect width='20' height='10' fill='#00ff00'/>"
              "<rect y='10' width='20' height='10' fill='#ffffff'/></svg>");
    }
    static void Write(const char* name, const char* text) { std::ofstream(dir_ / name) << text; }

    void SetUp() override {
        SetAssetsDir(dir_);
        WindowOptions o;
        o.width = kSide;
        o.height = kSide;
        o.offscreen = true;
        o.renderer = WindowOptions::Renderer::Software;
        std::string error;
        ASSERT_TRUE(sdl_.Open(o, &error)) << error;
    }
    void TearDown() override { SetAssetsDir({}); }

    void Draw(const DrawList& list) {
        sdl_.rasterizer().Draw(list);
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(sdl_.renderer(), &w, &h);
        ASSERT_EQ(w, kSide);
        ASSERT_EQ(h, kSide);
        pixels_.assign(kSide * kSide, 0);
        ASSERT_EQ(SDL_RenderReadPixels(sdl_.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels_.data(), kSide * 4),
                  0)
            << SDL_GetError();
    }
    // The pixel at SDL's (x, y): from the top-left corner.
    Rgb At(int x, int y) const {
        const uint32_t p = pixels_[static_cast<std::size_t>(y * kSide + x)];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                static_cast<int>(p & 0xff)};
    }

    static DrawCommand Quad(DrawKind kind, std::string picture, Vector2 center, Vector2 size,
                            Color color = {}) {
        DrawCommand c;
        c.kind = kind;
        c.picture = std::move(picture);
        c.center = center;
        c.size = size;
        c.color = color;
        const Vector2 h = size * 0.5f;
        c.corners = {center - h,
                     {center.x + h.x, center.y - h.y},
                     center + h,
                     {center.x - h.x, center.y + h.y}};
        return c;
    }

    static inline std::filesystem::path dir_;
    SdlBackend sdl_;
    std::vector<uint32_t> pixels_;
};

#define EXPECT_RGB(px, R, G, B, tol)          \
    do {                                      \
        const Rgb p_ = (px);                  \
        EXPECT_NEAR(p_.r, R, tol) << "red";   \
        EXPECT_NEAR(p_.g, G, tol) << "green"; \
        EXPECT_NEAR(p_.b, B, tol) << "blue";  \
    } while (0)

TEST_F(Rasterizer, EngineBottomLeftIsTheWindowsBottomLeft) {
    DrawList list;
    list.commands.push_back(Quad(DrawKind::Image, "", {50, 50}, {100, 100}, {1, 0, 0, 1}));
    ASSERT_NO_FATAL_FAILURE(Draw(list));
    EXPECT_RGB(At(25, 175), 255, 0, 0, 0);  // bottom left
    EXPECT_RGB(At(25, 25), 0, 0, 0, 0);     // top left stays clear
    EXPECT_RGB(At(175, 175), 0, 0, 0, 0);
}

TEST_F(Rasterizer, SpritesAreTintedFlippedAndTurned) {
    struct Case {
        const char* name;
        DrawCommand cmd;
        Rgb left, right, top, bottom;  // 30 pixels in from each edge of the 200-pixel sprite
    };
    DrawCommand tinted = Quad(DrawKind::Sprite, "white.svg", {100, 100}, {200, 200}, {0, 1, 0, 1});
    DrawCommand faded =
        Quad(DrawKind::Sprite, "white.svg", {100, 100}, {200, 200}, {1, 1, 1, 0.5f});
    DrawCommand plain = Quad(DrawKind::Sprite, "halves.svg", {100, 100}, {200, 200});
    DrawCommand mirrored = plain;
    mirrored.flipX = true;
    DrawCommand turned = plain;
    turned.rotation = 90.0f;  // counter-clockwise: the left half goes to the bottom
    DrawCommand halfTurn = plain;
    halfTurn.rotation = 180.0f;
    halfTurn.flipX = true;  // a half-turn and a mirror: as drawn unturned, flipped upside down
    const Case cases[] = {
        {"tint", tinted, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}},
        {"alpha", faded, {128, 128, 128}, {128, 128, 128}, {128, 128, 128}, {128, 128, 128}},
        {"plain", plain, {255, 0, 0}, {0, 0, 255}, {128, 0, 128}, {128, 0, 128}},
        {"flipX", mirrored, {0, 0, 255}, {255, 0, 0}, {128, 0, 128}, {128, 0, 128}},
        {"turn", turned, {128, 0, 128}, {128, 0, 128}, {0, 0, 255}, {255, 0, 0}},
        {"half-turn mirrored", halfTurn, {255, 0, 0}, {0, 0, 255}, {128, 0, 128}, {128, 0, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.commands.push_back(c.cmd);
        ASSERT_NO_FATAL_FAILURE(Draw(list));
        // Probes on the centre lines; a probe on a colour edge reads a blend, so only check
        // the ones fully inside one half.
        const Rgb probes[] = {At(30, 100), At(170, 100), At(100, 30), At(100, 170)};
        const Rgb expected[] = {c.left, c.right, c.top, c.bottom};
        for (int i = 0; i < 4; ++i) {
            if (expected[i].r == 128 && expected[i].b == 128) {
                continue;
            }
            EXPECT_RGB(probes[i], expected[i].r, expected[i].g, expected[i].b, 3);
        }
    }
}

TEST_F(Rasterizer, NeighbouringSpritesAtFractionalPlacesLeaveNoSeam) {
    // A row of tiles as the field lays them out: pitch equal to width, neither whole pixels.
    constexpr float kWidth = 21.7f;
    constexpr float kLeft = 3.4f;
    constexpr int kTiles = 8;
    for (float rotation : {0.0f, 90.0f}) {
        SCOPED_TRACE(rotation);
        DrawList list;
        for (int i = 0; i < kTiles; ++i) {
            DrawCommand c =
                Quad(DrawKind::Sprite, "white.svg",
                     {kLeft + kWidth * (static_cast<float>(i) + 0.5f), 100.0f}, {kWidth, kWidth});
            c.rotation = rotation;
            list.commands.push_back(c);
        }
        // The first frames scale the picture at each draw; later ones copy exact-size copies.
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_NO_FATAL_FAILURE(Draw(list));
            const int from = static_cast<int>(std::ceil(kLeft));
            const int to = static_cast<int>(kLeft + kWidth * kTiles) - 1;
            for (int x = from; x <= to; ++x) {
                ASSERT_GE(At(x, 100).r, 250) << "frame " << frame << ", column " << x;
            }
        }
    }
}

TEST_F(Rasterizer, ParticlesAreSoftRoundDots) {
    DrawList list;
    DrawCommand c;
    c.kind = DrawKind::Particles;
    c.color = {1, 1, 1, 1};
    c.particles.push_back({{100, 100}, 80.0f, {1, 1, 0, 1}});
    list.commands.push_back(c);
    ASSERT_NO_FATAL_FAILURE(Draw(list));
    EXPECT_RGB(At(100, 100), 255, 255, 0, 3);  // solid middle
    EXPECT_RGB(At(62, 62), 0, 0, 0, 3);        // the square's corner is outside the disc
    const Rgb rim = At(100, 62);               // near the edge: partly faded
    EXPECT_GT(rim.r, 0);
    EXPECT_LT(rim.r, 200);
}

TEST_F(Rasterizer, MeshTextureRepeats) {
    DrawList list;
    DrawCommand c;
    c.kind = DrawKind::Mesh;
    c.picture = "halves.svg";
    c.color = {1, 1, 1, 1};
    c.vertices = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    c.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    c.triangles = {0, 1, 2, 0, 2, 3};
    c.textureScale = {2, 1};
    c.center = {100, 100};
    c.size = {200, 200};
    list.commands.push_back(c);
    ASSERT_NO_FATAL_FAILURE(Draw(list));
    for (int y : {20, 100, 180}) {
        EXPECT_RGB(At(25, y), 255, 0, 0, 3);
        EXPECT_RGB(At(75, y), 0, 0, 255, 3);
        EXPECT_RGB(At(125, y), 255, 0, 0, 3);  // the second copy
        EXPECT_RGB(At(175, y), 0, 0, 255, 3);
    }
}

TEST_F(Rasterizer, MeshTextureRepeatsWithOffsetAndUpright) {
    DrawCommand c;
    c.kind = DrawKind::Mesh;
    c.color = {1, 1, 1, 1};
    c.vertices = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    c.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    c.triangles = {0, 1, 2, 0, 2, 3};
    c.center = {100, 100};
    c.size = {200, 200};
    c.textureScale = {2, 2};
    c.textureOffset = {0.5f, 0};
    // As an upright rectangle, in another vertex order, and as two separate triangles (which
    // take the textured-triangle path).
    const std::vector<Vector2> quad = c.vertices;
    const std::vector<Vector2> quadUv = c.uvs;
    struct Shape {
        std::vector<Vector2> vertices, uvs;
        std::vector<int> triangles;
    };
    const Shape shapes[] = {
        {quad, quadUv, {0, 1, 2, 0, 2, 3}},
        {quad, quadUv, {1, 2, 3, 1, 3, 0}},
        {{quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]},
         {quadUv[0], quadUv[1], quadUv[2], quadUv[0], quadUv[2], quadUv[3]},
         {0, 1, 2, 3, 4, 5}},
    };
    for (const Shape& shape : shapes) {
        c.vertices = shape.vertices;
        c.uvs = shape.uvs;
        c.triangles = shape.triangles;
        c.picture = "halves.svg";
        DrawList across;
        across.commands.push_back(c);
        ASSERT_NO_FATAL_FAILURE(Draw(across));
        EXPECT_RGB(At(25, 100), 0, 0, 255, 3);  // u 0.75: the right half
        EXPECT_RGB(At(75, 100), 255, 0, 0, 3);  // u 1.25: the next copy's left half
        EXPECT_RGB(At(125, 100), 0, 0, 255, 3);
        EXPECT_RGB(At(175, 100), 255, 0, 0, 3);

        c.picture = "stack.svg";
        DrawList up;
        up.commands.push_back(c);
        ASSERT_NO_FATAL_FAILURE(Draw(up));
        // v runs up the screen: each copy shows its bottom (white) half lower down.
        EXPECT_RGB(At(100, 175), 255, 255, 255, 3);
        EXPECT_RGB(At(100, 125), 0, 255, 0, 3);
        EXPECT_RGB(At(100, 75), 255, 255, 255, 3);
        EXPECT_RGB(At(100, 25), 0, 255, 0, 3);
    }
}

TEST_F(Rasterizer, TextDrawsInsideItsRectangle) {
    DrawList list;
    DrawCommand c = Quad(DrawKind::Text, "", {100, 150}, {180, 40}, {1, 1, 1, 1});
    c.text = "Level 12";
    c.fontSize = 24;
    list.commands.push_back(c);
    ASSERT_NO_FATAL_FAILURE(Draw(list));
    int lit = 0;
    int outside = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (At(x, y).r > 128) {
                (y >= 30 && y <= 70 ? lit : outside)++;
            }
        }
    }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(outside, 0);
}

TEST_F(Rasterizer, MissingPictureDrawsNothingAndIsCachedAsMissing) {
    DrawList list;
    list.commands.push_back(Quad(DrawKind::Sprite, "nope.svg", {100, 100}, {200, 200}));
    list.commands.push_back(Quad(DrawKind::Sprite, "../escape.svg", {100, 100}, {200, 200}));
    ASSERT_NO_FATAL_FAILURE(Draw(list));
    ASSERT_NO_FATAL_FAILURE(Draw(list));
    EXPECT_RGB(At(100, 100), 0, 0, 0, 0);
    EXPECT_EQ(sdl_.rasterizer().pictures().textureCount(), 0u);
}

// A whole frame makes its pictures ahead, several at once: the draws must then find every one
// made, at the size each asks for, and a broken picture is still reported once.
TEST_F(Rasterizer, PicturesMadeAheadAreTheOnesTheDrawsAskFor) {
    if (std::thread::hardware_concurrency() < 2) {
        GTEST_SKIP() << "one core: each picture is made as it is drawn";
    }
    Write("blank.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'></svg>");
    RecordingLogSink log;
    DrawList list;
    list.commands = {
        Quad(DrawKind::Sprite, "white.svg", {50, 50}, {40, 40}),
        Quad(DrawKind::Sprite, "halves.svg", {120, 60}, {37, 80}),
        Quad(DrawKind::Sprite, "stack.svg", {100, 150}, {90, 60}),
        Quad(DrawKind::Sprite, "stack.svg", {60, 150}, {30, 30}),
        Quad(DrawKind::Image, "blank.svg", {150, 150}, {30, 30}),
    };
    list.commands[1].rotation = 90.0f;  // kept turned
    list.commands[2].rotation = 30.0f;  // turned as it is drawn
    list.commands[3].flipX = true;
    DrawCommand dots;
    dots.kind = DrawKind::Particles;
    dots.picture = "halves.svg";
    dots.color = {1, 1, 1, 1};
    dots.particles = {{{30, 170}, 12, {1, 1, 1, 1}}, {{50, 170}, 18, {1, 1, 1, 1}}};
    list.commands.push_back(dots);
    PictureCache& cache = sdl_.rasterizer().pictures();
    sdl_.rasterizer().Prefetch(list);
    const std::size_t made = cache.textureCount();
    EXPECT_EQ(made, 5u);
    ASSERT_NO_FATAL_FAILURE(Draw(list));
    EXPECT_EQ(cache.textureCount(), made) << "a draw had to make a picture itself";
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("blank.svg") != std::string::npos; }),
              1);
}

// A see-through rectangle on whole pixels is filled straight into the window's pixels; it must
// blend exactly as the renderer's triangles do, over every colour beneath it.
TEST_F(Rasterizer, AWholePixelDimLayerBlendsExactlyAsTriangles) {
    DrawList under;
    for (int i = 0; i < 20; ++i) {
        const float v = static_cast<float>(i) / 19.0f;
        under.commands.push_back(Quad(DrawKind::Image, "", {5.0f + 10.0f * i, 100}, {10, 200},
                                      {v, 1.0f - v, 0.5f * v, 1}));
    }
    for (const Color dim : {Color{0, 0, 0, 0.55f}, Color{0.05f, 0.1f, 0.2f, 0.3f},
                            Color{1, 1, 1, 0.02f}, Color{0.9f, 0.4f, 0.1f, 0.98f}}) {
        // The reference: the same colour through the renderer's triangles.
        Draw(under);
        const auto channel = [](float c) {
            return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
        };
        const SDL_Color col{channel(dim.r), channel(dim.g), channel(dim.b), channel(dim.a)};
        SDL_Vertex v[4];
        const float xs[4] = {0, 200, 200, 0};
        const float ys[4] = {200, 200, 0, 0};
        for (int i = 0; i < 4; ++i) {
            v[i] = {{xs[i], ys[i]}, col, {0, 0}};
        }
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(sdl_.renderer(), SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl_.renderer(), nullptr, v, 4, quad, 6);
        std::vector<uint32_t> expected(kSide * kSide);
        ASSERT_EQ(SDL_RenderReadPixels(sdl_.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       expected.data(), kSide * 4),
                  0);

        DrawList list = under;
        list.commands.push_back(Quad(DrawKind::Image, "", {100, 100}, {200, 200}, dim));
        Draw(list);
        int differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            differing += ((expected[i] ^ pixels_[i]) & 0xffffffu) != 0 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "alpha " << dim.a;
    }
}

}  // namespace
}  // namespace aq

// The software renderer's caches free by engine time and by byte budget: a picture not drawn
// for a few seconds goes (however few frames ran meanwhile), what the last frame drew stays on
// a still screen, and over budget the least recently drawn go first, with a log line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/engine/resources.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace aq {
namespace {

class CacheBudgets : public ::testing::Test, public LogSink {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("aq_cache_budget_assets-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        for (const char* name : {"a.svg", "b.svg", "c.svg"}) {
            std::ofstream(dir_ / name) << "<svg xmlns='http://www.w3.org/2000/svg' width='40' "
                                          "height='40'><circle cx='20' cy='20' r='18' "
                                          "fill='#20a0f0'/></svg>";
        }
        SetAssetsDir(dir_);
        WindowOptions o;
        o.width = 160;
        o.height = 120;
        o.offscreen = true;
        o.renderer = WindowOptions::Renderer::Software;
        std::string error;
        ASSERT_TRUE(sdl_.Open(o, &error)) << error;
        AddLogSink(this);
    }
    void TearDown() override {
        RemoveLogSink(this);
        SetAssetsDir({});
        std::filesystem::remove_all(dir_);
    }
    void Write(std::string_view line) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        log_.emplace_back(line);
    }

    // One frame at engine time `now` drawing these pictures, each twice so that its exact
    // copy is made too.
    void DrawAt(double now, const std::vector<std::string>& pictures) {
        DrawList list;
        float x = 30.0f;
        for (const std::string& p : pictures) {
            DrawCommand c;
            c.kind = DrawKind::Sprite;
            c.picture = p;
            c.center = {x, 60.0f};
            c.size = {40.0f, 40.0f};
            list.commands.push_back(c);
            x += 50.0f;
        }
        for (int i = 0; i < 2; ++i) {
            sdl_.rasterizer().BeginFrame(now);
            sdl_.rasterizer().Draw(list);
        }
    }

    std::filesystem::path dir_;
    SdlBackend sdl_;
    std::mutex mutex_;
    std::vector<std::string> log_;
};

TEST_F(CacheBudgets, APictureNotDrawnForAFewSecondsGoesAndOneOnAStillScreenStays) {
    PictureCache& cache = sdl_.rasterizer().pictures();
    DrawAt(0.0, {"a.svg", "b.svg"});
    const std::size_t both = cache.textureCount();
    ASSERT_GE(both, 4u) << "a size step and an exact copy of each";
    DrawAt(0.5, {"b.svg"});  // a is no longer drawn, and of b only its exact copy
    EXPECT_DOUBLE_EQ(sdl_.rasterizer().NextTrimAt(), CacheBudget::kUnusedSeconds);
    sdl_.rasterizer().Trim(CacheBudget::kUnusedSeconds - 0.1);
    EXPECT_EQ(cache.textureCount(), both);
    sdl_.rasterizer().Trim(CacheBudget::kUnusedSeconds);
    // Left: b's copy; a and the size step b's copy was made from are gone.
    const std::size_t left = cache.textureCount();
    EXPECT_EQ(left, 1u);
    const Uint32 format = SDL_GetWindowSurface(sdl_.window())->format->format;
    EXPECT_TRUE(cache.FindExact("b.svg", 40, 40, {}, format));
    // b is what the window shows: a still screen keeps it however long no frame is drawn.
    sdl_.rasterizer().Trim(600.0);
    EXPECT_EQ(cache.textureCount(), left);
    EXPECT_EQ(sdl_.rasterizer().NextTrimAt(), std::numeric_limits<double>::infinity());
}

TEST_F(CacheBudgets, OverBudgetTheLeastRecentlyDrawnGoFirstWithALogLine) {
    PictureCache& cache = sdl_.rasterizer().pictures();
    DrawAt(0.0, {"a.svg"});
    const std::size_t one = cache.budget().bytes();
    DrawAt(0.1, {"b.svg"});
    // Room for one picture: drawing a third frees those drawn before, the oldest first.
    cache.budget().SetBudget(one);
    DrawAt(0.2, {"c.svg"});
    EXPECT_LE(cache.budget().bytes(), cache.budget().budget());
    const Uint32 format = SDL_GetWindowSurface(sdl_.window())->format->format;
    EXPECT_FALSE(cache.FindExact("a.svg", 40, 40, {}, format)) << "drawn longest ago";
    EXPECT_TRUE(cache.FindExact("c.svg", 40, 40, {}, format)) << "drawn last";
    bool logged = false;
    for (const std::string& line : log_) {
        logged = logged || line.find("picture cache over its budget") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    // Whatever the last frame drew stays, even over budget.
    cache.budget().SetBudget(1);
    DrawAt(0.3, {"a.svg", "b.svg", "c.svg"});
    EXPECT_GT(cache.budget().bytes(), cache.budget().budget());
    DrawAt(0.4, {"c.svg"});
    EXPECT_LT(cache.textureCount(), 6u);
}

}  // namespace
}  // namespace aq

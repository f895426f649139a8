// The check that keeps every test which starts a thread under ThreadSanitizer: how it reads its
// list, and that it sees a thread start.

#include "support/thread_watch.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace aq::test_support {
namespace {

TEST(ThreadWatch, AListNamesTestsByBinaryAndGoogleTestFilter) {
    const std::string list =
        "# a comment: comment_tests\n"
        "ads_tests\n"
        "game_tests:AdsWiring.*:Held*-HeldProgressTest.Slow*\n"
        "left out: layout_tests:TextFit.*\n";
    struct Row {
        const char* binary;
        const char* test;
        bool listed;
    };
    const Row rows[] = {
        {"ads_tests", "Any.Test", true},
        {"game_tests", "AdsWiring.Banner", true},
        {"game_tests", "HeldProgressOnAFullDisk.NoStarIsLost", true},
        {"game_tests", "HeldProgressTest.SlowRetry", false},
        {"game_tests", "SceneFlow.Start", false},
        {"layout_tests", "TextFit.Every", true},
        {"layout_tests", "PartialDrawing.Every", false},
        {"sdl_tests", "AdsWiring.Banner", false},
        {"ads", "Any.Test", false},
        {"comment_tests", "Any.Test", false},
    };
    for (const Row& row : rows) {
        std::istringstream in(list);
        EXPECT_EQ(ListedFor(in, row.binary, row.test), row.listed) << row.binary << " " << row.test;
    }
}

TEST(ThreadWatch, SeesAThreadStart) {
    if (ThreadsStarted() < 0) {
        GTEST_SKIP() << "NOT RUN: a sanitizer build does not count threads";
    }
    const long before = ThreadsStarted();
    std::thread([] {}).join();
    EXPECT_EQ(ThreadsStarted(), before + 1);
}

}  // namespace
}  // namespace aq::test_support

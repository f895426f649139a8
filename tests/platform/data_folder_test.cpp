#include "platform/device/data_folder.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace aq {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, DefaultFollowsTheBaseDirectoryRules) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/p", "/data/aqueduct"},
        {nullptr, "/home/p", "/home/p/.local/share/aqueduct"},
        {"", "/home/p", "/home/p/.local/share/aqueduct"},
        {"relative/dir", "/home/p", "/home/p/.local/share/aqueduct"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataFolder::DefaultLocation(c.xdg, c.home), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(null)") << " " << (c.home ? c.home : "(null)");
    }
}

TEST(StateFolderTest, DefaultFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(StateFolder::DefaultLocation("/state", "/home/p"), fs::path("/state/aqueduct"));
    EXPECT_EQ(StateFolder::DefaultLocation(nullptr, "/home/p"),
              fs::path("/home/p/.local/state/aqueduct"));
    EXPECT_EQ(StateFolder::DefaultLocation("relative", "/home/p"),
              fs::path("/home/p/.local/state/aqueduct"));
    EXPECT_EQ(StateFolder::DefaultLocation(nullptr, nullptr), fs::path());
}

TEST(CacheFolderTest, DefaultFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(CacheFolder::DefaultLocation("/cache", "/home/p"), fs::path("/cache/aqueduct"));
    EXPECT_EQ(CacheFolder::DefaultLocation(nullptr, "/home/p"),
              fs::path("/home/p/.cache/aqueduct"));
    EXPECT_EQ(CacheFolder::DefaultLocation("relative", "/home/p"),
              fs::path("/home/p/.cache/aqueduct"));
    EXPECT_EQ(CacheFolder::DefaultLocation(nullptr, nullptr), fs::path());
}

class DataFolderOverrideTest : public ::testing::Test {
  protected:
    void TearDown() override { DataFolder::SetOverride({}); }
    TempFolder temp_{"data"};
    const fs::path dir_ = temp_.path();
};

TEST_F(DataFolderOverrideTest, CreatesTheNamedFolderOnFirstUse) {
    DataFolder::SetOverride(dir_ / "a" / "b");
    EXPECT_FALSE(fs::exists(dir_ / "a"));
    std::string error;
    const auto folder = DataFolder::Ensure(&error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, dir_ / "a" / "b");
    EXPECT_TRUE(fs::is_directory(*folder));
    // Again: already there, same answer.
    EXPECT_EQ(DataFolder::Ensure(), folder);
}

TEST_F(DataFolderOverrideTest, SaysWhyAFolderCannotBeMade) {
    { std::ofstream(dir_ / "file") << "x"; }
    for (const fs::path& bad : {dir_ / "file", dir_ / "file" / "sub"}) {
        DataFolder::SetOverride(bad);
        std::string error;
        EXPECT_FALSE(DataFolder::Ensure(&error)) << bad;
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    }
}

TEST_F(DataFolderOverrideTest, EnvironmentIsReadWhenNothingIsSet) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    EXPECT_EQ(DataFolder::Location(), dir_ / "aqueduct");
    DataFolder::SetOverride(dir_ / "given");
    EXPECT_EQ(DataFolder::Location(), dir_ / "given");
    if (old != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace aq

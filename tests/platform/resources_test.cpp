#include "platform/engine/resources.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace aq {
namespace {

TEST(ResourcesTest, RefusesNamesThatLeaveTheAssetsFolder) {
    const TempFolder temp("resources");
    const std::filesystem::path& dir = temp.path();
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "Languages.csv") << "id,English\n";
    std::ofstream(dir / "art" / "a.svg") << "<svg/>";
    SetAssetsDir(dir);
    EXPECT_EQ(LoadTextResource("Languages").value_or("missing"), "id,English\n");
    EXPECT_EQ(LoadTextResource("art/a.svg").value_or("missing"), "<svg/>");
    EXPECT_FALSE(LoadTextResource("../etc/passwd").has_value());
    EXPECT_FALSE(LoadTextResource("/etc/passwd").has_value());
    EXPECT_FALSE(AssetPath("art/../../x").has_value());
    EXPECT_FALSE(LoadTextResource("absent").has_value());
    SetAssetsDir({});
}

TEST(ResourcesTest, RefusesFilesTooLargeOrNotFilesWithTheReason) {
    const TempFolder temp("resources-cap");
    const std::filesystem::path& dir = temp.path();
    std::filesystem::create_directories(dir / "folder.json");
    std::ofstream(dir / "Languages.csv") << "id,English\n";
    std::ofstream(dir / "huge.json") << std::string(kMaxTextResourceBytes + 1, ' ');
    std::ofstream(dir / "edge.json") << std::string(kMaxTextResourceBytes, ' ');
    SetAssetsDir(dir);
    const struct {
        const char* name;
        const char* why;
    } cases[] = {{"huge", "it is larger than 1 MB"},
                 {"folder", "it is not a file"},
                 {"absent", "it is missing"}};
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(LoadTextResource(c.name, &why).has_value()) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
    }
    EXPECT_EQ(LoadTextResource("edge").value_or("").size(), kMaxTextResourceBytes);
    SetAssetsDir({});
}

}  // namespace
}  // namespace aq

#include "screens/clip_cache.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace aq {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "aqueduct 1.0 synthesis 1";

class ClipCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("aq_clip_cache_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        file_ = folder_ / "sounds-quick.clips";
        clips_ = ButtonClickClips();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string Bytes() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Replace(const std::string& bytes) const {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    }
    static bool Same(const std::vector<PcmClip>& a, const std::vector<PcmClip>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].name != b[i].name || a[i].samples != b[i].samples) {
                return false;
            }
        }
        return true;
    }
    // Only the file itself: no temporary left beside it.
    std::size_t FilesInFolder() const {
        std::error_code ec;
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_, ec), fs::directory_iterator()));
    }

    fs::path folder_;
    fs::path file_;
    std::vector<PcmClip> clips_;
};

TEST_F(ClipCacheTest, ClipsWrittenAreReadBackUnderTheirKeyOnly) {
    std::string why;
    EXPECT_FALSE(ReadClipCache(file_, kKey, &why));
    EXPECT_EQ(why, "missing");
    ASSERT_TRUE(WriteClipCache(file_, kKey, clips_, &why)) << why;
    EXPECT_EQ(FilesInFolder(), 1u);
    const auto read = ReadClipCache(file_, kKey, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_TRUE(Same(*read, clips_));
    // Another build's clips are not used.
    EXPECT_FALSE(ReadClipCache(file_, "aqueduct 1.1 synthesis 1", &why));
    EXPECT_NE(why.find("another build"), std::string::npos) << why;
}

// A file spoilt in any way is not used, and writing it again makes it good.
TEST_F(ClipCacheTest, ADamagedShortOrForeignFileIsIgnoredAndMadeAgain) {
    ASSERT_TRUE(WriteClipCache(file_, kKey, clips_));
    const std::string good = Bytes();
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x10;
    std::string countChanged = good;
    countChanged[8 + 4 + std::string(kKey).size()] ^= 0x01;  // the clip count
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not ours", "RIFF....WAVEfmt "},
        {"header only", good.substr(0, 20)},
        {"cut in the samples", good.substr(0, good.size() / 2)},
        {"last byte gone", good.substr(0, good.size() - 1)},
        {"a sample bit flipped", flipped},
        {"the count changed", countChanged},
        {"bytes appended", good + std::string(16, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Replace(c.bytes);
        std::string why;
        EXPECT_FALSE(ReadClipCache(file_, kKey, &why));
        EXPECT_FALSE(why.empty());
        ASSERT_TRUE(WriteClipCache(file_, kKey, clips_, &why)) << why;
        const auto read = ReadClipCache(file_, kKey);
        ASSERT_TRUE(read);
        EXPECT_TRUE(Same(*read, clips_));
    }
}

TEST_F(ClipCacheTest, AFolderThatCannotBeMadeFailsQuietly) {
    fs::create_directories(folder_);
    std::ofstream(folder_ / "file") << "in the way";
    const fs::path blocked = folder_ / "file" / "cache" / "sounds-quick.clips";
    std::string why;
    EXPECT_FALSE(WriteClipCache(blocked, kKey, clips_, &why));
    EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
    EXPECT_FALSE(ReadClipCache(blocked, kKey));
}

// A disk that fills while the file is written (here a limit on file size) leaves the clips kept
// before untouched and no half-written file behind.
TEST_F(ClipCacheTest, AFullDiskKeepsTheOldFileWhole) {
    ASSERT_TRUE(WriteClipCache(file_, kKey, clips_));
    const std::string before = Bytes();
    std::vector<PcmClip> longer = clips_;
    longer[0].samples.resize(longer[0].samples.size() * 4, 7);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string why;
    const bool written = WriteClipCache(file_, "aqueduct 2.0 synthesis 1", longer, &why);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(ReadClipCache(file_, kKey));
    EXPECT_EQ(FilesInFolder(), 1u);
}

}  // namespace
}  // namespace aq

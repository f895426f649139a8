// The game keeps its synthesised sounds in the cache folder for the next start, makes a spoilt
// file again, and plays on when the folder cannot be written.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game_runner.hpp"

namespace aq::e2e {
namespace {

std::string Head(const std::filesystem::path& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

RunResult Start(const std::filesystem::path& work, const std::filesystem::path& cache) {
    return RunGame(kXvfb + " env XDG_CACHE_HOME=" + Quote(cache.string()),
                   {"--data-dir", (work / "data").string(), "--frames", "2", "--verbose"}, work);
}

TEST(SoundCache, KeptForTheNextStartMadeAgainWhenSpoiltAndNeverInTheWay) {
    const auto work = FreshDir("soundcache");
    const auto cache = work / "cache";
    const auto quick = cache / "aqueduct" / "sounds-quick.clips";
    const auto chimes = cache / "aqueduct" / "sounds-chimes.clips";

    RunResult r = Start(work, cache);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Head(quick, 8), "AQCLIPS1");
    EXPECT_EQ(Head(chimes, 8), "AQCLIPS1");
    const auto chimesSize = std::filesystem::file_size(chimes);

    // Read back as they are: nothing said, nothing written.
    const auto written = std::filesystem::last_write_time(quick);
    r = Start(work, cache);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("sound clips"), std::string::npos) << r.err;
    EXPECT_EQ(std::filesystem::last_write_time(quick), written);

    // Cut short: told, made again whole.
    std::filesystem::resize_file(chimes, chimesSize / 2);
    r = Start(work, cache);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("sounds-chimes.clips not used"), std::string::npos) << r.err;
    EXPECT_EQ(std::filesystem::file_size(chimes), chimesSize);

    // A cache folder that cannot be made costs only the synthesis.
    std::ofstream(work / "in-the-way") << "a file where the folder would go";
    r = Start(work, work / "in-the-way");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("not kept for the next start"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace aq::e2e

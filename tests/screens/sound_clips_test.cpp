/*
 * Checks the synthesised sound effects as raw 16-bit samples, without playing them. A table pairs
 * each maker function with its permitted length, and the parameterised tests run once per row,
 * judging length, loudness, fades, variety and repeatability. A separate test converts a small
 * hand-made clip to check the scaling to floating point.
 */
#include "screens/sound_clips.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace aq {
namespace {

struct ClipKind {
    const char* name;
    std::vector<PcmClip> (*make)();
    double minSeconds;
    double maxSeconds;  // exclusive
};

const ClipKind kKinds[] = {
    {"click", ButtonClickClips, 0.02, 0.08},
    {"pipe", PipeTurnClips, 0.05, 0.15},
    {"complete", CompleteChimeClips, 0.5, 1.2},
};

int PeakOf(const std::vector<std::int16_t>& s) {
    // Held as int because the magnitude of -32768 is 32768, one more than int16_t can hold.
    int peak = 0;
    for (auto v : s) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return peak;
}

// Decibels relative to full scale: 32767 gives 0, and 8192, a quarter of it, gives about -12.04. A
// silent clip has peak 0 and gives minus infinity, which fails the lower bound in the test.
double Dbfs(int peak) {
    return 20.0 * std::log10(peak / 32767.0);
}

class SoundClipsTest : public ::testing::TestWithParam<ClipKind> {};

TEST_P(SoundClipsTest, VariantsAreShortQuietAndFadeInAndOut) {
    const ClipKind& kind = GetParam();
    const auto clips = kind.make();
    ASSERT_GE(clips.size(), 2u);
    ASSERT_LE(clips.size(), 3u);
    for (const auto& c : clips) {
        SCOPED_TRACE(c.name);
        // rfind with position 0 can match only at the start, so this is a prefix test: every
        // variant's name begins with its kind's name.
        EXPECT_EQ(c.name.rfind(kind.name, 0), 0u);
        EXPECT_GE(c.Seconds(), kind.minSeconds);
        EXPECT_LT(c.Seconds(), kind.maxSeconds);
        ASSERT_FALSE(c.samples.empty());
        // No step at either end: the first and last samples are silence.
        EXPECT_LE(std::abs(c.samples.front()), 16);
        EXPECT_LE(std::abs(c.samples.back()), 16);
        // The last millisecond is already well into the fade-out.
        const std::size_t ms = kClipSampleRate / 1000;
        // At 44100 samples a second the integer division gives 44, so the tail is the last 44
        // samples.
        const std::vector<std::int16_t> tail(c.samples.end() - ms, c.samples.end());
        EXPECT_LT(PeakOf(tail), PeakOf(c.samples) / 4);
        // Peak about -12 dBFS: audible, and far from full scale.
        const double db = Dbfs(PeakOf(c.samples));
        EXPECT_LE(db, -11.9);
        EXPECT_GE(db, -13.0);
    }
    // Starting j at i + 1 compares each pair once and never a clip with itself.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            EXPECT_NE(clips[i].samples, clips[j].samples) << clips[i].name << " " << clips[j].name;
            EXPECT_NE(clips[i].name, clips[j].name);
        }
    }
}

TEST_P(SoundClipsTest, SynthesisIsDeterministic) {
    const auto a = GetParam().make();
    const auto b = GetParam().make();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, SoundClipsTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundClipsToAudioClip, KeepsRateLengthAndScale) {
    const PcmClip pcm{"probe", {0, 16384, -32768, 32767, 0}};
    const auto clip = ToAudioClip(pcm);
    EXPECT_EQ(clip->name(), "probe");
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    ASSERT_EQ(clip->samples().size(), 5u);
    // The divisor is 32768: 16384 becomes 0.5 and -32768 becomes exactly -1, while 32767 stays
    // just below 1. Dividing by 32767 would miss the first two.
    EXPECT_FLOAT_EQ(clip->samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples()[2], -1.0f);
    EXPECT_LT(clip->samples()[3], 1.0f);
    EXPECT_EQ(ToAudioClips(PipeTurnClips()).size(), PipeTurnClips().size());
}

}  // namespace
}  // namespace aq

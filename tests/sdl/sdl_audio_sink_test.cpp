// The mixer sink on SDL's dummy driver: clips convert and play, and voices replace and stop.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_audio_sink.hpp"

namespace aq {
namespace {

std::shared_ptr<const AudioClip> Tone(const char* name, float seconds) {
    std::vector<float> s(static_cast<std::size_t>(44100 * seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = 0.25f * std::sin(static_cast<float>(i) * 0.05f);
    }
    return std::make_shared<AudioClip>(name, 44100, 1, std::move(s));
}

TEST(SdlAudioSink, WavHeaderDescribesTheClip) {
    const auto clip = Tone("t", 0.01f);
    const auto wav = EncodeWav(*clip);
    ASSERT_EQ(wav.size(), 44 + clip->samples().size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[22], 1);                                         // one channel
    EXPECT_EQ(wav[24] | (wav[25] << 8) | (wav[26] << 16), 44100);  // sample rate
}

TEST(SdlAudioSink, PlaysOnTheDummyDriverAndStopsVoices) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioSink sink;
    ASSERT_TRUE(sink.Open());
    EXPECT_EQ(sink.driver(), "dummy");
    const auto a = Tone("a", 1.0f);
    const auto b = Tone("b", 1.0f);
    sink.Play(1, a, 1.0f, false);
    sink.Play(2, b, 0.5f, true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    sink.Play(1, b, 1.0f, false);  // replaces what voice 1 played
    EXPECT_EQ(Mix_Playing(-1), 2);
    sink.SetVolume(2, 0.0f);
    sink.Stop(2);
    EXPECT_EQ(Mix_Playing(-1), 1);
    sink.Stop(1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // Empty and missing clips play nothing and break nothing.
    sink.Play(3, nullptr, 1.0f, false);
    sink.Play(3, std::make_shared<AudioClip>(), 1.0f, false);
    EXPECT_EQ(Mix_Playing(-1), 0);
    unsetenv("SDL_AUDIODRIVER");
}

// SDL's disk driver writes what the device plays to a file, in real time: the clip that wakes
// a device closed for silence must be there from its first sample to its last.
TEST(SdlAudioSink, ClosesAfterASilentSecondAndAClipAfterItPlaysWhole) {
    const std::string out =
        (std::filesystem::temp_directory_path() / ("aq_disk_audio_" + std::to_string(getpid())))
            .string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        SdlAudioSink sink;
        ASSERT_TRUE(sink.Open());
        ASSERT_EQ(sink.driver(), "disk");
        EXPECT_FALSE(sink.paused());
        // Sound off: a clip played silent keeps nobody awake.
        sink.Play(1, Tone("muted", 0.2f), 0.0f, false);
        EXPECT_LT(sink.Poll(10.0), 1.01);
        EXPECT_FALSE(sink.paused());
        EXPECT_EQ(sink.Poll(10.0 + SdlAudioSink::kPauseAfterSeconds),
                  std::numeric_limits<double>::infinity());
        EXPECT_TRUE(sink.paused()) << "a still screen keeps the device open";
        sink.Play(1, Tone("muted again", 0.2f), 0.0f, false);
        EXPECT_EQ(sink.waiting(), 0u) << "a silent clip opened the device";

        // The next audible clip waits for the loop, then opens the device and plays.
        std::vector<float> ramp(4410);
        for (std::size_t i = 0; i < ramp.size(); ++i) {
            ramp[i] = 0.5f;
        }
        sink.Play(2, std::make_shared<AudioClip>("tap", 44100, 1, std::move(ramp)), 1.0f, false);
        EXPECT_TRUE(sink.paused());
        EXPECT_EQ(sink.waiting(), 1u);
        sink.Poll(20.0);
        EXPECT_FALSE(sink.paused());
        EXPECT_EQ(Mix_Playing(-1), 1);
        for (int i = 0; i < 100 && Mix_Playing(-1) > 0; ++i) {
            SDL_Delay(10);
        }
        SDL_Delay(100);  // the disk driver writes a buffer behind
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    // 16-bit stereo at 44.1 kHz: the 0.1 s clip is 4410 frames of one steady value, each
    // channel; the mixer may convert, so count frames away from silence.
    std::ifstream in(out, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t v = 0;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) {
        samples.push_back(v);
    }
    std::filesystem::remove(out);
    std::size_t loud = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        loud += std::abs(samples[i]) > 8000 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(loud), 4410.0, 2.0) << "of " << samples.size() / 2;
}

}  // namespace
}  // namespace aq

// The mixer sink on SDL's dummy driver: clips convert and play, and voices replace and stop.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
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

}  // namespace
}  // namespace aq

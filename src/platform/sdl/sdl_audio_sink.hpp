#pragma once
// Plays the engine's audio clips through SDL_mixer. Each voice (an audio source) gets a mixer
// channel while it sounds; a new Play on a voice stops what that voice was playing. Clips are
// converted once to the device's format and kept while their clip lives.
//
// Sound never stops the game: without a sound device the mixer runs on SDL's "dummy" driver,
// and if even that fails the sink stays silent and the log says why.

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_sink.hpp"

namespace aq {

class SdlAudioSink : public AudioSink {
  public:
    SdlAudioSink() = default;
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    // Opens the audio device (or the dummy driver). Returns whether sound is available;
    // `driver` tells which SDL driver is in use.
    bool Open();
    bool isOpen() const { return open_; }
    const std::string& driver() const { return driver_; }

    void Play(uint64_t voice, std::shared_ptr<const AudioClip> clip, float volume,
              bool loop) override;
    void Stop(uint64_t voice) override;
    void SetVolume(uint64_t voice, float volume) override;

  private:
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(uint64_t voice) const;

    bool open_ = false;
    std::string driver_;
    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Cached> chunks_;
    // Which voice each mixer channel last played for (0: none).
    std::vector<uint64_t> channelVoice_;
};

// The clip as a 16-bit PCM WAV file in memory (what the mixer converts from).
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace aq

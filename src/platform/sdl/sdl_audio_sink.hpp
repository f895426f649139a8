#pragma once
// Plays the engine's audio clips through SDL_mixer. Each voice (an audio source) gets a mixer
// channel while it sounds; a new Play on a voice stops what that voice was playing. Clips are
// converted once to the device's format and kept while their clip lives.
//
// Sound never stops the game: without a sound device the mixer runs on SDL's "dummy" driver,
// and if even that fails the sink stays silent and the log says why.
//
// Nothing stays awake for silence: an open device's thread wakes for every buffer (SDL's
// pause only fills them with silence), so once nothing audible has played for a second the
// device is closed, and the next audible clip opens it again. That clip waits for the window's
// loop (Poll, after the frame that asked for it is presented) and then plays from its start; a
// clip played silent (sound off) while the device is closed is not played at all.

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

    // Seconds of silence after which the device closes.
    static constexpr double kPauseAfterSeconds = 1.0;
    // The window's loop calls this when it wakes, with a steady clock in seconds: it opens the
    // device for clips waiting on it, and closes it after a second of silence. Answers the
    // seconds until it needs calling again (infinity while the device rests).
    double Poll(double now);
    // Whether the device is closed for silence (or was never available).
    bool paused() const { return !running_; }
    // Clips waiting for the device to open.
    std::size_t waiting() const { return pending_.size(); }

  private:
    struct Pending {
        uint64_t voice;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(uint64_t voice) const;
    void Start(uint64_t voice, const std::shared_ptr<const AudioClip>& clip, float volume,
               bool loop);
    bool Resume();
    void Pause();
    // Whether any channel plays at a volume above zero.
    bool Audible() const;

    bool open_ = false;
    bool running_ = false;
    // When the device last fell silent (negative while something is audible or unknown).
    double silentSince_ = -1.0;
    // The device's format, so that chunks converted for it are kept across a pause only when
    // the device comes back the same.
    int frequency_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
    std::vector<Pending> pending_;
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

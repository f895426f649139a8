#pragma once
// The game's sound effects, synthesised in code: button clicks, pipe turns and the level-complete
// chime, three variants of each. Every clip is 16-bit signed mono PCM at 44100 Hz, peaks at
// -12 dBFS so an hour of tapping stays easy on the ear, and fades in and out with a raised-cosine
// envelope so it never starts or stops with a click. Synthesis is deterministic: the same build
// always yields the same samples.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"

namespace aq {

inline constexpr int kClipSampleRate = 44100;
// Peak level of every clip as a fraction of full scale: 0.25 is -12 dBFS.
inline constexpr double kClipPeak = 0.25;

struct PcmClip {
    std::string name;                   // "click-1", "pipe-2", "complete-3", ...
    std::vector<std::int16_t> samples;  // mono, kClipSampleRate samples per second

    double Seconds() const { return static_cast<double>(samples.size()) / kClipSampleRate; }
};

// Begins making every clip on another thread, so that the first caller below need not wait
// for the synthesis: the clicks and turns first, then the chimes (they take tens of
// milliseconds, and only a completed level needs one). With a cache folder, each set is read
// from there when a start of the same build made it, else made (see AllowClipSynthesis) and
// kept there. Later calls do nothing.
void StartClipSynthesis(const std::filesystem::path& cacheFolder = {});
// Clips not found in the cache folder are made only once this is called (when the first frame
// is shown) or a clip below is asked for, or after a few seconds.
void AllowClipSynthesis();
// Waits for that thread to end (before the game ends).
void FinishClipSynthesis();

// Short taps for interface buttons, 40 to 50 ms.
std::vector<PcmClip> ButtonClickClips();
// A watery knock for a tile's quarter turn, about 120 ms.
std::vector<PcmClip> PipeTurnClips();
// A bell arpeggio for a completed level, about 1.05 s.
std::vector<PcmClip> CompleteChimeClips();

// The clip as the engine's audio clip (floats in -1..1, same rate, one channel).
std::shared_ptr<const AudioClip> ToAudioClip(const PcmClip& clip);
std::vector<std::shared_ptr<const AudioClip>> ToAudioClips(const std::vector<PcmClip>& clips);

}  // namespace aq

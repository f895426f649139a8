#include "platform/headless/recording_audio_sink.hpp"

#include <algorithm>

namespace aq {

void RecordingAudioSink::Play(uint64_t voice, std::shared_ptr<const AudioClip> clip, float volume,
                              bool loop) {
    std::erase(stopped_, voice);
    played_.push_back({voice, clip ? clip->name() : std::string{}, volume, loop});
}

void RecordingAudioSink::Stop(uint64_t voice) {
    if (std::find(stopped_.begin(), stopped_.end(), voice) == stopped_.end()) {
        stopped_.push_back(voice);
    }
}

void RecordingAudioSink::SetVolume(uint64_t voice, float volume) {
    for (auto it = played_.rbegin(); it != played_.rend(); ++it) {
        if (it->voice == voice) {
            it->volume = volume;
            return;
        }
    }
}

std::size_t RecordingAudioSink::CountOf(std::string_view clipName) const {
    return static_cast<std::size_t>(
        std::count_if(played_.begin(), played_.end(),
                      [clipName](const Played& p) { return p.clip == clipName; }));
}

std::string RecordingAudioSink::Current(uint64_t voice) const {
    if (std::find(stopped_.begin(), stopped_.end(), voice) != stopped_.end()) {
        return {};
    }
    for (auto it = played_.rbegin(); it != played_.rend(); ++it) {
        if (it->voice == voice) {
            return it->clip;
        }
    }
    return {};
}

void RecordingAudioSink::Clear() {
    played_.clear();
    stopped_.clear();
}

}  // namespace aq

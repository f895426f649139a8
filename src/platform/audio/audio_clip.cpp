#include "platform/audio/audio_clip.hpp"

namespace aq {

float AudioClip::length() const {
    if (sampleRate_ <= 0 || channels_ <= 0) {
        return 0.0f;
    }
    return static_cast<float>(samples_.size() / static_cast<std::size_t>(channels_)) /
           static_cast<float>(sampleRate_);
}

}  // namespace aq

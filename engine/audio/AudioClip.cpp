/*
 * Builds sound clips from float or 16-bit samples and reads them back in either form. A clip fills
 * one of two buffers, and the readers pick it by testing whether `floatData_` is empty. Samples
 * are interleaved by channel, and the builders hold `channels_` and `frequency_` to at least 1
 * because both are divisors.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> data, int channels, int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels_ = std::max(channels, 1);
    c->frequency_ = std::max(frequency, 1);
    c->floatData_ = std::move(data);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::vector<int16_t> data, int channels, int frequency) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels_ = std::max(channels, 1);
    c->frequency_ = std::max(frequency, 1);
    c->int16Data_ = std::move(data);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, float lengthSeconds, int channels, int frequency) {
    channels = std::max(channels, 1);
    frequency = std::max(frequency, 1);
    // 0.5 s at 44100 gives 22050 frames; a negative length gives an empty clip.
    const auto frames = static_cast<size_t>(std::max(0.0, std::round(static_cast<double>(lengthSeconds) * frequency)));
    return FromInt16(std::move(name), std::vector<int16_t>(frames * static_cast<size_t>(channels), 0), channels, frequency);
}

// Counts frames, not values: 6 values in 2 channels are 3, and an incomplete last frame is
// dropped.
int64_t AudioClip::samples() const {
    const size_t n = floatData_.empty() ? int16Data_.size() : floatData_.size();
    return static_cast<int64_t>(n / static_cast<size_t>(channels_));
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(samples()) / frequency_); }

float AudioClip::Sample(int64_t frame, int channel) const {
    // Outside the clip reads as silence, so callers may run past either end.
    if (frame < 0 || frame >= samples() || channel < 0 || channel >= channels_) return 0.0f;
    const size_t i = static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
    if (!floatData_.empty()) return floatData_[i];
    return static_cast<float>(int16Data_[i]) / 32768.0f;
}

std::vector<int16_t> AudioClip::ToInt16() const {
    if (floatData_.empty()) return int16Data_;
    std::vector<int16_t> out(floatData_.size());
    // Clamping first keeps the cast in range: 1.5 becomes 32767 and -1 becomes -32767.
    for (size_t i = 0; i < floatData_.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(floatData_[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace eng

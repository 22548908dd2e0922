#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// A sound held as interleaved PCM (float in [-1, 1] or int16), with its channel count and rate.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> interleaved, int channels,
                                                int frequency);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, std::vector<int16_t> interleaved, int channels,
                                                int frequency);
    /// `lengthSeconds` of silence (tests, placeholders).
    static std::shared_ptr<AudioClip> Silence(std::string name, float lengthSeconds, int channels = 1,
                                              int frequency = 22050);

    std::string name;
    std::string assetPath;  // resource path it was loaded or registered under
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Frames (one sample per channel) in the clip.
    int64_t samples() const;
    /// Seconds at pitch 1.
    float length() const;
    bool isFloat() const { return !floatData_.empty() || int16Data_.empty(); }
    const std::vector<float>& floatData() const { return floatData_; }
    const std::vector<int16_t>& int16Data() const { return int16Data_; }
    /// Sample `frame` of `channel` as a float (0 outside the clip).
    float Sample(int64_t frame, int channel) const;
    /// The whole clip as interleaved int16 (what most mixers want).
    std::vector<int16_t> ToInt16() const;

    /// Backend bookkeeping (a loaded chunk, for instance).
    mutable uint64_t backendHandle = 0;

private:
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<float> floatData_;
    std::vector<int16_t> int16Data_;
};

}  // namespace eng

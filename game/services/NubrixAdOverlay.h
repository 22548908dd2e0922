#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

/// A full-screen advert drawn by the local provider: a top-most canvas with a dark backdrop that
/// takes every pointer, a title, a countdown with a progress bar and a close button. A rewarded
/// video counts down `seconds` (real time, so a paused game does not stop it) and completes;
/// closing it before then cancels it. An interstitial completes when closed or after `seconds`.
/// The overlay calls `done` once and then removes itself.
class NubrixAdOverlay : public eng::Component {
public:
    enum class Kind { RewardedVideo, Interstitial };

    /// Builds the overlay (kept across scene loads while it shows).
    static NubrixAdOverlay* Open(Kind kind, float seconds, std::function<void(bool completed)> done);

    /// What the close button does.
    void Close();
    /// Forgets `done` (its owner is going away).
    void Abandon() { done_ = nullptr; }

    Kind kind() const { return kind_; }
    float secondsLeft() const { return secondsLeft_; }
    eng::Button* closeButton() const { return closeButton_.get(); }
    eng::Text* countdownText() const { return countdown_.get(); }

    void Update() override;

private:
    void End(bool completed);
    void ShowTime();

    Kind kind_ = Kind::RewardedVideo;
    float seconds_ = 0;
    float secondsLeft_ = 0;
    bool ended_ = false;
    std::function<void(bool)> done_;
    eng::Ref<eng::Button> closeButton_;
    eng::Ref<eng::Text> countdown_;
    eng::Ref<eng::Image> progress_;
    int shownSeconds_ = -1;
};

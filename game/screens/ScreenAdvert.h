#pragma once
#include <functional>
#include <string>

namespace eng {
class Object;
}

/// A screen's own adverts, asked for through the ad facade with the two rules every screen keeps:
/// its timers wait while an advert it asked for is on screen, and a callback whose screen (or the
/// scene it was in) is gone by the time the advert ends is dropped. One per screen, as a member:
///
///   if (advert.Showing()) return;            // OnUpdate: the countdown waits for the video
///   advert.PlayReward(this, "Revive", [this] { Revive(); });
class ScreenAdvert {
public:
    /// A rewarded video for `adsKey`; `earned` runs when the reward is earned, only while `owner`
    /// lives. False (nothing happens) when no video is ready or one of this screen's adverts is
    /// still on screen.
    bool PlayReward(eng::Object* owner, const std::string& adsKey, std::function<void()> earned);
    /// The interstitial `adsKey` when the pacing allows one, and `then` once it has gone (only while
    /// `owner` lives); `then` at once when no interstitial may show.
    void InterstitialThen(eng::Object* owner, const std::string& adsKey, std::function<void()> then);
    /// An advert this screen asked for is on screen, or its outcome has not come back yet.
    bool Showing() const { return showing_; }

private:
    bool showing_ = false;
};

/// The analytics the screens send, by what they mean.
namespace ScreenAnalytics {
/// The attribution event of that name (its token comes from the service settings).
void Token(const std::string& eventName);
/// A publisher event of four texts, the last one empty.
void Publisher(const std::string& sort, const std::string& type, const std::string& position);
/// A design event of that name.
void Design(const std::string& name);
/// A video offer for `adsKey` is on screen.
void Impression(const std::string& adsKey);
}  // namespace ScreenAnalytics

/*
 * Runs one advert at a time and reports its course to the caller and to analytics. A show request
 * either queues FAIL or pauses the audio, queues SHOW, stores an end handler in ended_ and opens
 * an overlay. When the overlay ends, Finish runs that handler, which restores the sound and queues
 * the closing status. Update delivers the queue, so reports arrive in the order they were posted.
 */
#include "game/services/NubrixAdManager.h"

#include "engine/util/Log.h"
#include "game/audio/AudioAdaper.h"
#include "game/services/NubrixAdOverlay.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/ServiceConfig.h"

const char* ToString(NubrixVideoStatus s) {
    switch (s) {
        case NubrixVideoStatus::SUCCESS: return "SUCCESS";
        case NubrixVideoStatus::FAIL: return "FAIL";
        case NubrixVideoStatus::CANCEL: return "CANCEL";
        case NubrixVideoStatus::SHOW: return "SHOW";
        case NubrixVideoStatus::CLOSE: return "CLOSE";
    }
    return "?";
}

const char* ToString(NubrixIntersitialStatus s) {
    switch (s) {
        case NubrixIntersitialStatus::SHOW: return "SHOW";
        case NubrixIntersitialStatus::FAIL: return "FAIL";
        case NubrixIntersitialStatus::CLOSE: return "CLOSE";
    }
    return "?";
}

void NubrixAdManager::Init() {
    if (inited_) return;
    inited_ = true;
    const ServiceSettings& s = ServiceConfig::Get();
    BB_LOG_INFO("ads: local provider, rewarded placement '{}', interstitial placement '{}'", s.rewardedPlacementId,
                s.interstitialPlacementId);
}

// Does not look at videoOutcome, so a video can be ready and ShowVideo still report FAIL. An
// interstitial on screen also makes this false.
bool NubrixAdManager::IsReadyVideo() const { return ServiceConfig::Get().videoReady && !showing_; }

void NubrixAdManager::Video(const VideoCallback& cb, const NubrixVideoPlace& place, NubrixVideoStatus s) {
    std::string placement = ServiceConfig::Get().rewardedPlacementId;
    // Everything is captured by value because the function runs in a later Update, when the
    // arguments of the request are gone.
    Post([cb, place, s, placement] {
        NubrixAnalyticsManager::Instance()->LogAdStatus("rewarded", placement, place.showPlace, ToString(s));
        if (cb) cb(s);
    });
}

void NubrixAdManager::Interstitial(const InterstitialCallback& cb, const std::string& placement,
                                   NubrixIntersitialStatus s) {
    Post([cb, placement, s] {
        NubrixAnalyticsManager::Instance()->LogAdStatus("interstitial", placement, "", ToString(s));
        if (cb) cb(s);
    });
}

void NubrixAdManager::ShowVideo(VideoCallback callback, const NubrixVideoPlace& place) {
    const ServiceSettings& s = ServiceConfig::Get();
    // A refused request leaves the audio and the advert already on screen untouched; its caller
    // just gets FAIL from the queue.
    if (!s.videoReady || showing_ || s.videoOutcome == "fail") {
        Video(callback, place, NubrixVideoStatus::FAIL);
        return;
    }
    AudioAdaper::Pause();
    Video(callback, place, NubrixVideoStatus::SHOW);
    showing_ = true;
    // A video watched to the end reports SUCCESS and then CLOSE; one closed early reports CANCEL
    // alone, with no CLOSE after it. Callers that clean up on CLOSE must handle CANCEL too.
    ended_ = [this, callback, place](bool completed) {
        AudioAdaper::SetGameSound();
        if (completed) {
            Video(callback, place, NubrixVideoStatus::SUCCESS);
            Video(callback, place, NubrixVideoStatus::CLOSE);
        } else {
            Video(callback, place, NubrixVideoStatus::CANCEL);
        }
    };
    // showing_ and ended_ must be set before this point: with the outcome "cancel" the Close below
    // ends the advert within this same call, and Finish would ignore it if showing_ were still
    // false.
    overlay_ = NubrixAdOverlay::Open(NubrixAdOverlay::Kind::RewardedVideo, s.videoSeconds,
                                     [this](bool completed) { Finish(completed); });
    // the player who always closes at once
    if (s.videoOutcome == "cancel") overlay_->Close();
}

void NubrixAdManager::ShowInterstitial(const std::string& placementId, InterstitialCallback callback,
                                       const std::string& extra) {
    const ServiceSettings& s = ServiceConfig::Get();
    if (placementId != s.interstitialPlacementId) {
        BB_LOG_ERROR("ads: no interstitial placement '{}' (the settings have '{}')", placementId,
                     s.interstitialPlacementId);
        Interstitial(callback, placementId, NubrixIntersitialStatus::FAIL);
        return;
    }
    if (showing_ || s.interstitialOutcome == "fail") {
        Interstitial(callback, placementId, NubrixIntersitialStatus::FAIL);
        return;
    }
    AudioAdaper::Pause();
    Interstitial(callback, placementId, NubrixIntersitialStatus::SHOW);
    showing_ = true;
    // The completed flag is ignored: an interstitial reports CLOSE whether it ran out, was closed
    // or was taken away.
    ended_ = [this, callback, placementId](bool) {
        // the game's sound comes back before the game hears of it
        AudioAdaper::Reset();
        Interstitial(callback, placementId, NubrixIntersitialStatus::CLOSE);
    };
    overlay_ = NubrixAdOverlay::Open(NubrixAdOverlay::Kind::Interstitial, s.interstitialSeconds,
                                     [this](bool completed) { Finish(completed); });
}

// The guard lets each advert end once. State is cleared and ended_ moved out before the handler
// runs, so the handler already finds the manager free for the next advert.
void NubrixAdManager::Finish(bool completed) {
    if (!showing_) return;
    showing_ = false;
    overlay_.Reset();
    auto ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) ended(completed);
}

void NubrixAdManager::Update() {
    // an overlay taken away by something else (a scene torn down under it) ends as cancelled
    if (showing_ && !overlay_) Finish(false);
    if (pending_.empty()) return;
    // Callbacks may ask for another advert, which posts to pending_. Swapping first keeps the
    // vector being walked unchanged, and such new reports wait for the next Update.
    delivering_.swap(pending_);
    for (auto& fn : delivering_) fn();
    delivering_.clear();
}

void NubrixAdManager::OnDestroy() {
    // the advert goes with the service; its overlay must not call back into it
    if (overlay_) {
        overlay_->Abandon();
        eng::Destroy(overlay_->gameObject());
    }
    // The end handler does not run on this path, so the sound it would have restored is turned
    // back on here.
    if (showing_) AudioAdaper::SetGameSound();
    showing_ = false;
}

#pragma once
#include <functional>
#include <string>

#include "game/services/NBSingletonBehaviour.h"

/// What screens call for adverts: rewarded videos and interstitials by ad key, and impressions.
/// A persistent singleton.
class NubrixManager : public NBSingletonBehaviour<NubrixManager> {
public:
    static constexpr const char* SingletonName = "NubrixManager";

    /// Once, at profile start-up: analytics, then ads, then the interstitial clock.
    void Init();
    /// Shows a rewarded video when one is ready; `completed` runs when the reward is earned.
    /// Nothing happens (and nothing is said) when none is ready.
    void PlayRewardAd(const std::string& adsKey, std::function<void()> completed);
    /// The same, and `over` runs once the video is gone, whatever came of it (after `completed`
    /// when the reward was earned): what a screen waits for before its own timers run on. False,
    /// and neither runs, when no video is ready.
    bool PlayRewardAd(const std::string& adsKey, std::function<void()> completed, std::function<void()> over);
    /// Shows an interstitial; `callback` runs when it has closed or could not show.
    void PlayInterstitialAd(const std::string& adsKey, std::function<void()> callback);
    /// Tells the service a video offer is on screen.
    void ImpressionLogEventByNubrix(const std::string& adsKey);
};

/// Lets the profile's start-up (PlayerSystem::InitGameData) start the facade; call once at start-up.
void InstallAdFacade();

/*
 * Joins the screens' advert requests to the ad manager, the analytics log and the interstitial
 * pacing. Each request passes a status callback to the ad manager, and that callback turns the
 * reported statuses into the caller's own functions. An advert that ends with CLOSE, video or
 * interstitial, also calls InterBegin. Init is reached through a hook that InstallAdFacade puts
 * into PlayerSystem, so that must be installed before the profile starts up.
 */
#include "game/services/NubrixManager.h"

#include "game/data/PlayerSystem.h"
#include "game/services/InterstitiaUtil.h"
#include "game/services/NubrixAdManager.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/ServiceConfig.h"

void NubrixManager::Init() {
    NubrixAnalyticsManager::Instance()->Init();
    NubrixAdManager::Instance()->Init();
    InterstitiaUtil::InterBegin();
}

void NubrixManager::PlayRewardAd(const std::string& adsKey, std::function<void()> completed) {
    // The null third argument becomes an empty function, which the callback skips; the result is
    // dropped because this form reports nothing.
    PlayRewardAd(adsKey, std::move(completed), nullptr);
}

bool NubrixManager::PlayRewardAd(const std::string& adsKey, std::function<void()> completed,
                                 std::function<void()> over) {
    NubrixAdManager* ads = NubrixAdManager::Instance();
    if (!ads->IsReadyVideo()) return false;
    ads->ShowVideo(
        [completed = std::move(completed), over = std::move(over)](NubrixVideoStatus status) {
            // SUCCESS only grants the reward. The video is still to report CLOSE, and that is
            // where `over` runs, so a watched video gives `completed` and then `over`. SHOW
            // matches no branch.
            if (status == NubrixVideoStatus::SUCCESS) {
                if (completed) completed();
            } else if (status == NubrixVideoStatus::CLOSE) {
                // a rewarded video counts as an advert for the interstitial pacing
                InterstitiaUtil::InterBegin();
                if (over) over();
            } else if (status == NubrixVideoStatus::CANCEL || status == NubrixVideoStatus::FAIL) {
                if (over) over();
            }
        },
        NubrixVideoPlace{adsKey, adsKey, adsKey});
    return true;
}

void NubrixManager::PlayInterstitialAd(const std::string& adsKey, std::function<void()> callback) {
    NubrixAnalyticsManager::Instance()->LogEventByNubrix("Ad", "click", adsKey, "");
    NubrixAdManager::Instance()->ShowInterstitial(
        ServiceConfig::Get().interstitialPlacementId,
        [callback = std::move(callback)](NubrixIntersitialStatus status) {
            if (status == NubrixIntersitialStatus::FAIL) {
                if (callback) callback();
            } else if (status == NubrixIntersitialStatus::CLOSE) {
                // Restarted before the callback, so whatever the callback starts already sees the
                // new pacing. FAIL leaves the pacing alone because no advert was seen.
                InterstitiaUtil::InterBegin();
                if (callback) callback();
            }
        },
        "");
}

void NubrixManager::ImpressionLogEventByNubrix(const std::string& adsKey) {
    NubrixAnalyticsManager::Instance()->LogEventByNubrix("Ad", "impression", adsKey, "");
}

void InstallAdFacade() {
    PlayerSystem::InitAdsHook = [] { NubrixManager::Instance()->Init(); };
}

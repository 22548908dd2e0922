/*
 * Puts the game's adverts and analytics behind small calls for the screens. The two advert methods
 * hand callbacks to NubrixManager, and showing_ stays true from an accepted request until the
 * advert's closing callback, which is what a screen's OnUpdate polls. The callbacks hold a Ref to
 * the owner and test it before touching this object, which lives inside that owner.
 */
#include "game/screens/ScreenAdvert.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/services/InterstitiaUtil.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/NubrixManager.h"
#include "game/services/SDKManager.h"
#include "game/services/ServiceConfig.h"

bool ScreenAdvert::PlayReward(eng::Object* owner, const std::string& adsKey, std::function<void()> earned) {
    if (showing_) return false;
    // the advert ends a frame or more later: the screen may be gone by then, and this with it
    eng::Ref<eng::Object> self(owner);
    const bool started = NubrixManager::Instance()->PlayRewardAd(
        adsKey,
        [self, earned = std::move(earned)] {
            // Leaves showing_ to the second callback, so the earned code may still find Showing()
            // true.
            if (self && earned) earned();
        },
        [self, this] {
            if (self) showing_ = false;
        });
    showing_ = started;
    return started;
}

void ScreenAdvert::InterstitialThen(eng::Object* owner, const std::string& adsKey, std::function<void()> then) {
    if (!InterstitiaUtil::InterstitiaCanShow()) {
        if (then) then();
        return;
    }
    eng::Ref<eng::Object> self(owner);
    // Set before the call, so a callback that runs at once can still clear it.
    showing_ = true;
    NubrixManager::Instance()->PlayInterstitialAd(adsKey, [self, this, then = std::move(then)] {
        if (!self) return;
        // Cleared first, so that then finds no advert showing.
        showing_ = false;
        if (then) then();
    });
}

namespace ScreenAnalytics {

void Token(const std::string& eventName) {
    NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken(eventName));
}

void Publisher(const std::string& sort, const std::string& type, const std::string& position) {
    NubrixAnalyticsManager::Instance()->LogEventByNubrix(sort, type, position, "");
}

void Design(const std::string& name) { SDKManager::GetInstance()->SetAnalytics(name); }

void Impression(const std::string& adsKey) { NubrixManager::Instance()->ImpressionLogEventByNubrix(adsKey); }

}  // namespace ScreenAnalytics

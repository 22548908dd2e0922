/*
 * Shows one skin in the state the profile holds and turns taps into changes of that profile.
 * SetContent keeps the record and redraws from it. Wearing or claiming writes the profile first
 * and then sends a refresh, so the tap handlers leave the pictures to SetContent. A claim also
 * refreshes the skins screen's offer.
 */
#include "game/screens/SkinItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Global.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/ScreenParts.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/SDKManager.h"
#include "game/services/ServiceConfig.h"
#include "game/ui/ButtonEffect.h"

using screens::Part;
using screens::SetShown;

namespace {
constexpr int kClaimLabel = 32;
}

void SkinItem::OnAwake() {
    icon = Part<eng::Image>(t, "Icon");
    whiteCircle = Part<eng::Image>(t, "WhiteCircle");
    selectSkin = Part<eng::Image>(t, "Select");
    count = Part<eng::Text>(t, "Count");
    cliamButton = screens::Attach<ButtonEffect>(t, "ClaimButton");
    claim = Part<eng::Text>(t, "ClaimButton/Text");
    if (cliamButton) cliamButton->AddListener([this] { OnClaimClick(); }, true);
    // The whole item is tappable, so it needs a ButtonEffect on its own object, reused when the
    // prefab already has one.
    ButtonEffect* self = gameObject()->GetComponent<ButtonEffect>();
    if (!self) self = gameObject()->AddComponent<ButtonEffect>();
    self->AddListener([this] { OnItemClick(); }, false);
}

void SkinItem::OnRegEvent() {
    PlayerSystem::EventRefreshSelectSkin.Add(this, &SkinItem::PlayerSystem_EventRefreshSelectSkin);
}
void SkinItem::OnUnregEvent() {
    PlayerSystem::EventRefreshSelectSkin.Remove(this, &SkinItem::PlayerSystem_EventRefreshSelectSkin);
}
// The id is ignored: the item that loses the mark must redraw as well as the one that gains it,
// and SetContent compares with the profile itself.
void SkinItem::PlayerSystem_EventRefreshSelectSkin(int) { SetContent(itemReference); }

void SkinItem::SetContent(const ItemReference* reference) {
    itemReference = reference;
    if (!reference) return;
    const bool worn = PlayerSystem::SelectSkin == reference->ID;
    SetShown(whiteCircle, worn);
    SetShown(selectSkin, worn);
    const bool owned = PlayerSystem::GetSkin(reference->ID);
    const int fragments = PlayerSystem::GetSkinFragment(reference->ID);
    SetShown(count, false);
    // Ownership is tested before fragments, because a skin unlocked by diamonds or video may be
    // owned with too few fragments and must not look locked.
    if (owned) {
        Global::SetSprite(icon, "Skin", reference->Icon, true);
        SetShown(cliamButton, false);
    } else if (fragments < reference->ComposeCount) {
        Global::SetSprite(icon, "Skin", reference->Shadow, true);
        SetShown(cliamButton, false);
        if (count) count->SetText(std::to_string(fragments) + "/" + std::to_string(reference->ComposeCount));
    } else {
        // The goal itself is enough: with a ComposeCount of 10, 9 fragments keep the shadow and 10
        // bring up the claim button.
        Global::SetSprite(icon, "Skin", reference->Icon, true);
        SetShown(cliamButton, true);
        NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken("SkinClaimShown"));
    }
    screens::SetLanguageText(claim, kClaimLabel);
}

void SkinItem::OnItemClick() {
    if (!itemReference || !PlayerSystem::GetSkin(itemReference->ID)) return;
    // The choice is written before the refresh goes out, since redrawing items read SelectSkin to
    // place the mark.
    PlayerSystem::SetSelectSkin(itemReference->ID);
    PlayerSystem::OnRefreshSelectSkin(itemReference->ID);
}

void SkinItem::OnClaimClick() {
    // Both conditions are checked again on the tap, so a second tap on a skin already claimed
    // grants nothing.
    if (!itemReference || PlayerSystem::GetSkin(itemReference->ID)) return;
    if (PlayerSystem::GetSkinFragment(itemReference->ID) < itemReference->ComposeCount) return;
    PlayerSystem::UnlockSkinID = itemReference->ID;
    // the fragments were earned in battle: the claim grants the skin directly
    CompleteClaim();
}

// Needs a non-null itemReference, which OnClaimClick has checked. Ownership and choice are both
// written before the refreshes, so listeners see the finished state.
void SkinItem::CompleteClaim() {
    const int id = itemReference->ID;
    NubrixAnalyticsManager::Instance()->LogEventToken(ServiceConfig::EventToken("SkinClaimEarned"));
    PlayerSystem::SetSkin(id, true);
    PlayerSystem::SetSelectSkin(id);
    SDKManager::GetInstance()->SetAnalytics("Get_Skin" + std::to_string(id));
    PlayerSystem::OnRefreshSelectSkin(id);
    // one more skin owned: the skins screen shows the next price
    PlayerSystem::OnRefreshSkin();
}

/*
 * Offers a new skin with two ways out. OnShow rewinds the timer, hides the refusal button, fills
 * the labels and poses the skin's model; OnUpdate brings the button back once the timer reaches
 * Define::ShowButtonTime. Accepting records the skin as owned and selected before returning to the
 * settlement, while refusing only returns.
 */
#include "game/screens/NewSkinPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Reflection.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/FindChild.h"
#include "game/screens/ScreenAdvert.h"
#include "game/ui/ButtonEffect.h"

namespace {
/// The skin screens' figure behaviour, when the game has it: it takes the idle clip's event.
void AddSkinPlayer(eng::GameObject* model) {
    // Looked up by its registered name, so a game without that component still shows the figure,
    // just without the behaviour.
    const eng::TypeInfo* info = eng::ComponentRegistry::Find("SkinPlayer");
    if (!info || !info->create) return;
    // A model that already carries the behaviour keeps its own; a second is not added.
    for (const auto& c : model->components())
        if (info->cast(c.get())) return;
    model->AddComponentRaw(info->create(), info->hooks);
}
}  // namespace

void NewSkinPanel::OnAwake() {
    AnnouncementPanel::OnAwake();
    giveUp = FindChild<eng::Text>(t, "GiveUpButton/Text");
    giveUpButton = FindButton(t, "GiveUpButton");
    if (ButtonEffect* b = giveUpButton.get()) b->AddListener([this] { OnGiveUpClick(); }, true);
}

void NewSkinPanel::OnShow(const PanelArgs& args) {
    time = 0;
    if (ButtonEffect* b = giveUpButton.get()) b->gameObject()->SetActive(false);
    skinID = args.Get<int>(0);
    if (eng::Text* l = title.get()) l->SetText(GlobalConfig::GetLanguageText(45));
    if (eng::Text* l = getIt.get()) l->SetText(GlobalConfig::GetLanguageText(46));
    if (eng::Text* l = giveUp.get()) l->SetText(GlobalConfig::GetLanguageText(24));
    ScreenAnalytics::Token("NewSkinShown");

    const ItemReference* skin = GlobalConfig::GetItemReference(skinID);
    if (!skin) BB_LOG_ERROR("NewSkinPanel: no item row {}", skinID);
    player = skin ? preview_.Show("Prefabs/Camera/SkinCamera", "SkinCamera", {0, 1500, 0}, skin->Model) : nullptr;
    if (eng::GameObject* model = player.get()) {
        // Show leaves the prefab's own pose, so it is set here: 0.8 below the camera's height and
        // 2 along z from it.
        model->transform()->SetPosition({0, 1499.2f, 2});
        model->transform()->SetEulerAngles({0, -180, 0});
        AddSkinPlayer(model);
    }
}

void NewSkinPanel::OnUpdate() {
    AnnouncementPanel::OnUpdate();
    // The activeSelf test switches the button on once, not on every frame after the time is
    // reached.
    if (time >= Define::ShowButtonTime)
        if (ButtonEffect* b = giveUpButton.get(); b && !b->gameObject()->activeSelf()) b->gameObject()->SetActive(true);
}

void NewSkinPanel::OnGetItClick() {
    // the skin is the player's and worn
    ScreenAnalytics::Token("NewSkinEarned");
    PlayerSystem::SetSkin(skinID, true);
    PlayerSystem::SetSelectSkin(skinID);
    ScreenAnalytics::Design("Get_Skin" + std::to_string(skinID));
    BackToSettlement();
}

void NewSkinPanel::OnGiveUpClick() {
    // the fragments stay collected
    BackToSettlement();
}

#include "game/screens/NewSkinPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Reflection.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/FindChild.h"
#include "game/screens/ScreenAdvert.h"
#include "game/screens/SettlementPanel.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

namespace {
/// The skin screens' figure behaviour, when the game has it: it takes the idle clip's event.
void AddSkinPlayer(eng::GameObject* model) {
    const eng::TypeInfo* info = eng::ComponentRegistry::Find("SkinPlayer");
    if (!info || !info->create) return;
    for (const auto& c : model->components())
        if (info->cast(c.get())) return;
    model->AddComponentRaw(info->create(), info->hooks);
}
}  // namespace

void NewSkinPanel::OnAwake() {
    shineSmall = FindChild<eng::Transform>(t, "ShineSmall");
    shineBig = FindChild<eng::Transform>(t, "ShineBig");
    title = FindChild<eng::Text>(t, "Title");
    getIt = FindChild<eng::Text>(t, "GetItButton/Text");
    giveUp = FindChild<eng::Text>(t, "GiveUpButton/Text");
    getItButton = FindButton(t, "GetItButton");
    giveUpButton = FindButton(t, "GiveUpButton");
    if (ButtonEffect* b = getItButton.get()) b->AddListener([this] { OnGetItClick(); }, true);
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
        model->transform()->SetPosition({0, 1499.2f, 2});
        model->transform()->SetEulerAngles({0, -180, 0});
        AddSkinPlayer(model);
    }
}

void NewSkinPanel::OnUpdate() {
    const float dt = eng::Time::deltaTime();
    time += dt;
    radian += dt;
    if (time >= Define::ShowButtonTime)
        if (ButtonEffect* b = giveUpButton.get(); b && !b->gameObject()->activeSelf()) b->gameObject()->SetActive(true);
    if (eng::Transform* s = shineSmall.get()) s->SetLocalEulerAngles({0, 0, radian * speed});
    if (eng::Transform* s = shineBig.get()) s->SetLocalEulerAngles({0, 0, -radian * speed});
    preview_.TurnByFinger();
}

void NewSkinPanel::OnBeginDisable() { preview_.Hide(); }

void NewSkinPanel::OnGetItClick() {
    Complete();
    UIManager::ShowPanel<SettlementPanel>(false);
    gameObject()->SetActive(false);
}

void NewSkinPanel::Complete() {
    ScreenAnalytics::Token("NewSkinEarned");
    PlayerSystem::SetSkin(skinID, true);
    PlayerSystem::SetSelectSkin(skinID);
    ScreenAnalytics::Design("Get_Skin" + std::to_string(skinID));
}

void NewSkinPanel::OnGiveUpClick() {
    // the fragments stay collected
    UIManager::ShowPanel<SettlementPanel>(false);
    gameObject()->SetActive(false);
}

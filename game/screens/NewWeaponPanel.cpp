#include "game/screens/NewWeaponPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/data/GlobalConfig.h"
#include "game/screens/FindChild.h"

void NewWeaponPanel::OnAwake() {
    AnnouncementPanel::OnAwake();
    description = FindChild<eng::Text>(t, "Description");
}

void NewWeaponPanel::OnShow(const PanelArgs& args) {
    time = 0;
    weaponID = args.Get<int>(0);
    const ItemReference* itemRow = GlobalConfig::GetItemReference(weaponID);
    const WeaponReference* weaponRow = GlobalConfig::GetWeaponReferenceByItemID(weaponID);
    if (!itemRow || !weaponRow) BB_LOG_ERROR("NewWeaponPanel: item {} is no weapon's ({})", weaponID, itemRow ? "no weapon row" : "no item row");
    const std::string name = weaponRow ? GlobalConfig::Text(weaponRow->ChineseName, weaponRow->EnglishName) : std::string();
    if (eng::Text* l = description.get()) l->SetFormat(GlobalConfig::GetLanguageText(61), {"<color=#ff0000>" + name + "</color>"});
    if (eng::Text* l = title.get()) l->SetText(GlobalConfig::GetLanguageText(60));
    if (eng::Text* l = getIt.get()) l->SetText(GlobalConfig::GetLanguageText(46));

    weapon = itemRow ? preview_.Show("Prefabs/Camera/WeaponCamera", "WeaponCamera", {0, 1500, 0}, itemRow->Model) : nullptr;
    eng::GameObject* model = weapon.get();
    if (!model) return;
    eng::Transform* m = model->transform();
    // the plain sword's mesh is drawn small, the others at their own size
    const bool sword = itemRow->Model.find("Sword") != std::string::npos;
    if (itemRow->Model == "Sword0") {
        m->SetPosition({-0.5f, 1499.2f, 3});
        m->SetLocalScale(eng::Vector3(100));
    } else if (sword) {
        m->SetPosition({0, 1499.7f, 3});
        m->SetLocalScale(eng::Vector3(1.25f));
    } else {
        m->SetPosition({0, 1499.8f, 3});
        m->SetLocalScale(eng::Vector3(1));
    }
    // our models are made for the hand: a blade runs along +z, a bow's curve lies across z. Stood up
    // to face the camera first, each then leans 45 degrees
    const eng::Quaternion facing = sword ? eng::math::Euler(-90, 0, 0) : eng::math::Euler(0, 90, 0);
    m->SetRotation(eng::math::Euler(0, 0, -45) * facing);
    // a grip at the origin would leave the blade's tip out of the picture
    preview_.CentreInView();
}

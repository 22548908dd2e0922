#include "game/screens/TabBar.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Global.h"
#include "game/data/PlayerSystem.h"
#include "game/data/RedPoints.h"
#include "game/screens/ScreenParts.h"

namespace {
constexpr std::array<const char*, 3> kPictures = {"WeaponsDepot", "GameLand", "Hook"};
constexpr std::array<int, 3> kLabels = {2, 3, 4};  // language entries
constexpr eng::Color kInactiveLabel = screens::Rgb(78, 195, 246);

void SetY(eng::Component* c, float y) {
    if (eng::RectTransform* rt = c ? eng::RectTransform::Of(c) : nullptr) rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}
}  // namespace

void TabBar::Find(eng::Transform* screen) {
    for (size_t i = 0; i < Names.size(); ++i) {
        const std::string name = Names[i];
        tabs_[i].frame = screens::Part<eng::Image>(screen, name);
        tabs_[i].text = screens::Part<eng::Text>(screen, name + "/Text");
        tabs_[i].image = screens::Part<eng::Image>(screen, name + "/Image");
        if (i != static_cast<size_t>(Define::ButtonType::GameLand)) tabs_[i].redPoint = screens::Child(screen, name + "/RedPoint");
    }
}

void TabBar::Style(eng::Image* frame, eng::Text* text, eng::Image* image, Define::ButtonType which, bool chosen) {
    Global::SetSprite(frame, "Main", chosen ? "Frame1" : "Frame2", true);
    if (text) {
        text->color = chosen ? eng::Color::White() : kInactiveLabel;
        SetY(text, chosen ? 44.0f : 48.0f);
    }
    Global::SetSprite(image, "Main", std::string(kPictures[static_cast<size_t>(which)]) + (chosen ? "" : "Blue"), true);
    SetY(image, chosen ? -16.0f : -12.0f);
}

void TabBar::Select(Define::ButtonType tab) {
    PlayerSystem::ButtonType = tab;
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const auto which = static_cast<Define::ButtonType>(i);
        Style(tabs_[i].frame.get(), tabs_[i].text.get(), tabs_[i].image.get(), which, which == tab);
    }
}

void TabBar::SetLabels() {
    for (size_t i = 0; i < tabs_.size(); ++i) screens::SetLanguageText(tabs_[i].text.get(), kLabels[i]);
}

void TabBar::ShowWeaponsRedPoint() {
    if (eng::GameObject* dot = tabs_[static_cast<size_t>(Define::ButtonType::Weapons)].redPoint.get())
        dot->SetActive(RedPoints::Weapons());
}

void TabBar::Update(float seconds) {
    const float scale = RedPointScale(seconds);
    for (const Tab& tab : tabs_)
        if (eng::GameObject* dot = tab.redPoint.get()) dot->transform()->SetLocalScale(eng::Vector3(scale));
    if (eng::GameObject* dot = tabs_[static_cast<size_t>(Define::ButtonType::Hook)].redPoint.get()) {
        const bool waiting = RedPoints::Hook();
        if (dot->activeSelf() != waiting) dot->SetActive(waiting);
    }
}

float TabBar::RedPointScale(float seconds) {
    return Define::RedPointBasicScale + std::sin(seconds * Define::RedPointSpeed) * Define::RedPointDeltaScale;
}

/*
 * Finds, dresses and animates the lobby's bar of three tabs. Find fills the table of parts, and
 * the other instance methods work through it by Define::ButtonType, so it has to run first; an
 * empty entry is skipped. Select redraws the bar when the choice changes, while Update runs each
 * frame for the red points alone.
 */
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
// Indexed by Define::ButtonType, like Names and kLabels, so a change in the order of the enum has
// to be made in all three.
constexpr std::array<const char*, 3> kPictures = {"WeaponsDepot", "GameLand", "Hook"};
constexpr std::array<int, 3> kLabels = {2, 3, 4};  // language entries
constexpr eng::Color kInactiveLabel = screens::Rgb(78, 195, 246);

// Changes the anchored height and keeps x. A null component, or one without a RectTransform, is
// left alone.
void SetY(eng::Component* c, float y) {
    if (eng::RectTransform* rt = c ? eng::RectTransform::Of(c) : nullptr) rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}
}  // namespace

TabBar::Tab TabBar::FindTab(eng::Transform* screen, Define::ButtonType which) {
    const std::string name = Names[static_cast<size_t>(which)];
    Tab tab;
    tab.frame = screens::Part<eng::Image>(screen, name);
    tab.text = screens::Part<eng::Text>(screen, name + "/Text");
    tab.image = screens::Part<eng::Image>(screen, name + "/Image");
    tab.shadow = screens::Part<eng::Text>(screen, name + "/Shadow");
    // The game-land tab has no red point, so none is looked up; its empty reference makes Update
    // pass over it.
    if (which != Define::ButtonType::GameLand) tab.redPoint = screens::Child(screen, name + "/RedPoint");
    return tab;
}

void TabBar::Find(eng::Transform* screen) {
    for (size_t i = 0; i < tabs_.size(); ++i) tabs_[i] = FindTab(screen, static_cast<Define::ButtonType>(i));
}

void TabBar::Style(const Tab& tab, Define::ButtonType which, bool chosen) {
    Global::SetSprite(tab.frame.get(), "Main", chosen ? "Frame1" : "Frame2", true);
    // The height is inside the tab's own frame. The shadow sits 5 below the label, at 39 on the
    // chosen tab.
    const float labelY = chosen ? 44.0f : 48.0f;
    if (eng::Text* text = tab.text.get()) {
        text->color = chosen ? eng::Color::White() : kInactiveLabel;
        SetY(text, labelY);
    }
    if (eng::Text* shadow = tab.shadow.get()) {
        shadow->gameObject()->SetActive(chosen);
        SetY(shadow, labelY - 5.0f);
    }
    // The picture's name is built from the table: the hook tab uses "Hook" when chosen and
    // "HookBlue" otherwise.
    Global::SetSprite(tab.image.get(), "Main", std::string(kPictures[static_cast<size_t>(which)]) + (chosen ? "" : "Blue"), true);
    SetY(tab.image.get(), chosen ? -16.0f : -12.0f);
}

void TabBar::Select(Define::ButtonType tab) {
    PlayerSystem::ButtonType = tab;
    // Restyles the whole bar and not just the new tab, so the one chosen before loses its look
    // without being remembered.
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const auto which = static_cast<Define::ButtonType>(i);
        Style(tabs_[i], which, which == tab);
    }
}

void TabBar::SetLabels() {
    for (size_t i = 0; i < tabs_.size(); ++i) {
        screens::SetLanguageText(tabs_[i].text.get(), kLabels[i]);
        screens::SetLanguageText(tabs_[i].shadow.get(), kLabels[i]);
    }
}

// The weapons point changes only when this is called, unlike the hook's, which Update checks each
// frame. Call it again after anything that may change RedPoints::Weapons.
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
        // The state is compared first, so SetActive is called only when it changes and not on
        // every frame.
        if (dot->activeSelf() != waiting) dot->SetActive(waiting);
    }
}

float TabBar::RedPointScale(float seconds) {
    // Swings evenly around the basic scale by at most the delta; at 0 seconds the sine is 0 and
    // the point has exactly its basic scale.
    return Define::RedPointBasicScale + std::sin(seconds * Define::RedPointSpeed) * Define::RedPointDeltaScale;
}

/*
 * Styles a row of three tabs so that one looks chosen. Find collects each tab's frame, label and
 * picture as references, and Select restyles whichever of them still exist. Before Find has run,
 * Select therefore only stores the tab in PlayerSystem.
 */
#include "game/ui/TabBar.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/TypeName.h"
#include "game/data/PlayerSystem.h"

namespace {
// Same order as TabBar::Names and the values of Define::ButtonType, since Select uses one index
// for all three.
constexpr std::array<const char*, 3> kPictures = {"WeaponsDepot", "GameLand", "Hook"};
constexpr eng::Color kInactiveLabel{0.306f, 0.765f, 0.965f, 1.0f};

std::shared_ptr<eng::Sprite> MainSprite(const std::string& name) {
    const eng::SpriteAtlas* atlas = eng::Resources::Load<eng::SpriteAtlas>("SpriteAtlases/Main");
    return atlas ? atlas->GetSprite(name) : nullptr;
}

// Changes only the height and keeps x; a null component is ignored.
void SetY(eng::Component* c, float y) {
    if (eng::RectTransform* rt = c ? eng::RectTransform::Of(c) : nullptr) rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

template <class T>
eng::Ref<T> FindPiece(eng::Transform* screen, const std::string& path) {
    eng::Transform* node = screen->Find(path);
    T* piece = node ? node->gameObject()->GetComponent<T>() : nullptr;
    if (!piece) BB_LOG_ERROR("tab bar of '{}': no {} at '{}'", screen->name(), eng::SimpleTypeName(typeid(T)), path);
    return eng::Ref<T>(piece);
}
}  // namespace

void TabBar::Find(eng::Transform* screen) {
    for (size_t i = 0; i < Names.size(); ++i) {
        const std::string name = Names[i];
        tabs_[i].frame = FindPiece<eng::Image>(screen, name);
        tabs_[i].text = FindPiece<eng::Text>(screen, name + "/Text");
        tabs_[i].image = FindPiece<eng::Image>(screen, name + "/Image");
    }
}

void TabBar::Select(Define::ButtonType tab) {
    PlayerSystem::ButtonType = tab;
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const bool chosen = static_cast<int>(i) == static_cast<int>(tab);
        if (eng::Image* frame = tabs_[i].frame.get()) {
            frame->sprite = MainSprite(chosen ? "Frame1" : "Frame2");
            // The two frame sprites may differ in size; without this the new one would be
            // stretched to the old one's rectangle.
            frame->SetNativeSize();
        }
        if (eng::Text* text = tabs_[i].text.get()) {
            text->color = chosen ? eng::Color::White() : kInactiveLabel;
            // Label and picture both sit 4 units lower within the chosen tab: 44 against 48, and
            // -16 against -12.
            SetY(text, chosen ? 44.0f : 48.0f);
        }
        if (eng::Image* image = tabs_[i].image.get()) {
            // For index 1 this gives "GameLand" when chosen and "GameLandBlue" otherwise.
            image->sprite = MainSprite(std::string(kPictures[i]) + (chosen ? "" : "Blue"));
            image->SetNativeSize();
            SetY(image, chosen ? -16.0f : -12.0f);
        }
    }
}

float TabBar::RedPointScale(float seconds) {
    // The sine stays between -1 and 1, so the scale swings by RedPointDeltaScale around the basic
    // scale and starts exactly there at 0 seconds.
    return Define::RedPointBasicScale + std::sin(seconds * Define::RedPointSpeed) * Define::RedPointDeltaScale;
}

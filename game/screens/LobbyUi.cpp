/*
 * Finds nodes in the lobby's layouts, binds buttons to them and sets their pictures and places.
 * Lookups go through FindNode, which logs a missing path, so callers get null and can carry on
 * without that part.
 */
#include "game/screens/LobbyUi.h"

#include <cmath>
#include <memory>
#include <set>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "game/ui/ButtonEffect.h"

namespace lobbyui {

void ReportMissing(const eng::Transform* from, std::string_view path, std::string_view what) {
    // Keyed by parent name, path and kind, so a lookup repeated every frame still writes one line.
    static std::set<std::string> told;
    const std::string where = (from ? from->name() : std::string("?")) + "/" + std::string(path);
    if (told.insert(where + std::string(what)).second) BB_LOG_ERROR("layout: no {} at \"{}\"", what, where);
}

eng::Transform* FindNode(eng::Transform* from, std::string_view path) {
    eng::Transform* node = from ? from->Find(path) : nullptr;
    if (!node) ReportMissing(from, path, "child");
    return node;
}

ButtonEffect* Bind(eng::Transform* from, std::string_view path, std::function<void()> action, bool showEffect) {
    eng::Transform* node = FindNode(from, path);
    if (!node) return nullptr;
    // An existing button is reused, so binding a node again does not stack a second component on
    // it.
    ButtonEffect* button = node->gameObject()->GetComponent<ButtonEffect>();
    if (!button) button = node->gameObject()->AddComponent<ButtonEffect>();
    button->AddListener(std::move(action), showEffect);
    return button;
}

void SetActive(eng::Transform* from, std::string_view path, bool active) {
    if (eng::Transform* node = FindNode(from, path)) node->gameObject()->SetActive(active);
}

void PlaceOnWheel(eng::Transform* slotTransform, int slot, float radius, float turn) {
    if (!slotTransform) return;
    // Slot 1 gives 300 degrees, whose sine is -0.866 and cosine 0.5, so it lands at (0.866, 0.5)
    // times the radius.
    const float a = 360.0f - 60.0f * static_cast<float>(slot);
    const float rad = a * 3.14159265f / 180.0f;
    slotTransform->SetLocalPosition({-radius * std::sin(rad), radius * std::cos(rad), 0});
    slotTransform->SetLocalEulerAngles({0, 0, a + turn});
}

void SetSprite(eng::Image* image, std::string_view atlas, std::string_view name, bool nativeSize) {
    if (!image) return;
    const eng::SpriteAtlas* sheet = eng::Resources::Load<eng::SpriteAtlas>("SpriteAtlases/" + std::string(atlas));
    std::shared_ptr<eng::Sprite> sprite = sheet ? sheet->GetSprite(std::string(name)) : nullptr;
    if (!sprite) return;  // the atlas said which one is missing
    if (image->sprite != sprite) image->sprite = std::move(sprite);
    // Runs even if the sprite was already set, which undoes a size changed in between.
    if (nativeSize) image->SetNativeSize();
}

}  // namespace lobbyui

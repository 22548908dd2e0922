/*
 * Reports a child that a lookup could not find, and fetches a button's ButtonEffect, adding it
 * when needed.
 */
#include "game/screens/FindChild.h"

#include "engine/util/Log.h"
#include "engine/util/TypeName.h"
#include "game/ui/ButtonEffect.h"

namespace screens_detail {
void ReportMissingChild(const eng::Transform* root, std::string_view path, const std::type_info& type) {
    BB_LOG_ERROR("'{}': the layout has no child '{}' with a {}", root ? root->name() : std::string("?"), path,
                 eng::SimpleTypeName(type));
}
}  // namespace screens_detail

ButtonEffect* FindButton(const eng::Transform* root, std::string_view path) {
    eng::GameObject* go = FindChild<eng::GameObject>(root, path);
    if (!go) return nullptr;
    // Looking first means that a second call for the same path does not stack another
    // ButtonEffect.
    auto* button = go->GetComponent<ButtonEffect>();
    return button ? button : go->AddComponent<ButtonEffect>();
}

/*
 * Finds screens by name among the root's children, or copies them from their templates.
 * FindOrCreate uses Current unchecked, so the public calls test it before they get here.
 */
#include "game/ui/UIManager.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

eng::GameObject* UIManager::FindOrCreate(const std::string& name) {
    eng::Transform* root = Current->transform();
    for (eng::Transform* child : root->children()) {
        eng::GameObject* go = child->gameObject();
        // A screen queued for destruction is still among the children; reusing it would show a
        // panel about to vanish, so a new copy is made.
        if (go->name() == name && !go->IsDestroyQueued()) {
            go->SetActive(true);
            return go;
        }
    }
    const eng::Prefab* prefab = eng::Resources::Load<eng::Prefab>("Prefabs/UI/" + name);
    eng::GameObject* go = prefab ? eng::Instantiate(prefab, root) : nullptr;
    if (!go) {
        BB_LOG_ERROR("CreateUI failed: {}", name);
        return nullptr;
    }
    go->SetName(name);
    go->SetActive(true);
    if (go->transform()->parent() != root) go->transform()->SetParent(root, false);
    // fill the root exactly as the template's anchors say
    eng::RectTransform* rt = eng::RectTransform::Require(go);
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalRotation(eng::Quaternion(1, 0, 0, 0));
    rt->SetLocalPosition({0, 0, 0});
    // With anchors stretched over the root, a zero size delta means exactly the root's size.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return go;
}

UIPanelBehaviour* UIManager::GetPanel(const std::string& name) {
    eng::GameObject* go = FindOrCreate(name);
    return go ? UIPanelBehaviour::Require(go, name) : nullptr;
}

void UIManager::ClosePanel(const std::string& name) {
    if (!Current) return;
    // Does not stop at the first match, so several children of that name are all hidden.
    for (eng::Transform* child : Current->transform()->children())
        if (child->gameObject()->name() == name) child->gameObject()->SetActive(false);
}

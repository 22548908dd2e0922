#include "game/ui/UIManager.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

eng::GameObject* UIManager::FindOrCreate(const std::string& name) {
    eng::Transform* root = Current->transform();
    for (eng::Transform* child : root->children()) {
        eng::GameObject* go = child->gameObject();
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
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return go;
}

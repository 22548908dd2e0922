#include "game/pool/PrefabFactory.h"

namespace {
// "Prefabs/Effects/Bleed" -> "Bleed": a copy carries its template's own name
std::string TemplateName(const eng::Prefab* p, const std::string& fallback) {
    if (!p) return fallback;
    auto slash = p->path.find_last_of('/');
    return slash == std::string::npos ? p->path : p->path.substr(slash + 1);
}
}  // namespace

PrefabFactory::PrefabFactory(const eng::Prefab* prefab, eng::Transform* parent, std::string fallbackName)
    : prefab(prefab), parent(parent), name_(TemplateName(prefab, fallbackName)) {}

PooledObject PrefabFactory::CreateObject(bool doActive) {
    eng::Transform* p = parent.get();
    eng::GameObject* go = prefab ? eng::Instantiate(prefab, p) : nullptr;
    // a broken template still gives an object, so the game carries on (the template's fault was logged)
    if (!go) go = eng::GameObject::Create(name_, p);
    go->SetName(name_);
    if (go->transform()->parent() != p) go->transform()->SetParent(p, false);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->SetActive(doActive);
    return go;
}

void PrefabFactory::DestroyObject(const PooledObject& t) {
    if (t) eng::Destroy(t.get());
}

void PrefabFactory::ActivateObject(const PooledObject& t) {
    if (t) t->SetActive(true);
}

void PrefabFactory::UnActivateObject(const PooledObject& t) {
    if (t) t->SetActive(false);
}

/*
 * Finds parts of a screen's layout by path and changes them without making the caller check for
 * null. Node does the lookup and logs a failure; Child builds on it, and the Attach and Part
 * templates in the header build on Child, so one missing node gives one log line and a null that
 * the setters here ignore.
 */
#include "game/screens/ScreenParts.h"

#include <cstdio>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/TypeName.h"
#include "game/data/GlobalConfig.h"
#include "game/ui/ButtonEffect.h"

namespace screens {

namespace {
// For log lines only. Both callers have a non-null t by then, which the fallback to name() relies
// on.
std::string WhereIs(const eng::Transform* t) {
    const eng::RectTransform* rt = eng::RectTransform::Of(const_cast<eng::Transform*>(t));
    return rt ? rt->HierarchyPath() : t->name();
}
}  // namespace

eng::Transform* Node(const eng::Transform* t, std::string_view path) {
    if (!t) return nullptr;
    if (eng::Transform* c = t->Find(path)) return c;
    BB_LOG_ERROR("{}: no child \"{}\" in the layout", WhereIs(t), path);
    return nullptr;
}

eng::GameObject* Child(const eng::Transform* t, std::string_view path) {
    eng::Transform* node = Node(t, path);
    return node ? node->gameObject() : nullptr;
}

void detail::ReportMissingComponent(const eng::Transform* t, std::string_view path, const std::type_info& type) {
    BB_LOG_ERROR("{}: the layout's \"{}\" has no {}", WhereIs(t), path, eng::SimpleTypeName(type));
}

// Null only when t or the node is missing, since Attach adds the ButtonEffect to a plain node;
// action is then dropped.
ButtonEffect* Bind(const eng::Transform* t, std::string_view path, std::function<void()> action, bool showEffect) {
    ButtonEffect* button = Attach<ButtonEffect>(t, path);
    if (button) button->AddListener(std::move(action), showEffect);
    return button;
}

void SetShown(const eng::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
void SetShown(const eng::Transform* t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}
void SetShown(const eng::Transform* t, std::string_view path, bool shown) {
    if (eng::GameObject* g = Child(t, path)) g->SetActive(shown);
}

void SetLanguageText(eng::Text* text, int id) {
    if (text) text->SetText(GlobalConfig::GetLanguageText(id));
}

void PlayParticles(eng::GameObject* effect, std::initializer_list<const char*> children) {
    if (!effect) return;
    if (auto* ps = effect->GetComponent<eng::ParticleSystem>()) ps->Play(false);
    for (const char* child : children)
        if (eng::Transform* c = effect->transform()->Find(child))
            if (auto* ps = c->gameObject()->GetComponent<eng::ParticleSystem>()) ps->Play(false);
}

// Rounds to two decimals, then strips zeros and a bare point: 10 gives "10.00", then "10." and
// "10". The point ends the loop, so the zero of 10 itself stays.
std::string Number(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string s = buf;
    // "3.50" -> "3.5", "5.00" -> "5"
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // -0.001 prints as "-0.00" and is stripped to "-0".
    return s == "-0" ? "0" : s;
}

}  // namespace screens

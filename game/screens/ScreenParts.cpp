#include "game/screens/ScreenParts.h"

#include <cstdio>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/data/GlobalConfig.h"

namespace screens {

eng::GameObject* Child(const eng::Transform* t, std::string_view path) {
    if (!t) return nullptr;
    if (eng::Transform* c = t->Find(path)) return c->gameObject();
    const eng::RectTransform* rt = eng::RectTransform::Of(const_cast<eng::Transform*>(t));
    BB_LOG_ERROR("{}: no child \"{}\" in the layout", rt ? rt->HierarchyPath() : t->name(), path);
    return nullptr;
}

void SetShown(const eng::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
void SetShown(const eng::Transform* t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}

void SetSprite(eng::Image* image, const std::string& atlas, const std::string& name, bool nativeSize) {
    if (!image) return;
    const eng::SpriteAtlas* a = eng::Resources::Load<eng::SpriteAtlas>("SpriteAtlases/" + atlas);
    if (!a) {
        BB_LOG_ERROR("no sprite atlas \"SpriteAtlases/{}\" for \"{}\"", atlas, name);
        return;
    }
    std::shared_ptr<eng::Sprite> sprite = a->GetSprite(name);
    if (!sprite) return;
    image->sprite = std::move(sprite);
    if (nativeSize) image->SetNativeSize();
}

void SetLanguageText(eng::Text* text, int id) {
    if (text) text->SetText(GlobalConfig::GetLanguageText(id));
}

std::string Number(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string s = buf;
    // "3.50" -> "3.5", "5.00" -> "5"
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace screens

/*
 * Finds sprites in a kept set of atlases, switches material blending, plays the reward effects and
 * makes random draws. InitSpritePacker or AddSpritePacker must fill spriteAtlases before the
 * SetSprite overloads that take an atlas name can find anything. A failed lookup is logged and
 * leaves the image or renderer as it was. Reset empties the map, after which the atlases have to
 * be added again.
 */
#include "game/data/Global.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"

namespace {
// Initialising this constant registers Reset with the engine, so no caller has to do it by hand.
const bool registered = eng::Statics::AddReset(&Global::Reset);

std::shared_ptr<eng::Sprite> FindSprite(const eng::SpriteAtlas* atlas, const std::string& atlasName,
                                        const std::string& name) {
    if (!atlas) {
        BB_LOG_ERROR("no sprite atlas '{}' (sprite '{}')", atlasName, name);
        return nullptr;
    }
    std::shared_ptr<eng::Sprite> sprite = atlas->GetSprite(name);
    if (!sprite) BB_LOG_ERROR("sprite atlas '{}' has no sprite '{}'", atlasName, name);
    return sprite;
}

// Uses find because operator[] would insert an empty entry for an unknown name. The map keeps
// ownership, so don't hold the returned pointer across Reset.
const eng::SpriteAtlas* Kept(const std::string& atlas) {
    auto it = Global::spriteAtlases.find(atlas);
    return it == Global::spriteAtlases.end() ? nullptr : it->second.get();
}

// The object's own system and the child's are started separately, and either may be absent. The
// effect itself must not be null.
void PlayWithChild(eng::GameObject* effect, const char* child) {
    if (auto* ps = effect->GetComponent<eng::ParticleSystem>()) ps->Play(false);
    if (eng::Transform* c = effect->transform()->Find(child))
        if (auto* ps = c->gameObject()->GetComponent<eng::ParticleSystem>()) ps->Play(false);
}
}  // namespace

void Global::Reset() {
    (void)registered;
    spriteAtlases.clear();
}

// An atlas that fails to load is logged and skipped, and the rest are still added.
void Global::InitSpritePacker() {
    for (const char* atlas : {"Main", "Skill", "Item", "Scene", "Weapon", "Barbecue", "Forge", "Buff", "Skin", "Settlement"})
        AddSpritePacker(atlas);
}

void Global::AddSpritePacker(const std::string& atlas) {
    eng::SpriteAtlas* loaded = eng::Resources::Load<eng::SpriteAtlas>("SpriteAtlases/" + atlas);
    if (!loaded) {
        BB_LOG_ERROR("no sprite atlas 'SpriteAtlases/{}'", atlas);
        return;
    }
    // Makes the map a co-owner of the atlas. This relies on a shared_ptr already owning the loaded
    // object, as shared_from_this throws otherwise. Adding the same name again replaces the entry.
    spriteAtlases[atlas] = loaded->shared_from_this();
}

void Global::SetSprite(eng::Image* image, const std::string& atlas, const std::string& name, bool nativeSize) {
    SetSprite(image, Kept(atlas), name, nativeSize);
}

// The last argument picks the overload: 0.5f scales, true asks for the native size. A plain 0.5 or
// 1 converts equally well to float and bool, which makes the call ambiguous.
void Global::SetSprite(eng::Image* image, const std::string& atlas, const std::string& name, float size) {
    if (!image) return;
    std::shared_ptr<eng::Sprite> sprite = FindSprite(Kept(atlas), atlas, name);
    if (!sprite) return;
    image->sprite = sprite;
    // Restores the sprite's own size before scaling, so repeated calls don't compound. At 0.5 a
    // 200 by 100 sprite ends at 100 by 50 each time; without this step a second call would give 50
    // by 25.
    image->SetNativeSize();
    if (auto* rt = eng::RectTransform::Of(image)) rt->SetSizeDelta(rt->sizeDelta() * size);
}

void Global::SetSprite(eng::Image* image, const eng::SpriteAtlas* spriteAtlas, const std::string& name, bool nativeSize) {
    if (!image) return;
    std::shared_ptr<eng::Sprite> sprite = FindSprite(spriteAtlas, spriteAtlas ? spriteAtlas->name : "", name);
    if (!sprite) return;
    image->sprite = sprite;
    if (nativeSize) image->SetNativeSize();
}

void Global::SetSprite(eng::SpriteRenderer* spriteRenderer, const std::string& atlas, const std::string& name) {
    if (!spriteRenderer) return;
    if (std::shared_ptr<eng::Sprite> sprite = FindSprite(Kept(atlas), atlas, name)) spriteRenderer->SetSprite(sprite);
}

void Global::SetMaterialRenderingMode(eng::Material* material, Define::RenderingMode renderingMode) {
    if (!material) return;
    struct Mode {
        int src, dst, zWrite;
        bool alphaTest, alphaBlend, alphaPremultiply;
        int queue;
    };
    // blend factors by the usual numbering: 0 zero, 1 one, 5 source alpha, 10 one minus source alpha
    static constexpr Mode modes[] = {
        {1, 0, 1, false, false, false, -1},     // Opaque
        {1, 0, 1, true, false, false, 2450},    // Cutout
        {5, 10, 0, false, true, false, 3000},   // Fade
        {1, 10, 0, false, false, true, 3000},   // Transparent
    };
    const int index = static_cast<int>(renderingMode);
    // An enum class can still hold a value cast from any int, so the index is checked before it
    // reaches the table.
    if (index < 0 || index > 3) return;
    const Mode& m = modes[index];
    // The factors weigh the new colour against the one already drawn. In the Fade row, 5 and 10 at
    // alpha 0.25 give a quarter of the new colour and three quarters of the old.
    material->SetInt("_SrcBlend", m.src);
    material->SetInt("_DstBlend", m.dst);
    material->SetInt("_ZWrite", m.zWrite);
    // Each keyword is switched on or off explicitly, so one left from an earlier mode is cleared,
    // such as _ALPHABLEND_ON when going from Fade to Opaque.
    auto keyword = [&](const char* k, bool on) { on ? material->EnableKeyword(k) : material->DisableKeyword(k); };
    keyword("_ALPHATEST_ON", m.alphaTest);
    keyword("_ALPHABLEND_ON", m.alphaBlend);
    keyword("_ALPHAPREMULTIPLY_ON", m.alphaPremultiply);
    material->SetRenderQueue(m.queue);
}

void Global::PlayRewardsEffect(const eng::Vector3& position) {
    BasePlayer* hero = PlayerSystem::GetPlayer();
    const eng::Vector3 at = hero ? hero->transform()->position() : eng::Vector3{0, 0, 0};
    eng::GameObject* collect = eng::InstantiatePath("Prefabs/Effects/Collect");
    // Stays null if the prefab, its Collect child or the collider is absent. The scattering still
    // plays, and SetCollider then receives null.
    eng::Component* collector = nullptr;
    if (collect) {
        collect->SetName("Collect");
        collect->transform()->SetPosition(at);
        if (eng::Transform* c = collect->transform()->Find("Collect")) collector = c->gameObject()->GetComponent<eng::Collider>();
    }
    for (auto [path, child] : {std::pair{"Prefabs/Effects/GoldScattering", "Gold"},
                               std::pair{"Prefabs/Effects/DiamondScattering", "Diamond"}}) {
        eng::GameObject* effect = eng::InstantiatePath(path);
        if (!effect) continue;
        // Only x and z come from the caller; the height is fixed and position.y is ignored.
        effect->transform()->SetPosition({position.x, 4.73f, position.z});
        PlayWithChild(effect, child);
        if (eng::Transform* c = effect->transform()->Find("Collect"))
            if (auto* ps = c->gameObject()->GetComponent<eng::ParticleSystem>()) {
                // Set before Play so the collider is in place when the system starts.
                ps->trigger.SetCollider(0, collector);
                ps->Play(false);
            }
    }
}

std::vector<int> Global::RandomMums(const std::vector<const DailyMissionReference*>& dailyMissions, int count) {
    std::vector<int> candidates;
    candidates.reserve(dailyMissions.size());
    for (const auto* m : dailyMissions)
        if (m) candidates.push_back(m->ID);
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) {
        // The first candidate stays out of the draw, so at least two must be left.
        if (candidates.size() < 2) {
            BB_LOG_ERROR("DailyMissionReference: {} missions cannot give {} daily missions (the first row is never drawn)",
                         dailyMissions.size(), count);
            break;
        }
        // The upper bound has to be exclusive, since the index goes straight into candidates. With
        // IDs 10, 20, 30 the range is 1 to 2; if 20 is drawn and erased, the next draw can only
        // give 30. Three candidates therefore yield at most two missions, without repeats.
        int index = eng::Random::Range(1, static_cast<int>(candidates.size()));
        drawn.push_back(candidates[static_cast<size_t>(index)]);
        candidates.erase(candidates.begin() + index);
    }
    return drawn;
}

std::vector<int> Global::GetNoRepeatRandNumber(int len, int allLen) {
    if (len > allLen) {
        BB_LOG_WARN("GetNoRepeatRandNumber: {} distinct numbers asked of 1 to {}; giving {}", len, allLen,
                    std::max(allLen, 0));
        // Without this cap the loop below would never end, as it would wait for more distinct
        // values than exist.
        len = allLen;
    }
    std::vector<int> result;
    if (len <= 0) return result;
    result.reserve(static_cast<size_t>(len));
    while (static_cast<int>(result.size()) < len) {
        // Shifts the draw to start at 1: for allLen 5, 0 to 4 becomes 1 to 5.
        const int n = eng::Random::Range(0, allLen) + 1;
        // A repeated number is dropped and drawn again, so the result keeps draw order, unsorted.
        // Retries grow as len nears allLen: the last of 5 numbers takes five draws on average.
        if (std::find(result.begin(), result.end(), n) == result.end()) result.push_back(n);
    }
    return result;
}

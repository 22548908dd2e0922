// The generated art: every asset the game looks up by name exists and holds what the game looks
// up inside it; every data file loads cleanly; broken data is reported with its file and path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/AssetList.h"
#include "content/Atlases.h"
#include "content/Content.h"
#include "content/Meshes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "platform/headless/TestProcess.h"

using namespace eng;
namespace A = content::assets;
namespace fs = std::filesystem;

namespace {

class Content : public ::testing::Test {
protected:
    // proc is a member, so it is built before this body runs and the test process is already up
    // when the content is registered.
    Content() { content::RegisterContent(); }
    TestProcess proc;
};

/// Error and warning lines logged since the last ClearRecent, leaving out the ones that only say a
/// game component type is unknown (the game registers those; content tests run without it).
std::vector<std::string> Faults() {
    std::vector<std::string> out;
    for (const auto& line : Log::Recent()) {
        if (line.find("[error]") == std::string::npos && line.find("[warning]") == std::string::npos) continue;
        bool gameType = false;
        // The type name is matched with both quotes around it, so a game type does not excuse a
        // longer name that merely begins with it.
        for (const auto& t : A::GameComponentTypes())
            if (line.find("unknown component '" + t + "'") != std::string::npos) gameType = true;
        if (!gameType) out.push_back(line);
    }
    return out;
}

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "\n  " + x;
    return s;
}

// Null means the prefab did not load, so a test can report the missing path instead of following a
// null pointer.
GameObject* Build(const std::string& path) {
    const Prefab* p = Resources::Load<Prefab>(path);
    return p ? Instantiate(p) : nullptr;
}

// An empty path names the root itself, which is how the asset tables say that a component sits on
// the top object.
Transform* Child(GameObject* root, const std::string& path) {
    return path.empty() ? root->transform() : root->transform()->Find(path);
}

}  // namespace

TEST_F(Content, EveryModelHasTheChildrenRenderersAndAnimatorTheGameLooksUp) {
    // The table gives what to look for, one row a model. A missing object that later lines use
    // ends the test with ASSERT, while an independent lookup is an EXPECT, so one run lists as
    // many gaps as it can.
    for (const A::Model& m : A::Models()) {
        SCOPED_TRACE(m.path);
        GameObject* go = Build(m.path);
        ASSERT_NE(go, nullptr) << "missing model " << m.path;
        for (const auto& c : m.children) EXPECT_NE(Child(go, c), nullptr) << m.path << ": no child " << c;
        for (const auto& c : m.skinned) {
            Transform* t = Child(go, c);
            ASSERT_NE(t, nullptr) << m.path << ": no child " << c;
            EXPECT_NE(t->gameObject()->GetComponent<SkinnedMeshRenderer>(), nullptr)
                << m.path << ": " << c << " has no SkinnedMeshRenderer";
        }
        for (const auto& c : m.meshes) {
            Transform* t = Child(go, c);
            ASSERT_NE(t, nullptr) << m.path << ": no child " << c;
            auto* r = t->gameObject()->GetComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr) << m.path << ": " << (c.empty() ? "the root" : c) << " has no MeshRenderer";
            EXPECT_NE(r->mesh(), nullptr) << m.path << ": " << c << " draws no mesh";
        }
        if (m.sphereCollider) {
            auto* sc = go->GetComponent<SphereCollider>();
            ASSERT_NE(sc, nullptr) << m.path << ": no SphereCollider on the root";
            EXPECT_GT(sc->radius, 0.0f) << m.path;
        }
        if (m.layer >= 0) EXPECT_EQ(go->layer(), m.layer) << m.path;
        // A dash marks a model without an animator; other values are paths for Child, where an
        // empty one is the root.
        if (m.animatorAt != "-") {
            Transform* at = Child(go, m.animatorAt);
            ASSERT_NE(at, nullptr) << m.path << ": no child " << m.animatorAt;
            auto* an = at->gameObject()->GetComponent<Animator>();
            ASSERT_NE(an, nullptr) << m.path << ": no Animator on '" << m.animatorAt << "'";
            EXPECT_EQ(an->controllerPath(), m.controller) << m.path;
            EXPECT_NE(an->runtimeAnimatorController(), nullptr) << m.path << ": controller " << m.controller;
        }
    }
}

TEST_F(Content, SwordsCarryATrailAndABodyAndBodiesHaveCollidersWhereTheGameHits) {
    for (int g = 0; g <= 4; ++g) {
        std::string path = "Prefabs/Models/Sword" + std::to_string(g);
        GameObject* go = Build(path);
        ASSERT_NE(go, nullptr) << path;
        Transform* trail = go->transform()->Find("WeaponTrail");
        ASSERT_NE(trail, nullptr) << path;
        EXPECT_NE(trail->gameObject()->GetComponent<TrailRenderer>(), nullptr) << path << ": WeaponTrail has no trail";
        EXPECT_NE(go->GetComponent<Rigidbody>(), nullptr) << path << ": no rigid body";
        EXPECT_NE(go->GetComponent<Collider>(), nullptr) << path << ": no collider";
        // grade 0 is held at scale 2, the others at 0.03: both end up about a metre long in the hand
        float tip = trail->Find("EndPoint")->localPosition().z + trail->localPosition().z;
        float inHand = tip * (g == 0 ? 2.0f : 0.03f);
        EXPECT_GT(inHand, 0.8f) << path;
        EXPECT_LT(inHand, 1.6f) << path;
    }
    for (const char* path : {"Prefabs/Effects/BowArrow", "Prefabs/Effects/Snowball"}) {
        GameObject* go = Build(path);
        ASSERT_NE(go, nullptr) << path;
        EXPECT_NE(go->GetComponent<Rigidbody>(), nullptr) << path;
        EXPECT_NE(go->GetComponent<Collider>(), nullptr) << path;
    }
    GameObject* gold = Build("Prefabs/Effects/GoldPile");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->layer(), 17);  // a tap's ray must find it on the gold layer
    EXPECT_NE(gold->GetComponent<Collider>(), nullptr);
    GameObject* collect = Build("Prefabs/Effects/Collect");
    ASSERT_NE(collect, nullptr);
    EXPECT_NE(collect->transform()->Find("Collect")->gameObject()->GetComponent<Collider>(), nullptr);
}

TEST_F(Content, EveryControllerAnswersItsTriggersAndHoldsTheClipsTheGameNames) {
    for (const A::Controller& c : A::Controllers()) {
        SCOPED_TRACE(c.path);
        auto* ctl = Resources::Load<AnimatorController>(c.path);
        ASSERT_NE(ctl, nullptr) << "missing controller " << c.path;
        // The checks below read the clip list and the states' clip pointers, so linking has to
        // come first.
        ctl->EnsureLinked();
        for (const auto& t : c.triggers) {
            int ti = ctl->FindTrigger(t);
            EXPECT_GE(ti, 0) << c.path << ": no trigger " << t;
            bool leads = false;
            // Declaring a trigger is not enough: some transition must use it and point at a state,
            // which is a toState of 0 or more.
            for (const auto& tr : ctl->transitions) leads |= tr.trigger == t && tr.toState >= 0;
            EXPECT_TRUE(leads) << c.path << ": trigger " << t << " leads nowhere";
        }
        for (const auto& name : c.clips) {
            // The search tests the pointer before the name, so a null entry in the list is passed
            // over.
            auto it = std::find_if(ctl->clips().begin(), ctl->clips().end(),
                                   [&](const AnimationClip* x) { return x && x->name == name; });
            ASSERT_NE(it, ctl->clips().end()) << c.path << ": no clip " << name;
            EXPECT_GT((*it)->length, 0.0f) << c.path << ": clip " << name << " has no length";
        }
        for (const auto& s : ctl->states) EXPECT_NE(s.clip, nullptr) << c.path << ": state " << s.name << " plays nothing";
    }
}

TEST_F(Content, TheHeroPlaysEachAttackColumnFasterAndLoopsItsAttacks) {
    auto* ctl = Resources::Load<AnimatorController>("AnimatorControllers/PlayerAnimatorController");
    ASSERT_NE(ctl, nullptr);
    ctl->EnsureLinked();
    auto speed = [&](const std::string& s) { return ctl->states[static_cast<size_t>(ctl->FindState(s))].speed; };
    for (const std::string base : {"BowAttack", "SwordAttack"}) {
        // Bow states carry the column alone and sword states add a 1: column 2 is BowAttack2 or
        // SwordAttack21.
        auto name = [&](int col) { return base == "BowAttack" ? base + std::to_string(col) : base + std::to_string(col) + "1"; };
        EXPECT_LT(speed(name(1)), speed(name(2))) << base;
        EXPECT_LT(speed(name(2)), speed(name(3))) << base;
        for (int col = 1; col <= 3; ++col)
            EXPECT_TRUE(ctl->states[static_cast<size_t>(ctl->FindState(name(col)))].Loops()) << name(col);
    }
}

TEST_F(Content, EveryStateOfEveryModelAnimatesOnlyNodesThatExist) {
    // a trigger per state, a few frames each: a clip track that names a missing node is logged
    for (const A::Model& m : A::Models()) {
        if (m.animatorAt == "-") continue;
        SCOPED_TRACE(m.path);
        // Cleared before the model is built, so faults from building it count and those of the
        // model before do not.
        Log::ClearRecent();
        GameObject* go = Build(m.path);
        ASSERT_NE(go, nullptr);
        auto* an = Child(go, m.animatorAt)->gameObject()->GetComponent<Animator>();
        ASSERT_NE(an, nullptr);
        for (const auto& t : an->runtimeAnimatorController()->triggers) {
            // Triggers are fired one after another on the same animator, with 8 steps of 0.05, or
            // 0.4 seconds, in between, so a state has time to start and move its nodes before the
            // next trigger.
            an->SetTrigger(t);
            for (int i = 0; i < 8; ++i) an->Step(0.05f);
        }
        auto f = Faults();
        // events the game attaches are not there yet; anything else is a fault
        f.erase(std::remove_if(f.begin(), f.end(), [](const std::string& l) { return l.find("has no receiver") != std::string::npos; }),
                f.end());
        EXPECT_TRUE(f.empty()) << m.path << Join(f);
        Destroy(go);
        proc.StepFrames(1);
    }
}

TEST_F(Content, EveryEffectHasTheChildrenAndParticleSystemsTheGamePlays) {
    for (const A::Effect& e : A::Effects()) {
        SCOPED_TRACE(e.path);
        GameObject* go = Build(e.path);
        ASSERT_NE(go, nullptr) << "missing effect " << e.path;
        for (const auto& c : e.children) EXPECT_NE(Child(go, c), nullptr) << e.path << ": no child " << c;
        for (const auto& c : e.particles) {
            Transform* t = Child(go, c);
            ASSERT_NE(t, nullptr) << e.path << ": no child " << c;
            EXPECT_NE(t->gameObject()->GetComponent<ParticleSystem>(), nullptr)
                << e.path << ": " << (c.empty() ? "the root" : c) << " has no particle system";
        }
    }
    // the timed effects play the systems of every direct child
    for (const char* path : {"Prefabs/Effects/FireExplosion", "Prefabs/Effects/RefreshMonster"}) {
        GameObject* go = Build(path);
        for (Transform* ch : go->transform()->children())
            EXPECT_NE(ch->gameObject()->GetComponent<ParticleSystem>(), nullptr) << path << ": " << ch->gameObject()->name();
    }
    // the charge strip fills through its material's "_Fill"
    GameObject* strike = Build("Prefabs/Effects/Strike");
    auto* r = strike->transform()->Find("Strike")->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sharedMaterial(), nullptr);
    // The property and the shader are checked apart, since a material may carry a value that its
    // shader does not read.
    EXPECT_TRUE(r->sharedMaterial()->HasProperty("_Fill"));
    EXPECT_EQ(r->sharedMaterial()->shader, Shaders::Fill);
}

TEST_F(Content, ThereIsAPoolTemplateForEachOfTheThirtyPools) {
    // The count is exact, so adding or dropping a pool in the list means changing this number as
    // well.
    ASSERT_EQ(A::Pools().size(), 30u);
    for (const auto& name : A::Pools()) {
        std::string path = "Prefabs/ObjectPools/" + name;
        const Prefab* p = Resources::Load<Prefab>(path);
        ASSERT_NE(p, nullptr) << "missing pool template " << path;
        // The template is read as JSON instead of being built: its pool component belongs to the
        // game, which does not register its types in these tests.
        const Json& root = p->root;
        EXPECT_EQ(root.value("name", ""), name) << path;
        const Json* pool = nullptr;
        ASSERT_TRUE(root.contains("components")) << path;
        for (const Json& c : root["components"])
            if (c.value("type", "") == "U3DAutoRestoreObjectPool") pool = &c;
        ASSERT_NE(pool, nullptr) << path << ": no U3DAutoRestoreObjectPool";
        std::string copies = pool->value("prefab", "");
        EXPECT_NE(Resources::Load<Prefab>(copies), nullptr) << path << ": its template '" << copies << "' is missing";
        EXPECT_TRUE(pool->contains("parent") && (*pool)["parent"].is_string()) << path;
        // The fallbacks are chosen to fail: a missing maxCount reads as 0 and breaks the > 0
        // check, a missing initCount reads as -1 and breaks the >= 0 check. An initCount written
        // as 0 passes.
        int maxCount = pool->value("maxCount", 0), initCount = pool->value("initCount", -1);
        EXPECT_GT(maxCount, 0) << path;
        EXPECT_GE(initCount, 0) << path;
        EXPECT_LE(initCount, maxCount) << path;
    }
}

TEST_F(Content, EveryAtlasHoldsEverySpriteTheGameNamesDrawnAtItsNativeSize) {
    for (const A::Atlas& a : A::Atlases()) {
        SCOPED_TRACE(a.name);
        const SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("SpriteAtlases/" + a.name);
        ASSERT_NE(atlas, nullptr) << "missing atlas " << a.name;
        for (const auto& s : a.sprites) {
            ASSERT_TRUE(atlas->Contains(s)) << "atlas " << a.name << ": no sprite " << s;
            auto sp = atlas->GetSprite(s);
            ASSERT_NE(sp->texture, nullptr);
            EXPECT_GE(sp->size().x, 16.0f) << a.name << ":" << s;
            // something is drawn in the middle of the sprite's rectangle
            int opaque = 0;
            // Looks at every fourth pixel in both directions over the whole rectangle. A 16 by 16
            // sprite gives 4 x 4 = 16 samples, and at least 4 of them must be more than half
            // opaque.
            for (int y = 0; y < static_cast<int>(sp->rect.height); y += 4)
                for (int x = 0; x < static_cast<int>(sp->rect.width); x += 4)
                    if (sp->texture->GetPixel(static_cast<int>(sp->rect.x) + x, static_cast<int>(sp->rect.y) + y).a > 0.5f)
                        ++opaque;
            EXPECT_GT(opaque, 3) << a.name << ":" << s << " is empty";
        }
    }
    // the HUD steps through the flame frames "0" upwards until the atlas's count
    const SpriteAtlas* fire = Resources::Load<SpriteAtlas>("SpriteAtlases/Fire");
    // The names must run from 0 to the count less one with no gap: five frames need exactly 0, 1,
    // 2, 3 and 4.
    for (int i = 0; i < fire->spriteCount(); ++i) EXPECT_TRUE(fire->Contains(std::to_string(i))) << i;
}

TEST_F(Content, ASpriteSheetGrowsAsItsPicturesAreAskedForAndKeepsWhatItHolds) {
    auto atlas = content::BuildAtlas("Main");  // a fresh one, not the process's shared copy
    ASSERT_NE(atlas, nullptr);
    const std::vector<std::string> names = atlas->Names();
    ASSERT_GT(names.size(), 10u);
    auto first = atlas->GetSprite(names.front());
    // Kept as a plain pointer to compare later: the sheet has to grow inside the same texture
    // object, because sprites handed out earlier point to it.
    const Texture* sheet = first->texture.get();
    const int shown = sheet->height();
    EXPECT_LE(shown, 256) << "one picture needs one shelf, not the whole set";
    // Copies the pixels out, so the comparison later is against the picture as it was and not
    // against the live texture.
    auto pixelsOf = [&](const Sprite& sp) {
        std::vector<Color> out;
        for (int y = 0; y < static_cast<int>(sp.rect.height); ++y)
            for (int x = 0; x < static_cast<int>(sp.rect.width); ++x)
                out.push_back(sheet->GetPixel(static_cast<int>(sp.rect.x) + x, static_cast<int>(sp.rect.y) + y));
        return out;
    };
    const std::vector<Color> before = pixelsOf(*first);
    // A copy as well, since first may be the very sprite object whose rectangle the growth could
    // alter.
    const Rect firstRect = first->rect;
    std::vector<Rect> rects;
    for (const std::string& n : names) {
        // Asking for a sprite is what makes room for it. Every name is asked for in turn, the
        // first one again, and each rectangle must lie inside the sheet at its size of that
        // moment.
        auto sp = atlas->GetSprite(n);
        ASSERT_EQ(sp->texture.get(), sheet) << n;
        EXPECT_GE(sp->rect.x, 0.0f) << n;
        EXPECT_GE(sp->rect.y, 0.0f) << n;
        EXPECT_LE(sp->rect.x + sp->rect.width, static_cast<float>(sheet->width())) << n;
        EXPECT_LE(sp->rect.y + sp->rect.height, static_cast<float>(sheet->height())) << n;
        rects.push_back(sp->rect);
    }
    EXPECT_GT(sheet->height(), shown);
    EXPECT_EQ(first->rect.x, firstRect.x);
    EXPECT_EQ(first->rect.y, firstRect.y);
    EXPECT_TRUE(pixelsOf(*first) == before) << "the first picture changed as the sheet grew";
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const Rect &a = rects[i], &b = rects[j];
            // Two rectangles are apart if one ends at or before the other begins on either axis.
            // Touching is fine: one from x 0 with width 10 and one from x 10 pass. Each pair is
            // tested once, since j starts after i.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
}

TEST_F(Content, NineSliceSpritesOfTheUiKitKeepTheirCorners) {
    const SpriteAtlas* main = Resources::Load<SpriteAtlas>("SpriteAtlases/Main");
    for (const char* s : {"Panel", "ButtonGreen", "ButtonBlue", "Bar", "BarFill"}) {
        auto sp = main->GetSprite(s);
        ASSERT_NE(sp, nullptr) << s;
        EXPECT_TRUE(sp->hasBorder()) << s;
        // The two borders across must leave some width between them; with 20 on each side the
        // sprite has to be wider than 40, or no middle strip is left to stretch.
        EXPECT_LT(sp->border.x + sp->border.z, sp->size().x) << s;
    }
}

TEST_F(Content, EverySoundIsThereAndAudibleAndTheMusicLoopsWithoutAClick) {
    auto all = A::Sounds();
    all.insert(all.end(), A::Music().begin(), A::Music().end());
    for (const auto& name : all) {
        const AudioClip* c = Resources::Load<AudioClip>("Audios/" + name);
        ASSERT_NE(c, nullptr) << "missing sound " << name;
        EXPECT_GT(c->length(), 0.03f) << name;
        EXPECT_LT(c->length(), name == "BarbecueFire" ? 20.0f : 3.0f) << name;
        // The loudest sample of channel 0 decides: at 0.2 or below the sound counts as silent, and
        // over 1 it would be cut off on output.
        float peak = 0;
        for (int64_t i = 0; i < c->samples(); ++i) peak = std::max(peak, std::fabs(c->Sample(i, 0)));
        EXPECT_GT(peak, 0.2f) << name << " is silent";
        EXPECT_LE(peak, 1.0f) << name << " clips";
    }
    const AudioClip* music = Resources::Load<AudioClip>("Audios/BarbecueFire");
    EXPECT_GE(music->length(), 4.0f);
    // Looping jumps from the last sample to the first, and a large step there is heard as a click.
    // From 0.10 to -0.02 is a step of 0.12, which passes.
    float seam = std::fabs(music->Sample(music->samples() - 1, 0) - music->Sample(0, 0));
    EXPECT_LT(seam, 0.15f);
    EXPECT_EQ(Resources::Load<AudioClip>("Audios/NoSuchSound"), nullptr);
}

TEST_F(Content, MonsterTexturesAndRenderTargetsAreThere) {
    for (const auto& path : A::Textures()) {
        const Texture* t = Resources::Load<Texture>(path);
        ASSERT_NE(t, nullptr) << "missing texture " << path;
        EXPECT_GT(t->width(), 0) << path;
        EXPECT_EQ(t->wrapMode, TextureWrapMode::Repeat) << path;
    }
    const Texture* rt = Resources::Load<Texture>("RenderTextures/WeaponCamera");
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(rt->isRenderTarget());
}

TEST_F(Content, GeneratedAssetsComeBackAfterTheCacheIsCleared) {
    const SpriteAtlas* before = Resources::Load<SpriteAtlas>("SpriteAtlases/Buff");
    ASSERT_NE(before, nullptr);
    // Clearing drops the cached copies, so before must not be followed from here on. The loads
    // after it show that the content's registrations outlive the cache, for an atlas, a sound and
    // a mesh.
    Resources::Clear();
    const SpriteAtlas* after = Resources::Load<SpriteAtlas>("SpriteAtlases/Buff");
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->Contains("BuffRecover"));
    EXPECT_NE(Resources::Load<AudioClip>("Audios/Button"), nullptr);
    EXPECT_NE(Resources::Load<Mesh>("Meshes/Weapons/Bow0"), nullptr);
}

TEST_F(Content, EveryDataFileUnderAssetsLoadsWithoutAnErrorLogged) {
    std::string root = Paths::AssetDir();
    int files = 0;
    for (const char* dir : {"Materials", "Meshes", "Animations", "AnimatorControllers", "Prefabs", "Scenes"}) {
        fs::path base = fs::path(root) / dir;
        // A missing folder would make the directory walk throw, so it is reported first.
        ASSERT_TRUE(fs::exists(base)) << base;
        for (const auto& e : fs::recursive_directory_iterator(base)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            // Assets are loaded by their path under the root without the extension:
            // Prefabs/Effects/Strike.json would become Prefabs/Effects/Strike.
            std::string rel = fs::relative(e.path(), root).replace_extension("").string();
            SCOPED_TRACE(rel);
            ++files;
            Log::ClearRecent();
            bool loaded = false;
            std::string d(dir);
            if (d == "Materials") loaded = Resources::Load<Material>(rel) != nullptr;
            else if (d == "Meshes") loaded = Resources::Load<Mesh>(rel) != nullptr;
            else if (d == "Animations") loaded = Resources::Load<AnimationClip>(rel) != nullptr;
            else if (d == "AnimatorControllers") {
                auto* c = Resources::Load<AnimatorController>(rel);
                if (c) c->EnsureLinked();
                loaded = c != nullptr;
            } else if (d == "Prefabs") {
                GameObject* go = Build(rel);
                loaded = go != nullptr;
                if (go) Destroy(go);
            } else {
                std::string name = rel.substr(rel.find('/') + 1);
                SceneManager::LoadScene(name);
                proc.StepFrames(2);
                loaded = SceneManager::ActiveSceneName() == name;
            }
            EXPECT_TRUE(loaded) << rel << " did not load";
            auto f = Faults();
            EXPECT_TRUE(f.empty()) << rel << Join(f);
        }
    }
    // Guards against passing on empty or half-filled folders, where the loops would check next to
    // nothing.
    EXPECT_GT(files, 300);
}

TEST_F(Content, AModelOrClipWithABrokenNodePathIsReportedWithTheFileAndThePath) {
    // Two paths are wrong on purpose: the MaterialLink source on Arm and the second track of the
    // clip. Body, Arm and the first track are valid, so the test can also see that a bad path does
    // not take its neighbours down.
    TextAssets::Register("Prefabs/Test/BrokenModel", R"({"name": "BrokenModel", "children": [
        {"name": "Body", "components": [{"type": "MeshRenderer"}]},
        {"name": "Arm", "components": [{"type": "MeshRenderer"}, {"type": "MaterialLink", "source": "../Nope/Body"}]}],
      "components": [{"type": "Animator", "controller": "AnimatorControllers/Test/Broken"}]})");
    TextAssets::Register("AnimatorControllers/Test/Broken",
                         R"({"states": [{"name": "Wave", "clip": "Animations/Test/BrokenClip"}]})");
    TextAssets::Register("Animations/Test/BrokenClip", R"({"name": "Wave", "length": 1, "tracks": [
        {"path": "Arm", "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]},
        {"path": "Shoulder/Missing", "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}]})");
    Log::ClearRecent();
    GameObject* go = Build("Prefabs/Test/BrokenModel");
    ASSERT_NE(go, nullptr);
    // Three frames at 60 a second turn Arm by 90 * 3 / 60 = 4.5 degrees, as the clip goes from 0
    // to 90 in one second. The check below allows 2 degrees either way, so an arm that stays at 0
    // fails.
    proc.StepFrames(3);
    // Both pieces must be in the same log line, so a message with the file and another with the
    // path do not add up to a pass.
    auto has = [](const std::string& a, const std::string& b) {
        for (const auto& l : Log::Recent())
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Prefabs/Test/BrokenModel", "../Nope/Body")) << Join(Log::Recent());
    EXPECT_TRUE(has("Animations/Test/BrokenClip", "Shoulder/Missing")) << Join(Log::Recent());
    // the rest of the clip still plays
    EXPECT_NEAR(go->transform()->Find("Arm")->localEulerAngles().y, 90.0f * 3 / 60.0f, 2.0f);

    // a broken mesh file names the file and the part
    TextAssets::Register("Meshes/Test/Broken", R"({"parts": [{"shape": "Cube"}, {"shape": "Blob"}]})");
    Log::ClearRecent();
    // One unknown shape makes the whole mesh fail, although the first part is valid. Parts count
    // from 0, so Blob is part 1.
    EXPECT_EQ(Resources::Load<Mesh>("Meshes/Test/Broken"), nullptr);
    EXPECT_TRUE(has("Meshes/Test/Broken", "part 1")) << Join(Log::Recent());
    EXPECT_TRUE(has("Meshes/Test/Broken", "Blob")) << Join(Log::Recent());
}

TEST_F(Content, ModelPartsFollowTheBodysFlashAndFade) {
    GameObject* go = Build("Prefabs/Models/Dragon");
    ASSERT_NE(go, nullptr);
    proc.StepFrames(1);
    auto* body = go->transform()->Find("long")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    auto* head = go->transform()->Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head")
                     ->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(head, nullptr);
    Color rest = head->sharedMaterial()->color();
    // the hit flash turns the body white: the head whitens with it, then both come back
    Color base = body->material()->color();
    body->material()->SetColor(Color::White());
    // The head picks up the body's look during a frame, so each change to the body is followed by
    // one step before the head is read.
    proc.StepFrames(1);
    // White has green 1, so the head's resting green has to be under 0.8 for this rise to be
    // possible.
    EXPECT_GT(head->sharedMaterial()->color().g, rest.g + 0.2f);
    body->material()->SetColor(base);
    proc.StepFrames(1);
    EXPECT_NEAR(head->sharedMaterial()->color().g, rest.g, 0.01f);
    // the death fade: alpha and blend mode follow
    body->material()->SetFloat("_SrcBlend", 5);
    body->material()->SetFloat("_DstBlend", 10);
    // Keeps the resting red, green and blue and lowers alpha alone, so what the head shows next
    // comes from the fade and not from a change of hue.
    body->material()->SetColor({base.r, base.g, base.b, 0.25f});
    proc.StepFrames(1);
    EXPECT_NEAR(head->sharedMaterial()->color().a, 0.25f, 0.01f);
    EXPECT_TRUE(head->sharedMaterial()->blending());
}

TEST_F(Content, BattleAndBarbecueScenesHoldTheObjectsTheGameFinds) {
    for (const char* scene : {"1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(scene);
        SceneManager::LoadScene(scene);
        proc.StepFrames(1);
        ASSERT_EQ(SceneManager::ActiveSceneName(), scene);
        for (const char* path : {"Camera", "Canvas", "Canvas/Joystick", "Canvas/Joystick/Background",
                                 "Canvas/Joystick/Background/Handle", "Canvas/Joystick/Background/Direction", "NameCanvas",
                                 "GameManager"})
            EXPECT_NE(GameObject::Find(std::string("/") + path), nullptr) << "scene " << scene << ": no " << path;
        // the shake moves the main camera inside the follow rig, so the rig itself must not be the camera
        GameObject* rig = GameObject::Find("/Camera");
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->GetComponent<Camera>(), nullptr);
        EXPECT_NE(rig->GetComponentInChildren<Camera>(), nullptr);
        // Compared by pointer: a different main camera elsewhere in the scene would leave the
        // shake moving one that is not the main view.
        EXPECT_EQ(Camera::main(), rig->GetComponentInChildren<Camera>());
    }
    SceneManager::LoadScene("Barbecue");
    proc.StepFrames(1);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Barbecue");
    const std::vector<std::string> pieces = {
        "Barbecue1/Fire", "Barbecue1/Barbecue", "Barbecue1/Barbecue/polySurface169/Meat", "Barbecue1/Barbecue/Meats",
        "Barbecue1/Barbecue/Grill0", "Barbecue1/Barbecue/Grill1", "Barbecue2/Fire", "Barbecue2/Barbecue/Barbecue",
        "Barbecue2/Barbecue/AirBlower", "Barbecue2/Barbecue/Meats", "Barbecue2/Barbecue/Barbecue/Meat0",
        "Barbecue2/Barbecue/Barbecue/Meat1", "Barbecue3/Fire", "Barbecue3/Barbecue/Meats", "Barbecue3/Barbecue/Meat0",
        "Barbecue3/Barbecue/Meat1", "Barbecue3/Barbecue/Meat2", "Barbecue3/Barbecue/Meat3", "Barbecue4/Fire",
        "Barbecue4/Barbecue/Barbecue", "Barbecue4/Barbecue/AirBlower", "Barbecue4/Barbecue/Meat0",
        "Barbecue4/Barbecue/Meat1", "Barbecue4/Barbecue/Barbecue/pCylinder253/Meat0",
        "Barbecue4/Barbecue/Barbecue/pCylinder253/Meat1", "Canvas", "UICamera", "BarbecueManager"};
    for (const auto& p : pieces) {
        // the fires start hidden: look them up through their grill
        size_t slash = p.find('/');
        // Splits at the first slash: Barbecue1/Fire is found as /Barbecue1 and then Fire below it.
        // Canvas has no slash, so substr with npos takes the whole name and only the root is
        // checked.
        GameObject* root = GameObject::Find("/" + p.substr(0, slash));
        ASSERT_NE(root, nullptr) << "Barbecue: no " << p.substr(0, slash);
        if (slash != std::string::npos) EXPECT_NE(root->transform()->Find(p.substr(slash + 1)), nullptr) << "Barbecue: no " << p;
    }
    // Each animator is asked for at the exact object that carries it; Barbecue2 and Barbecue4 need
    // two each, one on the grill and one on the air blower.
    for (const char* a : {"Barbecue1/Barbecue", "Barbecue2/Barbecue/Barbecue", "Barbecue2/Barbecue/AirBlower",
                          "Barbecue4/Barbecue/Barbecue", "Barbecue4/Barbecue/AirBlower"}) {
        GameObject* g = GameObject::Find(std::string("/") + a);
        ASSERT_NE(g, nullptr) << a;
        EXPECT_NE(g->GetComponent<Animator>(), nullptr) << a << " has no animator";
    }
    for (int i = 1; i <= 6; ++i) {
        std::string path = "/Player" + std::to_string(i) + "/Player";
        GameObject* g = GameObject::Find(path);
        ASSERT_NE(g, nullptr) << "Barbecue: no " << path;
        auto* an = g->GetComponent<Animator>();
        ASSERT_NE(an, nullptr) << path;
        EXPECT_EQ(an->controllerPath(), "AnimatorControllers/BarbecuePlayerAnimatorController");
        EXPECT_NE(an->FindClip("PlayerCheer"), nullptr);
    }
    EXPECT_NE(GameObject::Find("/UICamera")->GetComponent<Camera>(), nullptr);
}

TEST(ContentMeshes, MadeShapesFaceOutwards) {
    // every face of a closed convex shape looks away from its centre
    auto outward = [](const Mesh& m, auto centreOf) {
        int bad = 0;
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
            // The order of the corners sets the normal's direction, so a triangle wound the wrong
            // way gives a normal facing the centre and a dot product of zero or less.
            Vector3 n = glm::cross(b - a, c - a);
            // Triangles with no area have no direction to test, as can happen where a radius of 0
            // brings a ring of corners to one point.
            if (glm::length(n) < 1e-9f) continue;
            Vector3 mid = (a + b + c) / 3.0f;
            if (glm::dot(n, mid - centreOf(mid)) <= 0) ++bad;
        }
        return bad;
    };
    auto origin = [](Vector3) { return Vector3{0, 0, 0}; };
    EXPECT_EQ(outward(*content::MakeFrustum(0.5f, 0.3f, 1.0f, 8), origin), 0);
    EXPECT_EQ(outward(*content::MakeFrustum(0.5f, 0.0f, 1.0f, 6), origin), 0);
    EXPECT_EQ(outward(*content::MakeWedge({1, 1, 1}), origin), 0);
    // a ring faces away from the line through the middle of its tube
    auto ring = [](float r) {
        return [r](Vector3 p) {
            // Finds the nearest point on the tube's centre circle: for r = 1 a face middle at
            // (1.2, 0.1, 0) gives (1, 0, 0), so outwards is (0.2, 0.1, 0).
            Vector3 flat{p.x, 0, p.z};
            float l = glm::length(flat);
            // On the axis there is no direction to scale, and dividing by l would blow up, so the
            // origin is used.
            return l > 1e-6f ? flat * (r / l) : Vector3{0, 0, 0};
        };
    };
    EXPECT_EQ(outward(*content::MakeTorus(1.0f, 0.2f, 16, 6), ring(1.0f)), 0);
    // an open arc is centred on +Z, so a bow's two limbs mirror each other
    auto arc = content::MakeTorus(1.0f, 0.1f, 12, 4, 90);
    // Starts from an inverted range so the first vertex sets both ends; equal reach to each side
    // of x = 0 is what mirrored limbs mean here.
    float minX = 1e9f, maxX = -1e9f;
    for (auto& v : arc->vertices) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    EXPECT_NEAR(minX, -maxX, 1e-3f);
    // flat shading: one normal per face
    auto faceted = content::Facet(*Mesh::Sphere(0.5f, 8, 6));
    // The first and third corners of each face are compared exactly: a flat face gives its corners
    // the same normal, where a smooth sphere gives each its own.
    for (size_t t = 0; t + 2 < faceted->triangles.size(); t += 3)
        EXPECT_EQ(faceted->normals[faceted->triangles[t]], faceted->normals[faceted->triangles[t + 2]]);
}

TEST_F(Content, TheGallerySceneShowsEveryModelAndEffect) {
    SceneManager::LoadScene("Gallery");
    // Cleared after LoadScene and before the first frame, so faults logged from the first step on
    // are counted.
    Log::ClearRecent();
    proc.StepFrames(3);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Gallery");
    for (const A::Model& m : A::Models()) {
        // Objects are expected to carry the last part of their asset's path as name:
        // Prefabs/Models/Dragon is looked up as Dragon.
        std::string name = m.path.substr(m.path.rfind('/') + 1);
        EXPECT_NE(GameObject::Find(name), nullptr) << "the gallery has no " << name;
    }
    for (const A::Effect& e : A::Effects()) {
        std::string name = e.path.substr(e.path.rfind('/') + 1);
        EXPECT_NE(GameObject::Find(name), nullptr) << "the gallery has no " << name;
    }
    // Two more seconds let animations and effects run, so faults that appear only while playing
    // are caught along with those of the first frames.
    proc.StepSeconds(2);
    auto f = Faults();
    // Clip events need receivers that the game adds, so those messages are left out here as in the
    // model test.
    f.erase(std::remove_if(f.begin(), f.end(), [](const std::string& l) { return l.find("has no receiver") != std::string::npos; }),
            f.end());
    EXPECT_TRUE(f.empty()) << Join(f);
}

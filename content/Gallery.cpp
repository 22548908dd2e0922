// The Gallery: every model playing its clips, every effect and marker, sprites of every atlas and
// a button that plays "Button". Its stage is data (Prefabs/Gallery/Stage); this file sets it moving.
#include <cmath>
#include <string>
#include <vector>

#include "content/AssetList.h"
#include "content/Content.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Log.h"

namespace content {

using namespace eng;

namespace {

/// Sets the animator's triggers one after another, so the model shows every state it has.
class GalleryCycler : public Component {
public:
    Ref<Animator> animator;
    std::vector<std::string> triggers;
    float interval = 1.6f;
    float time = 0;
    size_t next = 0;
    void Update() override {
        Animator* a = animator.get();
        if (!a || triggers.empty()) return;
        time += Time::deltaTime();
        if (time < interval) return;
        time = 0;
        for (const auto& t : triggers) a->ResetTrigger(t);
        a->SetTrigger(triggers[next++ % triggers.size()]);
    }
};

/// Plays an effect again and again; grows its warning discs and fills its strips.
class GalleryReplay : public Component {
public:
    float period = 1.6f;
    float time = 0;
    Ref<Transform> grow;        // "ChangeRedCircle"
    Ref<Renderer> fill;         // the strip whose "_Fill" runs from 0 to 1
    Ref<Transform> bob;         // projectiles float up and down
    Vector3 bobRest{0, 0, 0};
    std::vector<Ref<ParticleSystem>> effects;  // found once, not on every replay
    void Start() override {
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) effects.emplace_back(ps);
    }
    void Update() override {
        time += Time::deltaTime();
        if (time >= period) {
            time -= period;
            for (const Ref<ParticleSystem>& r : effects)
                if (ParticleSystem* ps = r.get(); ps && ps->isActiveAndEnabled()) ps->Play(false);
        }
        float u = time / period;
        if (Transform* g = grow.get()) g->SetLocalScale(Vector3(u));
        if (Renderer* r = fill.get()) r->material()->SetFloat("_Fill", u);
        if (Transform* b = bob.get()) b->SetLocalPosition(bobRest + Vector3(0, 0.25f * std::sin(u * 6.2832f), 0));
    }
};

/// Turns a shown weapon slowly about the vertical axis.
class GallerySpin : public Component {
public:
    float speed = 40;  // degrees per second
    void Update() override {
        // a turn about the parent's vertical is one more turn before the others: no angles read back
        transform()->SetLocalRotation(math::AngleAxis(speed * Time::deltaTime(), {0, 1, 0}) * transform()->localRotation());
    }
};

GameObject* Under(GameObject* root, const std::string& path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void Equip(GameObject* hero, int index) {
    const std::string handL = "HumanCharacterBase/Armature/Pelvis/Abdomen/Thorax/Shoulder_L/UpperArm_L/ForeArm_L/Hand_L/LeftHandPivot";
    const std::string handR = "HumanCharacterBase/Armature/Pelvis/Abdomen/Thorax/Shoulder_R/UpperArm_R/ForeArm_R/Hand_R/RightHandPivot";
    int grade = index % 5;
    if (index % 2 == 0) {  // a bow and an arrow, placed as the hero places them
        if (GameObject* bow = InstantiatePath("Prefabs/Models/Bow" + std::to_string(grade), hero->transform()->Find(handL))) {
            bow->transform()->SetLocalPosition({0, 0, 0});
            bow->transform()->SetLocalScale(Vector3(0.03f));
        }
        if (GameObject* arrow = InstantiatePath("Prefabs/Models/Arrow", hero->transform()->Find(handR))) {
            arrow->transform()->SetLocalPosition({0.00161f, -0.01068f, 0});
            arrow->transform()->SetLocalEulerAngles({0, 0, -70});
            arrow->transform()->SetLocalScale(Vector3(5.0f));
        }
    } else if (GameObject* sword = InstantiatePath("Prefabs/Models/Sword" + std::to_string(grade), hero->transform()->Find(handR))) {
        sword->transform()->SetLocalPosition({0, grade == 0 ? 0.0f : 0.02f, 0});
        sword->transform()->SetLocalScale(Vector3(grade == 0 ? 2.0f : 0.03f));
        if (auto* trail = sword->GetComponentInChildren<TrailRenderer>(true)) trail->emitting = true;
    }
}

void Cycle(GameObject* host, const std::vector<std::string>& order, size_t start, float interval) {
    auto* an = host->GetComponent<Animator>();
    if (!an) return;
    auto* c = host->AddComponent<GalleryCycler>();
    c->animator = an;
    c->triggers = order;
    c->next = start;
    c->interval = interval;
    c->time = interval;  // the first state change comes at once
}

void Retexture(GameObject* model, const std::string& rendererPath, const std::string& texturePath) {
    GameObject* part = Under(model, rendererPath);
    auto* r = part ? part->GetComponent<Renderer>() : nullptr;
    if (r) r->material()->SetMainTexture(SharedFrom(Resources::Load<eng::Texture>(texturePath)));
}

}  // namespace

void BuildGallery() {
    GameObject* stage = InstantiatePath("Prefabs/Gallery/Stage");
    if (!stage) {
        BB_LOG_ERROR("Gallery: no stage 'Prefabs/Gallery/Stage'");
        return;
    }

    // hunters and the robot, each with a weapon, going through their states out of step
    const std::vector<std::string> heroOrder = {"IsIdle", "IsRun", "IsBowAttack1", "IsBowAttack3", "IsSwordAttack11",
                                                "IsSwordAttack12", "IsSwordAttack13", "IsBowSkill", "IsSwordSkill",
                                                "IsDown", "IsUp", "IsCheer"};
    const std::vector<std::string> robotOrder = {"IsIdle", "IsRun", "IsBowAttack", "IsSwordAttack1", "IsSwordAttack2",
                                                 "IsSwordAttack3", "IsBowSkill", "IsSwordSkill", "IsDown", "IsUp"};
    int i = 0;
    for (const std::string& name : assets::Skins()) {
        GameObject* hero = Under(stage, "Heroes/" + name);
        if (!hero) continue;
        if (name == "Hunter")  // the default skin takes the hero row's colour
            if (auto* skin = Under(hero, "HumanCharacterBase/Skin"))
                skin->GetComponent<Renderer>()->material()->SetColor(*Color::FromHtml("#E8B58A"));
        Equip(hero, i);
        std::vector<std::string> order = heroOrder;
        if (i % 2 == 0) order.erase(order.begin() + 4, order.begin() + 7);  // archers do not swing swords
        else order.erase(order.begin() + 2, order.begin() + 4);
        Cycle(hero, order, static_cast<size_t>(i), 1.7f);
        ++i;
    }
    if (GameObject* robot = Under(stage, "Heroes/Robot")) {
        if (auto* skin = Under(robot, "HumanCharacterBase/Skin"))
            skin->GetComponent<Renderer>()->material()->SetColor(*Color::FromHtml("#8FB8DE"));
        Equip(robot, 1);
        Cycle(robot, robotOrder, 3, 1.7f);
    }

    // the ten monster forms, in their textures, through every state (death included, then up again)
    int m = 0;
    for (const std::string& form : assets::Forms()) {
        GameObject* mon = Under(stage, "Monsters/" + form);
        if (!mon) continue;
        std::string kind = form.rfind("Small", 0) == 0 ? form.substr(5) : form;
        if (kind == "Dinosaur") Retexture(mon, "aaa1", "Models/Dinosaur/Textures/" + form);
        if (kind == "TurtleShell") Retexture(mon, "polySurface7", "Models/TurtleShell/Textures/" + form);
        if (kind == "Snowman")
            for (const char* p : {"Snowman/Point_core/Bone_body/Bone_cape1/snowman_cape",
                                  "Snowman/Point_core/Bone_body/Bone_head/snowman_head",
                                  "Snowman/Point_core/Bone_body/Bone_L_upperarm/Bone_L_lowerarm/snowman_L_hand",
                                  "Snowman/Point_core/Bone_body/Point_body/snowman_body",
                                  "Snowman/Point_core/Point_L_foot/snowman_L_foot", "Snowman/Point_core/Point_R_foot/snowman_R_foot"})
                Retexture(mon, p, "Models/Snowman/Textures/" + form);
        GameObject* host = kind == "Snowman" ? Under(mon, "Snowman") : mon;
        if (host)
            if (auto* an = host->GetComponent<Animator>()) {
                std::vector<std::string> order;
                for (const auto& t : an->runtimeAnimatorController()->triggers)
                    if (t != "IsDeath") order.push_back(t);
                order.push_back("IsDeath");
                Cycle(host, order, static_cast<size_t>(m), 1.9f);
            }
        ++m;
    }

    // weapons turn; effects play again and again, a little out of step
    GameObject* items = Under(stage, "Items");
    int k = 0;
    for (Transform* t : items ? items->transform()->children() : std::vector<Transform*>{}) {
        GameObject* g = t->gameObject();
        const std::string& n = g->name();
        if (n.rfind("Bow", 0) == 0 || n.rfind("Sword", 0) == 0 || n == "Arrow") {
            g->AddComponent<GallerySpin>();
            continue;
        }
        if (n.find("Floor") != std::string::npos || n == "PlayerCircle") continue;
        auto* r = g->AddComponent<GalleryReplay>();
        r->time = 0.13f * static_cast<float>(k++ % 12);
        if (GameObject* grow = Under(g, "ChangeRedCircle")) r->grow = grow->transform();
        if (n == "Strike")
            if (GameObject* s = Under(g, "Strike")) r->fill = s->GetComponent<Renderer>();
        if (n == "Meteorite" || n == "Fireball" || n == "Stone" || n == "Snowball" || n == "BowArrow") {
            r->bob = g->transform();
            r->bobRest = g->transform()->localPosition();
        }
    }

    // nine-sliced panels and buttons (the type is not a data field of an image)
    for (const char* path : {"Gallery/Canvas/Sprites", "Gallery/Canvas/SoundButton"})
        if (GameObject* g = GameObject::Find(path))
            if (auto* img = g->GetComponent<Image>()) img->type = Image::Type::Sliced;

    // the button plays "Button"
    if (GameObject* b = GameObject::Find("SoundButton")) {
        auto* src = b->AddComponent<AudioSource>();
        src->playOnAwake = false;
        src->SetClip(Resources::Load<AudioClip>("Audios/Button"));
        if (auto* button = b->GetComponent<Button>()) {
            Ref<AudioSource> ref(src);
            button->onClick.AddListener([ref] {
                if (AudioSource* s = ref.get()) s->Play();
            });
        }
    }
}

}  // namespace content

#include "game/barbecue/Gold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/data/Define.h"
#include "game/data/PlayerSystem.h"

namespace {
/// Where the primary pointer (a finger or the left mouse button) went down this frame.
bool PrimaryPointerDown(eng::Vector2& at) {
    for (const eng::PointerState& p : eng::Input::Pointers()) {
        if (p.pressed && (p.id == eng::PointerId::MouseLeft || p.id == 0)) {
            at = p.position;
            return true;
        }
    }
    return false;
}

/// A tap on a pile: the first thing under the pointer is a pile, and no control of the screen
/// lies over it there (a tap on a button is the button's).
bool TapHitsAPile(eng::Vector2 at) {
    if (eng::EventSystem::current().Raycast(at).gameObject) return false;
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return false;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(camera->ScreenPointToRay(at), hit, eng::Physics::Infinity, eng::Physics::AllLayers,
                               eng::QueryTriggerInteraction::Collide))
        return false;
    eng::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    return go && go->layer() == Define::Layer::Gold;
}
}  // namespace

void Gold::Init() {
    eng::DOTween::Kill(transform());  // a flight or a shrink still running from its last collection
    Restore = false;
    angle = 0;
    isCollect = false;
    transform()->SetLocalRotation(eng::Quaternion(1, 0, 0, 0));
}

void Gold::Awake() { PlayerSystem::EventCollectGold.Add(this, &Gold::PlayerSystem_EventCollectGold); }

void Gold::OnDestroy() { PlayerSystem::EventCollectGold.Remove(this, &Gold::PlayerSystem_EventCollectGold); }

void Gold::Update() {
    angle += eng::Time::deltaTime() * SpinSpeed;
    if (isCollect) return;
    transform()->SetLocalEulerAngles({0, angle, 0});
    eng::Vector2 at;
    if (!PrimaryPointerDown(at) || !GoldFactory::Instance || !GoldFactory::Instance->TakeTap()) return;
    if (TapHitsAPile(at)) PlayerSystem::OnCollectGold();
}

void Gold::PlayerSystem_EventCollectGold() {
    // a pile in the pool, or one already on its way, has nothing to collect
    if (!gameObject()->activeInHierarchy() || isCollect) return;
    isCollect = true;
    eng::Transform* tr = transform();
    if (eng::Camera* ui = PlayerSystem::UICamera.get())
        eng::DOLocalRotateQuaternion(tr, ui->transform()->localRotation(), 0.5f);
    // it shrinks on its way to the counter: seen from high above, a pile kept at full size would
    // fill the screen as it nears the camera, and arrives the size of the counter's coin
    eng::DOScale(tr, 0.3f, 0.5f).SetDelay(0.5f);
    const eng::Vector3 target = FlightTarget();
    eng::DOTween::Sequence()
        .SetTarget(tr)
        .Append(eng::DOMoveY(tr, 2.0f, 0.5f))
        .Append(eng::DOMove(tr, target, 0.5f))
        .AppendCallback([this] { Restore = true; });
}

eng::Vector3 Gold::FlightTarget() const {
    eng::Camera* main = eng::Camera::main();
    eng::Camera* ui = PlayerSystem::UICamera.get();
    eng::Image* icon = PlayerSystem::GoldImage.get();
    const eng::Vector3 here = transform()->position();
    if (!main || !ui || !icon) return {here.x, 2.0f, here.z};  // no counter to fly to: it rises and goes
    const eng::Vector3 screen = ui->WorldToScreenPoint(icon->transform()->position());
    const eng::Ray ray = main->ScreenPointToRay(eng::Vector2{screen.x, screen.y});
    return ray.origin + ray.direction * FlightDistance;
}

Gold* GoldFactory::CreateGold(const eng::Vector3& position) {
    return Spawn([&](Gold& g) {
        g.Init();
        g.transform()->SetPosition(position);
        g.transform()->SetLocalScale(eng::Vector3(3.0f));
    });
}

bool GoldFactory::TakeTap() {
    const int64_t frame = eng::Time::frameCount();
    if (tapFrame_ == frame) return false;
    tapFrame_ = frame;
    return true;
}

/*
 * Drives a panel from engine callbacks: each life-cycle override passes straight on to a virtual
 * hook, so derived panels override the hooks and leave the callbacks alone. Show restarts the
 * animator before the panel sees its arguments, and Require finds or creates a panel from its
 * registered type name.
 */
#include "game/ui/UIPanelBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

#include "engine/resources/Reflection.h"
#include "engine/util/Log.h"

eng::Routine UIPanelBehaviour::OnStart() { co_return; }

eng::Routine UIPanelBehaviour::Show(PanelArgs args) {
    if (eng::Animator* a = animator.get()) {
        a->speed = ShowAnimatorSpeed;
        a->SetEnabled(true);
    }
    OnShow(args);
    co_return;
}

eng::Routine UIPanelBehaviour::Close(bool, bool) { co_return; }

void UIPanelBehaviour::OnCloseAnimator() {
    if (eng::Animator* a = animator.get()) a->SetEnabled(false);
}

void UIPanelBehaviour::Awake() {
    // Both fields are filled before OnAwake and OnRegEvent run, so those hooks may use them.
    animator = GetComponent<eng::Animator>();
    t = transform();
    OnAwake();
    OnRegEvent();
}

void UIPanelBehaviour::OnEnable() { OnBeginEnable(); }
void UIPanelBehaviour::Start() { StartCoroutine(OnStart()); }
void UIPanelBehaviour::Update() { OnUpdate(); }
void UIPanelBehaviour::FixedUpdate() { OnFixedUpdate(); }
void UIPanelBehaviour::OnDisable() { OnBeginDisable(); }

void UIPanelBehaviour::OnDestroy() {
    OnUnregEvent();
    OnBeginDestroy();
}

UIPanelBehaviour* UIPanelBehaviour::Require(eng::GameObject* go, std::string_view typeName) {
    const eng::TypeInfo* info = eng::ComponentRegistry::Find(typeName);
    if (info && info->create)
        for (const auto& c : go->components())
            if (info->cast(c.get())) return dynamic_cast<UIPanelBehaviour*>(c.get());
    std::unique_ptr<eng::Component> made = info && info->create ? info->create() : nullptr;
    // The new component is tested before it is attached: a registered type that is no panel dies
    // with the unique_ptr and `go` stays unchanged.
    if (!made || !dynamic_cast<UIPanelBehaviour*>(made.get())) {
        BB_LOG_ERROR("'{}': no panel type '{}' is registered", go->name(), typeName);
        return nullptr;
    }
    return dynamic_cast<UIPanelBehaviour*>(go->AddComponentRaw(std::move(made), info->hooks));
}

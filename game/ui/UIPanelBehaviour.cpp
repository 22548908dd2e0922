#include "game/ui/UIPanelBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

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

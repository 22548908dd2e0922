#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/PanelArgs.h"

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

/// Base of every panel: turns the engine's life cycle into the panel hooks.
///   creation: OnAwake, OnRegEvent (subscribe here)      each activation: OnBeginEnable
///   first active frame: the OnStart routine              every frame: OnUpdate / OnFixedUpdate
///   each deactivation: OnBeginDisable                    each show: OnShow(args)
///   destruction: OnUnregEvent (unsubscribe here), then OnBeginDestroy
/// A hidden panel stays subscribed, so its handlers keep running while it is closed. Only a panel
/// that overrides OnUpdate (or OnFixedUpdate) is stepped every frame (or physics step).
class UIPanelBehaviour : public eng::Component {
public:
    /// The panel's own node, for finding its children by path.
    eng::Transform* t = nullptr;
    /// The opening animation, when the node has one.
    eng::Ref<eng::Animator> animator;

    virtual void OnAwake() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual eng::Routine OnStart();
    virtual void OnBeginEnable() {}
    virtual void OnBeginDisable() {}
    virtual void OnBeginDestroy() {}
    virtual void OnShow(const PanelArgs& args) {}
    /// Not called by the framework.
    virtual void OnClose() {}
    virtual void OnRegEvent() {}
    virtual void OnUnregEvent() {}

    /// Plays the opening animation (at 1.6 times speed) and calls OnShow; done within the frame.
    eng::Routine Show(PanelArgs args);
    /// Ends at once and does nothing.
    eng::Routine Close(bool bPlaySound, bool bDelay);
    /// Stops the opening animation; its clip calls this by name at its last frame.
    void OnCloseAnimator();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    BB_MESSAGES(UIPanelBehaviour, eng::Component, BB_MSG(UIPanelBehaviour, OnCloseAnimator))
    BB_FORWARDS_HOOKS(UIPanelBehaviour, OnUpdate, OnFixedUpdate, LateUpdate)

    /// The panel behaviour of `go` registered as `typeName`, added when `go` has none: how the
    /// layers below the screens reach a screen by name. None (logged) when no panel
    /// type is registered under that name.
    static UIPanelBehaviour* Require(eng::GameObject* go, std::string_view typeName);

    /// Playback speed of the opening animation.
    static constexpr float ShowAnimatorSpeed = 1.6f;
};

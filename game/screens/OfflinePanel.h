#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class ButtonEffect;

/// The gold earned while the game was closed: collect it (the button shows after 3 s) or triple it
/// with a rewarded video. Opened by OfflineManager on the first lobby of a run.
class OfflinePanel : public UIPanelBehaviour {
public:
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Text> subTitle;
    eng::Ref<eng::Text> goldText;
    eng::Ref<eng::Text> trible;
    eng::Ref<eng::Text> collect;
    eng::Ref<ButtonEffect> tribleButton;
    eng::Ref<ButtonEffect> collectButton;
    /// The gold offered.
    int gold = 0;
    float time = 0;
    float radian = 0;
    float tribleScaleSpeed = 2.0f;
    float tribleScale = 0.2f;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;

    void OnTribleClick();
    void OnCollectClick();

private:
    /// Pays `amount` once per showing, then closes.
    void Pay(int amount);
    bool paid_ = false;
};

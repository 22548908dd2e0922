#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/pool/SpawnFactory.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Text;
}
class ButtonEffect;

/// Registers the scene "FrameworkDemo": a panel opened through
/// UIManager whose ButtonEffect plays its press animation and asks for a rewarded video; the
/// advert's overlay counts down, the reward arrives and a burst of pooled sparks celebrates it.
/// About a second in, the demo presses the button itself, so a screenshot run shows the advert.
void RegisterFrameworkDemo();

/// A pooled spark: flies out and fades, then goes back to its pool.
class FrameworkDemoSpark : public eng::Component, public IAutoRestoreChecker {
public:
    void Init(const eng::Vector2& direction);
    void Update() override;
    static constexpr float Life = 0.9f;

private:
    eng::Vector2 direction_{0, 1};
    float age_ = 0;
};

class FrameworkDemoSparkFactory : public SpawnFactory<FrameworkDemoSparkFactory, FrameworkDemoSpark> {
public:
    FrameworkDemoSpark* CreateSpark(const eng::Vector2& direction);
};

class FrameworkDemoPanel : public UIPanelBehaviour {
public:
    void OnAwake() override;
    eng::Routine OnStart() override;
    void OnShow(const PanelArgs& args) override;

    int rewards = 0;
    bool autoPress = true;

private:
    void OnVideoClick();
    void OnReward();
    eng::Text* rewardsText_ = nullptr;
    eng::Text* status_ = nullptr;
    ButtonEffect* videoButton_ = nullptr;
};

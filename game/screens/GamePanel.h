#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Button;
class Image;
class Slider;
class Sprite;
class SpriteAtlas;
class Text;
}  // namespace eng
class ButtonEffect;

/// The battle HUD: the hero's health bar and read-out, the power gauge on the skill button, the wave
/// counter, the boss bar and the back button. It shows only what the hub's events tell it; its
/// outputs are the request to release the special skill and the leave dialog.
class GamePanel : public UIPanelBehaviour {
public:
    eng::Ref<eng::Slider> playerHpSlider;
    eng::Ref<eng::Slider> bossHpSlider;
    eng::Ref<eng::Text> bossName;
    eng::Ref<eng::Text> playerHp;
    eng::Ref<eng::Image> powerImage;
    eng::Ref<eng::Image> skill;
    eng::Ref<eng::Image> skillFire;
    eng::Ref<eng::Text> waveText;
    eng::Ref<eng::Button> powerButton;
    eng::Ref<ButtonEffect> backButton;
    /// The flame's frames, "SpriteAtlases/Fire", sprites named "0", "1", ...
    const eng::SpriteAtlas* fireAtlas = nullptr;
    int index = 0;
    /// The hero's health as last known to the panel.
    float currentHp = 0;
    /// The hero's power as last reported.
    float currentPower = 0;
    /// The power the skill needs.
    int power = 0;
    /// Seconds since the flame last changed frame.
    float time = 0;

    /// How long a flame frame stays.
    static constexpr float FireFrameTime = 0.05f;
    static constexpr eng::Color ReadyColor{253 / 255.0f, 251 / 255.0f, 60 / 255.0f, 1};
    static constexpr eng::Color NotReadyColor{220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 1};

    void OnAwake() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;

    void PlayerSystem_EventRefreshHp(float currentHp, int hp);
    void PlayerSystem_EventRefreshPower(float currentPower, int power);
    void PlayerSystem_EventShowWave(int wave);
    void MonsterSystem_EventRefreshBossHp(const MonsterReference* reference, float currentHp, int hp);

    /// The skill button: releases the special skill when the battle runs, the power is full and
    /// the hero stands.
    void OnPowerClick();
    /// The back button: the leave dialog.
    void OnBackClick();

    /// The last wave the counter names: 5, or 2 in the guided first battle.
    static int LastWave();

private:
    bool Ready() const { return power > 0 && currentPower >= static_cast<float>(power); }
    void ShowReady(bool ready);
    /// The flame's frames, fetched once so the animation neither looks names up nor draws.
    std::vector<std::shared_ptr<eng::Sprite>> fireFrames_;
};

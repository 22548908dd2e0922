#pragma once
#include <functional>

#include "engine/ui/Selectable.h"

/// Every button of the game's screens: on click it plays the sound "Button", gives a short
/// vibration (when the profile allows it) and runs its panel's one action; when asked, a press
/// plays a squash-and-stretch animation. The control never tints itself.
class ButtonEffect : public eng::Button {
public:
    std::function<void()> onDown;
    std::function<void()> onUp;
    std::function<void()> onExit;
    std::function<void()> buttonAction;
    eng::Button* button = nullptr;
    bool isClick = false;
    float gapTime = 0.2f;
    bool isShowButtonEffect = false;
    bool isPlayButtonScale = false;
    bool isCanPlayButtonScale = false;

    /// The panel's click action (replacing any earlier one) and whether presses animate.
    void AddListener(std::function<void()> action, bool showButtonEffect);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;

    /// The press animation (what onDown runs).
    void PlayButtonScale();

    /// The start button of the lobby plays the long variant.
    static constexpr const char* PlayButtonName = "PlayButton";
    /// Seconds after a click before the click timer lets go.
    static constexpr float ClickGap = 2.0f;

private:
    void OnButtonClick();
};

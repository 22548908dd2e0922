/*
 * Gives a button its click sound, vibration, single panel action and optional press animation.
 * Pointer events pass through the base button first and then the onDown, onUp and onExit hooks,
 * which Start fills in; a completed click arrives separately through onClick. Animations are
 * tweens targeted at the button's transform, which is how a new press, disabling or destruction
 * finds and stops them.
 */
#include "game/ui/ButtonEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/data/Define.h"
#include "game/data/PlayerSystem.h"
#include "game/services/SDKManager.h"

void ButtonEffect::AddListener(std::function<void()> action, bool showButtonEffect) {
    // Only stored here and read at click or press time, so it may be called before or after Start
    // and the latest call wins.
    buttonAction = std::move(action);
    isShowButtonEffect = showButtonEffect;
}

void ButtonEffect::Awake() {
    eng::Button::Awake();
    button = this;
    onClick.AddListener(this, &ButtonEffect::OnButtonClick);
}

void ButtonEffect::Start() {
    eng::Button::Start();
    eng::ColorBlock white;
    // Every state is white with no fade, so the base class's state changes leave the graphic's
    // colour as it is.
    white.normalColor = white.highlightedColor = white.pressedColor = white.selectedColor = white.disabledColor =
        eng::Color::White();
    white.colorMultiplier = 1.0f;
    white.fadeDuration = 0.0f;
    SetColors(white);
    // Start assigns all three hooks, so a hook set from outside before Start is lost.
    onDown = [this] { PlayButtonScale(); };
    onUp = [] {};
    onExit = [] {};
    if (gameObject()->name() == PlayButtonName) {
        isPlayButtonScale = true;
        isCanPlayButtonScale = true;
    }
}

void ButtonEffect::OnEnable() {
    eng::Button::OnEnable();
    SetInteractable(true);
}

void ButtonEffect::OnPointerDown(eng::PointerEventData& e) {
    eng::Button::OnPointerDown(e);
    if (onDown) onDown();
}

void ButtonEffect::OnPointerUp(eng::PointerEventData& e) {
    eng::Button::OnPointerUp(e);
    if (onUp) onUp();
}

void ButtonEffect::OnPointerExit(eng::PointerEventData& e) {
    eng::Button::OnPointerExit(e);
    if (onExit) onExit();
}

void ButtonEffect::OnButtonClick() {
    isClick = true;
    AudioManager::GetInstance()->SoundPlay(Define::Audio::Button, false);
    SDKManager::GetInstance()->VibrateOnce(Define::VibrateOnceTime);
    // Runs last, after the sound and vibration, so those are under way even if the action closes
    // the panel.
    if (buttonAction) buttonAction();
}

// Counts scaled game time after a click. gapTime begins at 0.2, so the first click's timer lasts
// about 1.8 seconds; it then restarts from 0 and later ones last just over 2. Another click
// meanwhile does not restart the count.
void ButtonEffect::Update() {
    if (!isClick) return;
    gapTime += eng::Time::deltaTime();
    if (gapTime > ClickGap) {
        gapTime = 0;
        SetInteractable(true);
        isClick = false;
    }
}

void ButtonEffect::PlayButtonScale() {
    if (!isShowButtonEffect) return;
    eng::Transform* tr = transform();
    // a second press replaces the running animation instead of fighting it
    eng::DOTween::Kill(tr);
    eng::Tween seq = eng::DOTween::Sequence();
    // Kill looks tweens up by target, so without this the sequence would not be found by the Kill
    // calls here.
    seq.SetTarget(tr);
    // The long variant takes 0.45 seconds in all and clears isPlayButtonScale until its final
    // callback; the short one takes 0.3 and touches no flags. Both end at scale 1.
    if (isCanPlayButtonScale) {
        isPlayButtonScale = false;
        seq.Append(eng::DOScale(tr, eng::Vector3(1, 1, 1), 0.05f))
            .Append(eng::DOScale(tr, eng::Vector3(1.1f, 0.9f, 1), 0.1f))
            .Append(eng::DOScale(tr, eng::Vector3(0.9f, 1.1f, 1), 0.1f))
            .Append(eng::DOScale(tr, eng::Vector3(0.95f, 1.05f, 1), 0.05f))
            .Append(eng::DOScale(tr, eng::Vector3(1, 1, 1), 0.05f))
            .Append(eng::DOScale(tr, eng::Vector3(1, 1, 1), 0.1f))
            .AppendCallback([this] {
                PlayerSystem::PlayButtonTime = 0;
                isPlayButtonScale = true;
            });
    } else {
        seq.Append(eng::DOScale(tr, eng::Vector3(1.1f, 0.9f, 1), 0.1f))
            .Append(eng::DOScale(tr, eng::Vector3(0.9f, 1.1f, 1), 0.1f))
            .Append(eng::DOScale(tr, eng::Vector3(0.95f, 1.05f, 1), 0.05f))
            .Append(eng::DOScale(tr, eng::Vector3(1, 1, 1), 0.05f));
    }
}

void ButtonEffect::OnDisable() {
    eng::DOTween::Kill(transform());
    eng::Button::OnDisable();
}

void ButtonEffect::OnDestroy() {
    // The sequence's callback captures this object, so it must be stopped before the object goes.
    eng::DOTween::Kill(transform());
    onDown = nullptr;
    onUp = nullptr;
    onExit = nullptr;
    eng::Button::OnDestroy();
}

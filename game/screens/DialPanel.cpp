/*
 * Runs one showing of the dial as a chain of delayed calls around a per-frame spin. OnShow grows
 * the wheel from the lobby wheel's place and schedules StartDial, which draws the stop angle.
 * OnUpdate then spins the dish, eases it to that angle and schedules OnFinishDial, which hands out
 * the weapon and shrinks the wheel before ClosePanel. The steps share state, dishAngle_ and
 * PlayerSystem::DialWeightIndex, and busy_ holds off a second showing until the chain has ended.
 */
#include "game/screens/DialPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/data/ConfigRecords.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/ScreenParts.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/UIManager.h"

namespace {
constexpr float kSlotRadius = 170.0f;
constexpr float kMoveTime = 0.5f;
constexpr float kSmallScale = 0.3f;
constexpr float kShadeAlpha = 128.0f / 255.0f;
constexpr float kClearAlpha = 1.0f / 255.0f;
}  // namespace

void DialPanel::ResetStatics() { shown_.Reset(); }
namespace {
const bool registered = eng::Statics::AddReset(&DialPanel::ResetStatics);
}  // namespace

void DialPanel::SetEndAngle(float v) {
    BB_LOG_INFO("End Angle: {}", v);
    // The result lies in (-1080, -720]. For example, 300 gives -1020, the same orientation as 60.
    endAngle_ = -720.0f - std::fmod(std::fabs(v), 360.0f);
}

bool DialPanel::IsBusy() {
    DialPanel* p = shown_.get();
    return p && p->busy_;
}

void DialPanel::PlaceOnWheel(eng::Transform* slotTransform, int slot, float radius, float turn) {
    if (!slotTransform) return;
    // Slot 1 gets a = 300, which with a radius of 170 puts it at about (147, 85). Slot 0 gets 360
    // and sits straight above the centre.
    const float a = 360.0f - 60.0f * static_cast<float>(slot);
    const float rad = a * 3.14159265f / 180.0f;
    slotTransform->SetLocalPosition({-radius * std::sin(rad), radius * std::cos(rad), 0});
    slotTransform->SetLocalEulerAngles({0, 0, a + turn});
}

void DialPanel::OnAwake() {
    background = screens::Part<eng::Image>(t, "Background");
    dial = screens::Node(t, "Dial");
    dish = screens::Node(t, "Dial/Dish");
    for (size_t c = 0; c < images.size(); ++c) {
        images[c] = screens::Part<eng::Image>(dish.get(), std::to_string(c));
        if (eng::Image* slot = images[c].get()) DialPanel::PlaceOnWheel(slot->transform(), static_cast<int>(c), kSlotRadius, 180.0f);
    }
}

eng::Vector3 DialPanel::MainDialLocalPosition() const {
    eng::Transform* lobby = mainDial.get();
    eng::Transform* big = dial.get();
    // Without both wheels there is nothing to measure, so the parent's origin stands in.
    if (!lobby || !big) return {0, 0, 0};
    eng::Transform* parent = big->parent();
    return parent ? parent->InverseTransformPoint(lobby->position()) : lobby->position();
}

void DialPanel::OnShow(const PanelArgs& args) {
    if (busy_) return;  // a spin is running: it finishes first
    busy_ = true;
    shown_ = this;
    mainDial = args.Get<eng::Transform*>(0);
    dials = GlobalConfig::GetDialList();
    // The shorter list sets the limit, and a slot whose weapon has no record keeps the picture it
    // had.
    for (size_t i = 0; i < images.size() && i < dials.size(); ++i)
        if (const WeaponReference* w = GlobalConfig::GetWeaponReference(dials[i]->WeaponID))
            Global::SetSprite(images[i].get(), "Item", w->Icon, true);

    if (eng::Transform* big = dial.get()) {
        // A move or scale tween left on the wheel would go on fighting the start pose set below.
        eng::DOTween::Kill(big);
        big->SetLocalPosition(MainDialLocalPosition());
        big->SetLocalScale(eng::Vector3(kSmallScale));
        eng::DOLocalMove(big, {0, 7, 0}, kMoveTime);
        eng::DOScale(big, 1.0f, kMoveTime);
    }
    if (eng::Image* shade = background.get()) {
        shade->color.a = kClearAlpha;
        eng::DOFade(shade, kShadeAlpha, kMoveTime);
    }
    SetDishAngle(360.0f - 60.0f * static_cast<float>(PlayerSystem::DialWeightIndex));
    state = Define::DialState::None;
    Invoke("StartDial", 1.0f);
}

void DialPanel::StartDial() {
    if (state != Define::DialState::None) return;
    time = 0;
    state = Define::DialState::Start;
    // Aims at the slot after the current one. With index 0, x is 300 and the stop is about -1020,
    // which is 60 after whole turns, and that carries slot 1 from its place at 300 to the top. The
    // random spread of -14.5 to +25.5 stays within the 30 degrees a slot has on either side of its
    // centre.
    const float x = 360.0f - 60.0f * static_cast<float>(PlayerSystem::DialWeightIndex + 1);
    SetEndAngle(eng::Random::Range(x - 14.5f, x + 25.5f));
    state = Define::DialState::Prepared;
}

void DialPanel::SetDishAngle(float degrees) {
    // Only the stored angle is wrapped. The transform takes the raw value, so -1020 is kept as 60
    // but shows the same orientation.
    dishAngle_ = eng::math::Repeat360(degrees);
    if (eng::Transform* d = dish.get()) d->SetLocalEulerAngles({0, 0, degrees});
}

void DialPanel::OnUpdate() {
    if (state == Define::DialState::None) return;
    const float dt = eng::Time::deltaTime();
    time += dt;
    if (state == Define::DialState::Start || state == Define::DialState::Prepared) {
        // The speed climbs linearly: with the default values, half a second in gives a factor of
        // 0.5, or 1500 degrees per second.
        factor = std::min(time / acceleateTime, 1.0f);
        SetDishAngle(dishAngle_ - dt * factor * static_cast<float>(velocity));  // turning about -z
    } else if (state == Define::DialState::End) {
        // Covers a share of the remaining distance per frame, so the dish slows as it nears the
        // stop. At 60 frames a second that share is 1/30. It never quite arrives, hence the one
        // degree tolerance below.
        tempAngle = eng::math::Lerp(tempAngle, endAngle_, dt * 2.0f);
        SetDishAngle(tempAngle);
        if (std::fabs(tempAngle - endAngle_) <= 1.0f) {
            state = Define::DialState::None;
            const int count = static_cast<int>(dials.size());
            // The index moves on before OnFinishDial is scheduled, because that method reads it
            // again to find the weapon won.
            int next = PlayerSystem::DialWeightIndex + 1;
            if (next >= count) next = 0;
            PlayerSystem::SetDialWeightIndex(next);
            Invoke("OnFinishDial", 1.0f);
        }
    }
    if (state == Define::DialState::Prepared && time > minTime) {
        state = Define::DialState::End;
        // An angle of 90 becomes -270: the same orientation, but above any stop SetEndAngle can
        // give, so the dish keeps its direction and has more than one full turn left.
        tempAngle = std::fmod(dishAngle_ - 360.0f, 360.0f);  // in (-360, 0]
    }
}

void DialPanel::OnFinishDial() {
    const int index = PlayerSystem::DialWeightIndex;
    if (index >= 0 && index < static_cast<int>(dials.size())) {
        const int weaponID = dials[static_cast<size_t>(index)]->WeaponID;
        // The weapon is set before OnRefreshWeapon is raised, so that listeners find the new one.
        PlayerSystem::SetWeaponID(weaponID);
        SDKManager::GetInstance()->SetAnalytics("click_Getweapon_" + std::to_string(weaponID));
        NubrixAnalyticsManager::Instance()->LogEventByNubrix("Stage", "click",
                                                            eng::FormatText("Getweapon_{0}", {std::to_string(weaponID)}), "");
        PlayerSystem::OnRefreshWeapon();
        SDKManager::GetInstance()->SetAnalytics("ClickChangeWeapon");
    }
    if (eng::Transform* big = dial.get()) {
        eng::DOLocalMove(big, MainDialLocalPosition(), kMoveTime);
        eng::DOScale(big, kSmallScale, kMoveTime);
    }
    if (eng::Image* shade = background.get()) eng::DOFade(shade, kClearAlpha, kMoveTime);
    if (PlayerSystem::IsHaveNewWeaponUnlock) PlayerSystem::SetIsHaveNewWeaponUnlock(false);
    Invoke("ClosePanel", kMoveTime);
}

void DialPanel::ClosePanel() {
    // Cleared before the lobby's dial is called back, so IsBusy no longer reports a spin by then.
    busy_ = false;
    PlayerSystem::OnShowMainDail(true);
    UIManager::ClosePanel<DialPanel>();
}

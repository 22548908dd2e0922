#pragma once
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/Define.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Image;
class Transform;
}  // namespace eng
struct DialReference;

/// The lucky dial: lifts the lobby's small wheel into a large one, spins it, lands on the next
/// slot of the dial table (the outcome is the profile's DialWeightIndex + 1; only the angle within
/// the slot is drawn), equips that slot's weapon and shrinks back onto the lobby's wheel.
/// Shown with one argument, the lobby wheel's transform: UIManager::ShowPanel<DialPanel>(wheel).
class DialPanel : public UIPanelBehaviour {
public:
    eng::Ref<eng::Image> background;
    eng::Ref<eng::Transform> dial;
    eng::Ref<eng::Transform> dish;
    std::array<eng::Ref<eng::Image>, 6> images;
    std::vector<const DialReference*> dials;
    eng::Ref<eng::Transform> mainDial;
    /// Top speed in degrees per second.
    int velocity = 3000;
    /// Seconds to reach the top speed.
    float acceleateTime = 1.0f;
    /// Seconds of spinning before the wheel starts to stop.
    float minTime = 2.0f;
    float tempAngle = 0;
    float time = 0;
    float factor = 0;
    Define::DialState state = Define::DialState::None;

    Define::DialState CurrentDialState() const { return state; }
    float EndAngle() const { return endAngle_; }
    /// Stores -720 - (|v| mod 360): a stop at least two turns round, so the wheel always makes a
    /// full extra turn while it slows.
    void SetEndAngle(float v);
    /// The dish's angle now, in degrees [0, 360).
    float DishAngle() const { return dishAngle_; }

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;

    void StartDial();
    void OnFinishDial();
    void ClosePanel();

    /// A spin is on screen (from its showing until it has closed): the lobby opens no second one.
    static bool IsBusy();
    static void ResetStatics();
    /// Puts slot `slot` of a wheel of six (this one or the lobby's small one) on its circle: at the
    /// angle 360 - 60 slot (slot 1 lies up and to the right of slot 0), `radius` from the centre,
    /// turned by that angle plus `turn` degrees.
    static void PlaceOnWheel(eng::Transform* slotTransform, int slot, float radius, float turn);

    BB_MESSAGES(DialPanel, UIPanelBehaviour, BB_MSG(DialPanel, StartDial), BB_MSG(DialPanel, OnFinishDial),
                BB_MSG(DialPanel, ClosePanel))

private:
    void SetDishAngle(float degrees);
    /// Where the lobby wheel is, in the large wheel's parent space.
    eng::Vector3 MainDialLocalPosition() const;

    float endAngle_ = 0;
    float dishAngle_ = 0;
    bool busy_ = false;
    static inline eng::Ref<DialPanel> shown_;
};

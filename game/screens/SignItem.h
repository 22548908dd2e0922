#pragma once
#include "game/data/ConfigRecords.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Image;
class Text;
class Transform;
}  // namespace eng

/// One day of the sign-in calendar: its name, the reward's icon and amount, and the mark of a
/// day already collected in this cycle.
class SignItem : public UIPanelBehaviour {
public:
    eng::Text* title = nullptr;
    eng::Text* count = nullptr;
    eng::Image* icon = nullptr;
    eng::Transform* received = nullptr;

    void OnAwake() override;
    /// Day `index` of the calendar with `signDays` days collected in the cycle.
    void SetContent(const SignReference* signReference, int signDays, int index);
};

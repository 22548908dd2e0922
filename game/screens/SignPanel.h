#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/ConfigRecords.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Text;
}  // namespace eng
class ButtonEffect;
class SignItem;

/// The seven-day sign-in: one day's reward may be collected per calendar day; after the last
/// day the next collection starts the cycle again. Missed days do not reset it. The lobby keeps
/// its button hidden; a developer setting shows it.
class SignPanel : public UIPanelBehaviour {
public:
    eng::Text* title = nullptr;
    std::vector<eng::Ref<SignItem>> signItems;
    ButtonEffect* getButton = nullptr;
    eng::Text* getText = nullptr;
    /// The day that is, or was, collected today.
    const SignReference* nowSignReference = nullptr;
    bool isReceivedToday = false;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;

    void SetContent();
    void OnGetClick();
};

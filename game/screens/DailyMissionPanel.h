#pragma once
#include <array>
#include <string>

#include "engine/util/Clock.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng
class ButtonEffect;

/// One of today's missions on the daily-missions screen: its description, gold, progress, and
/// the collect button once the goal is reached (hidden again once collected).
class DailyMissionItem : public UIPanelBehaviour {
public:
    eng::Text* gold = nullptr;
    eng::Text* description = nullptr;
    eng::Transform* schedule = nullptr;
    eng::Text* scheduleText = nullptr;
    eng::Transform* completed = nullptr;
    ButtonEffect* getButton = nullptr;
    eng::Text* getText = nullptr;
    int dailyMissionID = 0;

    void OnAwake() override;
    /// Fills the slot for mission `id`; a mission the table lacks leaves it as it was.
    void SetContent(int id);
    /// Pays the mission's gold once its goal is reached, at most once a day.
    void OnGetClick();
};

/// Today's three daily missions (progress is counted all over the game) and the time left until
/// midnight. The lobby keeps its button hidden; a developer setting shows it.
class DailyMissionPanel : public UIPanelBehaviour {
public:
    eng::Text* countDown = nullptr;
    eng::Text* dailyMissions = nullptr;
    eng::Text* gold = nullptr;
    std::array<eng::GameObject*, 3> dailyMissionItems{};
    float time = 0;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;
    void PlayerSystem_EventRefreshGold();

    /// The time from `now` to 23:59:59 of its day, as "HH:mm:ss".
    static std::string TimeLeftToday(const eng::DateTime& now);
    /// The countdown is written again every tenth of a second.
    static constexpr float RefreshTime = 0.1f;
};

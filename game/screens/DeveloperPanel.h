#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
class InputField;
class Toggle;
class Transform;
}  // namespace eng

/// One line of the developer panel: a switch, a number, both, or a button. Each is one entry:
///
///   DevSetting::Switch("RobotConfig", "No robots", "不要机器人",
///                      PlayerSystem::IsRobotConfig, &PlayerSystem::GetIsRobotConfig, &PlayerSystem::SetIsRobotConfig)
///   DevSetting::Button("ClearGuide", "Replay the guide", "重玩新手引导", [] { ... })
///   DevSetting::Switch(...).WithNumber(PlayerSystem::StageConfig, &PlayerSystem::GetStageConfig, &PlayerSystem::SetStageConfig)
///
/// A switch or a number names the profile field it shows, how it is read from the store when the
/// panel loads, and the setter that saves it.
struct DevSetting {
    std::string name;
    std::string english, chinese;
    bool* flag = nullptr;
    bool (*loadFlag)() = nullptr;
    void (*setFlag)(bool) = nullptr;
    int* number = nullptr;
    int (*loadNumber)() = nullptr;
    void (*setNumber)(int) = nullptr;
    std::function<void()> action;

    static DevSetting Switch(std::string name, std::string english, std::string chinese, bool& field, bool (*load)(),
                             void (*set)(bool));
    static DevSetting Number(std::string name, std::string english, std::string chinese, int& field, int (*load)(),
                             void (*set)(int));
    static DevSetting Button(std::string name, std::string english, std::string chinese, std::function<void()> action);
    DevSetting WithNumber(int& field, int (*load)(), void (*set)(int)) &&;
};

/// The developer panel of the lobby ("GMConfig"): one row per setting, made from the hidden row
/// template "RowTemplate" into "Window/Viewport/Content", each row named after its setting (the
/// switch or button is the row, its number field the child "InputField"). Reachable only when the
/// developer tools are on (the layout's setting or the apps' `--dev`).
class DeveloperPanel : public eng::Component {
public:
    /// Every setting, the lobby's own first; other folders add theirs at registration (Add).
    static const std::vector<DevSetting>& Settings();
    static void Add(DevSetting setting);
    static void Reset();

    /// Reads every setting from the store into the profile and shows it (making the rows the
    /// first time).
    void Load();

    /// A typed number as the field takes it: blank is 0; none when it is not a whole number that
    /// fits (the field then keeps its old value).
    static std::optional<int> ParseNumber(std::string_view text);

private:
    void Build();
    void Show();
    void OnNumber(size_t index, const std::string& text);

    struct Row {
        eng::Ref<eng::Toggle> toggle;
        eng::Ref<eng::InputField> field;
    };
    std::vector<Row> rows_;
    bool built_ = false;
};

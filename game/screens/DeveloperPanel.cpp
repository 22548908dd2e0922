/*
 * Keeps a list of developer settings and turns it into rows of toggles, buttons and number fields.
 * Each DevSetting points at a live field and carries the functions that load and save it, so the
 * panel needs no code per setting. Load copies the stored values into the fields, then Build makes
 * the rows once and Show writes the values into them. Edits go back through the setters. Rows and
 * settings are matched by index, so the list must keep its order once the rows exist.
 */
#include "game/screens/DeveloperPanel.h"

#include <charconv>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Log.h"
#include "game/data/ConfigRecords.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/ScreenParts.h"
#include "game/ui/ButtonEffect.h"

// Keeps the address of the field, not its value, so the field must outlive the setting; the ones
// used here are static members of PlayerSystem.
DevSetting DevSetting::Switch(std::string name, std::string english, std::string chinese, bool& field, bool (*load)(),
                              void (*set)(bool)) {
    DevSetting s;
    s.name = std::move(name);
    s.english = std::move(english);
    s.chinese = std::move(chinese);
    s.flag = &field;
    s.loadFlag = load;
    s.setFlag = set;
    return s;
}

DevSetting DevSetting::Number(std::string name, std::string english, std::string chinese, int& field, int (*load)(),
                              void (*set)(int)) {
    DevSetting s;
    s.name = std::move(name);
    s.english = std::move(english);
    s.chinese = std::move(chinese);
    // WithNumber can only be called on an rvalue, hence the move of the local.
    return std::move(s).WithNumber(field, load, set);
}

// flag stays null, and Build takes that as the sign to make a button and not a toggle.
DevSetting DevSetting::Button(std::string name, std::string english, std::string chinese, std::function<void()> action) {
    DevSetting s;
    s.name = std::move(name);
    s.english = std::move(english);
    s.chinese = std::move(chinese);
    s.action = std::move(action);
    return s;
}

// Adds a number to a setting fresh from one of the factories and leaves its flag or action alone.
// That is how a row can be a switch or a button and have a number field as well.
DevSetting DevSetting::WithNumber(int& field, int (*load)(), void (*set)(int)) && {
    number = &field;
    loadNumber = load;
    setNumber = set;
    return std::move(*this);
}

namespace {

using P = PlayerSystem;
constexpr float kRowHeight = 96.0f;
// Distance from one row to the next: 108 less the height of 96 leaves a gap of 12.
constexpr float kRowPitch = 108.0f;

// Does nothing unless the master switch is on. The amounts replace what the player has, they are
// not added to it, and the refreshes come last so that they show the final values.
void GiveResources() {
    if (!P::IsPlayerConfig) return;
    P::SetGold(100000);
    P::SetDiamond(10000);
    P::SetBowFragment(10000);
    P::SetSwordFragment(10000);
    P::OnRefreshGold();
    P::OnRefreshMainPanel();
}

void GetAllSkins() {
    for (const ItemReference* skin : GlobalConfig::GetSkinList()) P::SetSkin(skin->ID, true);
    P::OnRefreshSkin();
    P::OnRefreshMainPanel();
}

// The order here is the order of the rows on screen.
std::vector<DevSetting> BuiltIn() {
    return {
        DevSetting::Switch("PlayerConfig", "Developer overrides (master switch)", "开发者设置（总开关）", P::IsPlayerConfig,
                           &P::GetIsPlayerConfig, &P::SetIsPlayerConfig),
        DevSetting::Switch("StageConfig", "Start at stage", "从此关开始", P::IsStageConfig, &P::GetIsStageConfig,
                           &P::SetIsStageConfig)
            .WithNumber(P::StageConfig, &P::GetStageConfig, &P::SetStageConfig),
        DevSetting::Button("ResourcesConfig", "Give gold, diamonds, fragments", "获取金币、钻石、碎片", &GiveResources),
        DevSetting::Button("LevelConfig", "Level", "等级", [] {})
            .WithNumber(P::LevelConfig, &P::GetLevelConfig, &P::SetLevelConfig),
        DevSetting::Button("GetAllSkinsConfig", "Own every skin", "获得全部皮肤", &GetAllSkins),
        DevSetting::Switch("PlayerHpConfig", "Hero hit points", "英雄生命值", P::IsPlayerHpConfig, &P::GetIsPlayerHpConfig,
                           &P::SetIsPlayerHpConfig)
            .WithNumber(P::PlayerHpConfig, &P::GetPlayerHpConfig, &P::SetPlayerHpConfig),
        DevSetting::Switch("PlayerResurgenceConfig", "No revive", "不能复活", P::IsPlayerNotResurgenceConfig,
                           &P::GetIsPlayerNotResurgenceConfig, &P::SetIsPlayerNotResurgenceConfig),
        DevSetting::Switch("RobotConfig", "No robots", "不要机器人", P::IsRobotConfig, &P::GetIsRobotConfig,
                           &P::SetIsRobotConfig),
        DevSetting::Switch("NormalMonsterHpConfig", "Turtle shell hit points", "龟壳生命值", P::IsNormalMonsterHpConfig,
                           &P::GetIsNormalMonsterHpConfig, &P::SetIsNormalMonsterHpConfig)
            .WithNumber(P::NormalMonsterHpConfig, &P::GetNormalMonsterHpConfig, &P::SetNormalMonsterHpConfig),
        DevSetting::Switch("DinosaurHpConfig", "Dinosaur hit points", "恐龙生命值", P::IsDinosaurHpConfig,
                           &P::GetIsDinosaurHpConfig, &P::SetIsDinosaurHpConfig)
            .WithNumber(P::DinosaurHpConfig, &P::GetDinosaurHpConfig, &P::SetDinosaurHpConfig),
        DevSetting::Switch("WaveConfig", "Start at wave", "从此波开始", P::IsWaveConfig, &P::GetIsWaveConfig,
                           &P::SetIsWaveConfig)
            .WithNumber(P::WaveConfig, &P::GetWaveConfig, &P::SetWaveConfig),
        DevSetting::Switch("OneMonsterConfig", "One monster a wave", "每波一只怪物", P::IsOneMonsterConfig,
                           &P::GetIsOneMonsterConfig, &P::SetIsOneMonsterConfig),
    };
}

// Made on the first call and not at a fixed point of program start, so Add can be called from
// another file's static initialiser, whichever file is initialised first.
std::vector<DevSetting>& List() {
    static std::vector<DevSetting> list = BuiltIn();
    return list;
}

// The constant exists for its initialiser, which registers Reset before main code asks for it.
const bool registered = eng::Statics::AddReset(&DeveloperPanel::Reset);

}  // namespace

const std::vector<DevSetting>& DeveloperPanel::Settings() { return List(); }
// Belongs before the first Load: the rows are built once, so a setting added later gets none.
// Growing the vector can also move its elements, so pointers to them must not be kept across this
// call.
void DeveloperPanel::Add(DevSetting setting) { List().push_back(std::move(setting)); }
// Goes back to the built-in entries alone; settings that others added are gone until they are
// added again.
void DeveloperPanel::Reset() { List() = BuiltIn(); }

// from_chars skips no blanks itself, so they are trimmed first. " 42 " gives 42 and "-5" gives -5,
// while "12a", "+3" and a number too big for int give none.
std::optional<int> DeveloperPanel::ParseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return 0;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Both tests are needed: ec reports no digits or an overflow, but "12a" parses as 12 without
    // an error and is caught only because end stops short of the text's end.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Writes the fields directly and not through the setters, so reading the store does not save it
// again. The values must be in place before Show reads them.
void DeveloperPanel::Load() {
    for (const DevSetting& s : Settings()) {
        if (s.flag && s.loadFlag) *s.flag = s.loadFlag();
        if (s.number && s.loadNumber) *s.number = s.loadNumber();
    }
    Build();
    Show();
}

void DeveloperPanel::Build() {
    if (built_) return;
    // Set before the nodes are looked up, so a layout without them is tried once; rows_ then stays
    // empty and Show has nothing to fill.
    built_ = true;
    eng::Transform* root = transform();
    eng::Transform* content = screens::Node(root, "Window/Viewport/Content");
    eng::Transform* row = screens::Node(root, "RowTemplate");
    if (!content || !row) return;
    if (auto* title = screens::Part<eng::Text>(root, "Window/Title")) title->SetText(GlobalConfig::GetLanguageText(233));
    // The close button keeps a Ref and tests it on the tap instead of relying on a raw pointer.
    eng::Ref<eng::GameObject> panel(gameObject());
    screens::Bind(root, "Window/CloseButton", [panel] {
        if (eng::GameObject* p = panel.get()) p->SetActive(false);
        PlayerSystem::OnRefreshMainPanel();  // the lobby lays itself out as the settings say now
    }, false);
    const std::vector<DevSetting>& settings = Settings();
    // One entry per setting, even when its row cannot be made; such an entry stays empty and the
    // later indexes still match.
    rows_.resize(settings.size());
    for (size_t i = 0; i < settings.size(); ++i) {
        const DevSetting& s = settings[i];
        eng::GameObject* go = eng::Instantiate(row->gameObject(), content);
        if (!go) continue;
        go->SetName(s.name);
        eng::Transform* tr = go->transform();
        if (auto* rect = eng::RectTransform::Of(go)) {
            // The anchored y is -48 for row 0, -156 for row 1 and -264 for row 2: half a row down,
            // then one pitch per row.
            rect->SetAnchoredPosition({0, -kRowHeight / 2 - kRowPitch * static_cast<float>(i)});
        }
        if (auto* label = screens::Part<eng::Text>(tr, "Label")) label->SetText(GlobalConfig::Text(s.chinese, s.english));
        // The row template holds the parts for all kinds of setting; these three lines leave
        // visible just those this setting uses.
        screens::SetShown(tr, "Check", s.flag != nullptr);
        screens::SetShown(tr, "Go", s.flag == nullptr);
        screens::SetShown(tr, "InputField", s.number != nullptr);
        if (s.flag) {
            auto* toggle = go->AddComponent<eng::Toggle>();
            toggle->graphic = screens::Part<eng::Graphic>(tr, "Check/Mark");
            toggle->targetGraphic = go->GetComponent<eng::Graphic>();
            // The function pointer is copied so that the listener does not hold a reference into
            // the settings vector, whose elements may move.
            void (*set)(bool) = s.setFlag;
            toggle->onValueChanged.AddListener([set](bool on) {
                if (set) set(on);
            });
            rows_[i].toggle = toggle;
        } else {
            auto* button = go->GetComponent<ButtonEffect>();
            if (!button) button = go->AddComponent<ButtonEffect>();
            button->AddListener(s.action, false);
        }
        if (s.number) {
            if (auto* field = screens::Part<eng::InputField>(tr, "InputField")) {
                // The index is captured and the setting looked up again on each edit, for the same
                // reason.
                field->onEndEdit.AddListener([this, i](const std::string& text) { OnNumber(i, text); });
                rows_[i].field = field;
            }
        }
        // The template is hidden, so its copy has to be switched on, here after it has been fully
        // set up.
        go->SetActive(true);
    }
    // Makes the content as tall as its rows: the 12 built-in settings alone need 12 * 108 = 1296.
    // The width stays as the layout has it.
    if (auto* rect = eng::RectTransform::Of(content->gameObject()))
        rect->SetSizeDelta({rect->sizeDelta().x, kRowPitch * static_cast<float>(settings.size())});
}

void DeveloperPanel::Show() {
    const std::vector<DevSetting>& settings = Settings();
    for (size_t i = 0; i < settings.size() && i < rows_.size(); ++i) {
        // A toggle or field is recorded only for a setting that has the matching pointer, so the
        // dereference here needs no test of its own. The quiet setters keep this fill from running
        // the listeners and saving the values again.
        if (eng::Toggle* toggle = rows_[i].toggle.get()) toggle->SetIsOnWithoutNotify(*settings[i].flag);
        if (eng::InputField* field = rows_[i].field.get()) field->SetTextWithoutNotify(std::to_string(*settings[i].number));
    }
}

// Takes a finished edit: a valid number goes to the setter, anything else is logged and changes
// nothing.
void DeveloperPanel::OnNumber(size_t index, const std::string& text) {
    const std::vector<DevSetting>& settings = Settings();
    if (index >= settings.size() || !settings[index].number) return;
    const DevSetting& s = settings[index];
    if (std::optional<int> v = ParseNumber(text)) {
        if (s.setNumber) s.setNumber(*v);
    } else {
        BB_LOG_WARN("developer panel: \"{}\" is not a whole number; {} stays {}", text, s.name, *s.number);
    }
    // Written back from the profile field in both cases, not from what was typed. A rejected "12a"
    // is replaced by the old number, and an accepted entry shows the value the field now holds.
    if (eng::InputField* field = rows_[index].field.get()) field->SetTextWithoutNotify(std::to_string(*s.number));
}

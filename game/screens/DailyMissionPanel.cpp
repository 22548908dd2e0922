/*
 * Shows the day's missions with their rewards and counts down to the end of the day. The panel
 * reads a comma-separated list of mission ids on show and gives each filled slot a
 * DailyMissionItem, which draws itself from the config table and the saved progress. Collecting a
 * reward changes the saved state through PlayerSystem, announces the new gold and draws the slot
 * again. The panel hears gold changes through an event and keeps its own timer for the countdown.
 */
#include "game/screens/DailyMissionPanel.h"

#include <cstdio>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/ScreenParts.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

using screens::Part;
using screens::SetLanguageText;
using screens::SetShown;

namespace {
// the screen's own texts (the forge and the barbecue use 16 to 18 for theirs)
constexpr int kTitle = 260, kCollect = 261, kCompleted = 262, kCountDownLabel = 263;
}  // namespace

// ------------------------------------------------------------------ one mission

void DailyMissionItem::OnAwake() {
    gold = Part<eng::Text>(t, "Gold/Text");
    description = Part<eng::Text>(t, "Description");
    schedule = t->Find("Schedule");
    scheduleText = Part<eng::Text>(t, "Schedule/Text");
    completed = t->Find("Completed");
    getButton = screens::Attach<ButtonEffect>(t, "GetButton");
    getText = Part<eng::Text>(t, "GetButton/Text");
    if (getButton) getButton->AddListener([this] { OnGetClick(); }, true);
}

void DailyMissionItem::SetContent(int id) {
    // Stored before the lookup, so after an unknown id the slot keeps its old look but its collect
    // button finds no mission and pays nothing.
    dailyMissionID = id;
    const DailyMissionReference* m = GlobalConfig::GetDailyMissionReference(id);
    if (!m) return;
    if (gold) gold->SetText(std::to_string(m->GoldReward));
    if (description) description->SetText(GlobalConfig::Text(m->DescriptionChinese, m->DescriptionEnglish));
    SetLanguageText(getText, kCollect);
    if (completed) SetLanguageText(completed->gameObject()->GetComponentInChildren<eng::Text>(true), kCompleted);
    const int p = PlayerSystem::GetDailyMission(id);
    if (scheduleText) scheduleText->SetText(std::to_string(p) + "/" + std::to_string(m->Count));
    const bool collected = PlayerSystem::GetIsGetDailyMissionReward(id);
    SetShown(completed, collected);
    // Below the goal only the progress shows, such as 2/3. From the goal on, the progress gives
    // way to the collect button, and once the reward is taken the button goes too and only the
    // completed mark is left.
    if (p < m->Count) {
        SetShown(getButton, false);
        SetShown(schedule, true);
    } else {
        SetShown(schedule, false);
        SetShown(getButton, !collected);
    }
}

void DailyMissionItem::OnGetClick() {
    const DailyMissionReference* m = GlobalConfig::GetDailyMissionReference(dailyMissionID);
    // The saved state decides here, not the button's visibility, so a tap that arrives after the
    // reward was taken cannot pay twice.
    if (!m || PlayerSystem::GetIsGetDailyMissionReward(dailyMissionID)) return;
    if (PlayerSystem::GetDailyMission(dailyMissionID) < m->Count) return;
    PlayerSystem::SetGold(PlayerSystem::Gold + m->GoldReward);
    PlayerSystem::SetIsGetDailyMissionReward(dailyMissionID, true);
    // every gold counter on screen (the lobby's, this screen's) shows the new amount
    PlayerSystem::OnRefreshGold();
    // Draws the slot from the state just saved, which hides the button and shows the completed
    // mark.
    SetContent(dailyMissionID);
}

// ------------------------------------------------------------------ the screen

void DailyMissionPanel::OnAwake() {
    countDown = Part<eng::Text>(t, "CountDown");
    dailyMissions = Part<eng::Text>(t, "DailyMissions");
    gold = Part<eng::Text>(t, "Gold/Text");
    for (int i = 0; i < 3; ++i) dailyMissionItems[i] = screens::Child(t, "Missions/" + std::to_string(i));
    if (auto* b = screens::Attach<ButtonEffect>(t, "BackButton"))
        b->AddListener([] { UIManager::ClosePanel<DailyMissionPanel>(); }, true);
}

void DailyMissionPanel::OnRegEvent() {
    PlayerSystem::EventRefreshGold.Add(this, &DailyMissionPanel::PlayerSystem_EventRefreshGold);
}
void DailyMissionPanel::OnUnregEvent() {
    PlayerSystem::EventRefreshGold.Remove(this, &DailyMissionPanel::PlayerSystem_EventRefreshGold);
}
void DailyMissionPanel::PlayerSystem_EventRefreshGold() {
    if (gold) gold->SetText(std::to_string(PlayerSystem::Gold));
}

void DailyMissionPanel::OnShow(const PanelArgs&) {
    SetLanguageText(dailyMissions, kTitle);
    SetLanguageText(Part<eng::Text>(t, "CountDownLabel"), kCountDownLabel);
    std::stringstream ids(PlayerSystem::GetDailyMissionIDS());
    std::string id;
    // With "4,7,9" the slots 0, 1 and 2 get missions 4, 7 and 9. Ids beyond the third are not
    // read, and with a shorter list the remaining slots are left as they are.
    for (size_t i = 0; i < dailyMissionItems.size() && std::getline(ids, id, ','); ++i) {
        eng::GameObject* slot = dailyMissionItems[i];
        if (!slot) continue;
        // The component is added on the first show and found again on later ones, so its button
        // listener is attached once.
        DailyMissionItem* item = slot->GetComponent<DailyMissionItem>();
        if (!item) item = slot->AddComponent<DailyMissionItem>();
        int value = 0;
        // the list is ours, but a hand-edited save may hold anything: a non-number fills nothing
        if (std::sscanf(id.c_str(), "%d", &value) == 1) item->SetContent(value);
    }
    // The handler is called directly because the label must be right on opening, without waiting
    // for a gold event.
    PlayerSystem_EventRefreshGold();
    // the countdown right away, not a tenth of a second later
    time = 0;
    if (countDown) countDown->SetText(TimeLeftToday(eng::Clock::Now()));
}

// Counts the seconds from now to 23:59:59 and splits them. At 21:30:15 there are 8984 left: 8984 /
// 3600 is 2, 149 minutes % 60 is 29 and 8984 % 60 is 44, which gives "02:29:44".
std::string DailyMissionPanel::TimeLeftToday(const eng::DateTime& now) {
    eng::DateTime end = now;
    end.hour = 23;
    end.minute = 59;
    end.second = 59;
    long long left = end.ToSeconds() - now.ToSeconds();
    // Keeps a minus sign out of the text.
    if (left < 0) left = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
    return buf;
}

void DailyMissionPanel::OnUpdate() {
    time += eng::Time::deltaTime();
    if (time <= RefreshTime) return;
    // Starts again from zero instead of carrying the excess over, so one long frame causes one
    // rewrite and not several.
    time = 0;
    if (countDown) countDown->SetText(TimeLeftToday(eng::Clock::Now()));
}

/*
 * Draws the sign-in calendar from the profile and pays out the day that is due. The cells are
 * created once on awake; showing the panel and collecting both go through SetContent, which
 * corrects the stored day count, picks today's day and refreshes the cells. OnGetClick relies on
 * that pass: it pays what nowSignReference points to, then advances the count, stamps the time and
 * draws again.
 */
#include "game/screens/SignPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "game/data/GlobalConfig.h"
#include "game/data/ItemCost.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/SignItem.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

using screens::Part;

namespace {
constexpr int kTitle = 31, kCollect = 32;
}

void SignPanel::OnAwake() {
    title = Part<eng::Text>(t, "Title");
    getButton = screens::Attach<ButtonEffect>(t, "GetButton");
    getText = Part<eng::Text>(t, "GetButton/Text");
    if (getButton) getButton->AddListener([this] { OnGetClick(); }, true);
    if (auto* b = screens::Attach<ButtonEffect>(t, "CloseButton"))
        b->AddListener([] { UIManager::ClosePanel<SignPanel>(); }, true);

    eng::GameObject* gridObject = screens::Child(t, "ScrollRect/Viewport/Grid");
    const eng::Prefab* item = eng::Resources::Load<eng::Prefab>("Prefabs/UI/SignItem");
    // Without the grid or the prefab signItems stays empty, but the button wired above still
    // collects, since the day comes from the config list and not from the cells.
    if (!gridObject || !item) {
        BB_LOG_ERROR("SignPanel: no calendar (\"ScrollRect/Viewport/Grid\" and \"Prefabs/UI/SignItem\" are needed)");
        return;
    }
    const auto days = GlobalConfig::GetSignList();
    for (size_t i = 0; i < days.size(); ++i) {
        eng::GameObject* g = eng::Instantiate(item, gridObject->transform());
        if (!g) break;
        g->SetName(std::to_string(i));
        g->transform()->SetLocalPosition({0, 0, 0});
        g->transform()->SetLocalScale({1, 1, 1});
        signItems.emplace_back(g->AddComponent<SignItem>());
    }
}

void SignPanel::OnShow(const PanelArgs&) { SetContent(); }

void SignPanel::SetContent() {
    screens::SetLanguageText(title, kTitle);
    screens::SetLanguageText(getText, kCollect);
    const auto days = GlobalConfig::GetSignList();
    const int n = static_cast<int>(days.size());
    int d = PlayerSystem::GetSignDays();
    isReceivedToday = PlayerSystem::GetIsReceivedToday();
    // A collection today means at least one day is done, so a count below 1 is raised to show the
    // first day as collected.
    if (isReceivedToday && d < 1) {
        d = 1;
        PlayerSystem::SetSignDays(d);
    } else if (!isReceivedToday && (d < 1 || d >= n)) {
        d = 0;  // a finished cycle starts over
        PlayerSystem::SetSignDays(d);
    }
    // `d` counts collected days while `today` is an index from 0. With d = 3, today is 2 once
    // collected (the day just paid) and 3 before that (the day to pay).
    const int today = isReceivedToday ? d - 1 : d;
    nowSignReference = today >= 0 && today < n ? days[static_cast<size_t>(today)] : nullptr;
    // a day not collected yet can be collected, also when the screen was open over midnight
    screens::SetShown(getButton, !isReceivedToday && nowSignReference);
    // Both sizes bound the loop because creating the cells may have stopped early.
    for (size_t i = 0; i < signItems.size() && i < days.size(); ++i)
        if (SignItem* item = signItems[i].get()) item->SetContent(days[i], d, static_cast<int>(i));
}

void SignPanel::OnGetClick() {
    if (PlayerSystem::GetIsReceivedToday()) return;
    SetContent();  // today's day as the profile has it now
    if (!nowSignReference) return;
    ItemCost::Add(nowSignReference->ItemType, nowSignReference->Reward);
    const int n = static_cast<int>(GlobalConfig::GetSignList().size());
    const int d = PlayerSystem::GetSignDays();
    // Collecting the last of seven days stores 7, not 0, so the full row of marks stays up until
    // SetContent finds a day not yet collected and starts over.
    PlayerSystem::SetSignDays(d + 1 > n ? 0 : d + 1);
    PlayerSystem::SetLastSignTime(eng::Clock::Now());
    PlayerSystem::OnRefreshGold();
    SetContent();
}

/*
 * Fills one cell of the sign-in calendar. The parts are looked up once on awake, and SetContent
 * then rewrites the cell from a day's record as often as it is called.
 */
#include "game/screens/SignItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/screens/ScreenParts.h"

using screens::Part;

void SignItem::OnAwake() {
    title = Part<eng::Text>(t, "Title");
    count = Part<eng::Text>(t, "Count");
    icon = Part<eng::Image>(t, "Icon");
    received = t->Find("Received");
}

void SignItem::SetContent(const SignReference* signReference, int signDays, int index) {
    if (!signReference) return;
    // each day shows what it pays (gold, meat, fragments, diamonds)
    Global::SetSprite(icon, "Item", signReference->Icon, false);
    if (count) count->SetText(std::to_string(signReference->Reward));
    if (title) title->SetText(GlobalConfig::Text(signReference->DayChinese, signReference->DayEnglish));
    // `index` counts from 0: with 3 days collected, cells 0 to 2 carry the mark and cell 3 does
    // not.
    screens::SetShown(received, index < signDays);
}

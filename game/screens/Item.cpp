/*
 * Fills a settlement tile and credits the profile in the same call. The caption is driven by a
 * tween while the stored amount changes at once, so cutting the animation short costs no reward.
 * Both setters run CountUp and then Grant, and a null reference leaves the tile and the profile as
 * they were.
 */
#include "game/screens/Item.h"

#include <charconv>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "game/data/Define.h"
#include "game/data/Global.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/FindChild.h"

void Item::OnAwake() {
    icon = FindChild<eng::Image>(t, "Icon");
    count = FindChild<eng::Text>(t, "Count");
}

void Item::SetContent(const ItemReference* reference, int itemCount) {
    if (!reference) return;
    Global::SetSprite(icon.get(), "Settlement", reference->Icon, true);
    CountUp(0, itemCount);
    Grant(reference, itemCount);
}

void Item::SetDoubleRewardContent(const ItemReference* reference, int itemCount) {
    if (!reference) return;
    // `itemCount` is the single reward in both calls: with 30 the caption runs from +30 to +60,
    // and Grant adds another 30.
    CountUp(itemCount, 2 * itemCount);
    Grant(reference, itemCount);
}

void Item::CountUp(int from, int to) {
    // The running count has to end first, or two tweens would write the same caption in turn.
    counting_.Kill();
    ShowCount(static_cast<float>(from));
    counting_ = eng::DOTween::Virtual(static_cast<float>(from), static_cast<float>(to), CountTime,
                                      [this](float v) { ShowCount(v); })
                    .SetTarget(this);
}

void Item::ShowCount(float value) {
    eng::Text* label = count.get();
    if (!label) return;
    char buf[24] = {'+'};
    // Rounding down shows 12.9 as +12; the buffer fits the plus sign and the longest 64-bit
    // number.
    char* end = std::to_chars(buf + 1, buf + sizeof buf, static_cast<long long>(std::floor(value))).ptr;
    label->SetText(std::string_view(buf, static_cast<size_t>(end - buf)));
}

void Item::Grant(const ItemReference* reference, int itemCount) {
    switch (reference->ItemType) {
        case Define::ItemType::Gold: PlayerSystem::SetGold(PlayerSystem::Gold + itemCount); break;
        case Define::ItemType::BowFragment: PlayerSystem::SetBowFragment(PlayerSystem::BowFragment + itemCount); break;
        case Define::ItemType::SwordFragment:
            PlayerSystem::SetSwordFragment(PlayerSystem::SwordFragment + itemCount);
            break;
        case Define::ItemType::Diamond: PlayerSystem::SetDiamond(PlayerSystem::Diamond + itemCount); break;
        case Define::ItemType::Meat: PlayerSystem::SetMeat(PlayerSystem::Meat + itemCount); break;
        default: break;  // experience is shown, not kept
    }
}

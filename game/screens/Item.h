#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/data/ConfigRecords.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

/// One reward tile of the settlement: the item's picture and a count that runs up to what was won.
/// Filling it stores the reward in the profile at once.
class Item : public UIPanelBehaviour {
public:
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Text> count;

    /// Shows `itemCount` of the item, counting up from 0, and gives the profile as much.
    void SetContent(const ItemReference* reference, int itemCount);
    /// The doubled reward: the count runs on to twice `itemCount`, and the profile gains it again.
    void SetDoubleRewardContent(const ItemReference* reference, int itemCount);

    void OnAwake() override;

    /// Seconds a count takes to run up.
    static constexpr float CountTime = 0.5f;

    /// Adds `itemCount` of the item to the profile by its type (gold, bow and sword fragments,
    /// diamonds, meat) and saves it; other types (experience) are shown only.
    static void Grant(const ItemReference* reference, int itemCount);

private:
    void CountUp(int from, int to);
    void ShowCount(float value);
    eng::Tween counting_;
};

#pragma once
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/screens/ScreenAdvert.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng
class BuffItem;
class ButtonEffect;

/// The buff screen: three reels of buff cards spin fast, slow down, and stop together with three
/// different buffs in their windows. One tap takes a card's buff (it acts on the hero at once); the
/// two cards left slide together, a video offers them as well (get all), and two seconds later skip
/// closes the screen. While it is open the hero's power does not regenerate.
class BuffPanel : public UIPanelBehaviour {
public:
    static constexpr int ReelCount = 3;
    static constexpr int CardCount = 4;
    /// Card steps a second: fast, then slow.
    static constexpr float FastSpeed = 10.0f;
    static constexpr float SlowSpeed = 1.0f;
    static constexpr float FastSeconds = 0.8f;
    static constexpr float SlowSeconds = 0.4f;
    /// The rewarded video of get all.
    static constexpr const char* GetAllAdsKey = "GetAllBuffs";

    /// The reels: reel i holds the cards "Mask<i>/0" ... "Mask<i>/3".
    std::array<std::array<eng::Ref<BuffItem>, CardCount>, ReelCount> buffLists;
    float moveSpeed = 0;
    /// Each card's place along its reel, in card steps (the fifth column is never read).
    std::array<std::array<float, 5>, ReelCount> progress{};
    /// The reel stops, top to bottom.
    static inline const std::array<eng::Vector3, 5> positions = {
        eng::Vector3{0, 660, 0}, eng::Vector3{0, 330, 0}, eng::Vector3{0, 0, 0}, eng::Vector3{0, -330, 0},
        eng::Vector3{0, -660, 0}};
    /// The reel windows "Mask0" ... "Mask2".
    std::array<eng::Ref<eng::Transform>, ReelCount> masks;
    std::array<bool, ReelCount> isAutoStop{};
    std::array<bool, ReelCount> isStopUpdatePos{};
    /// The cards that show when the reels stop (card 0 of each reel).
    std::vector<eng::Ref<BuffItem>> randomBuffItems;
    eng::Ref<BuffItem> selectBuffItem;
    eng::Ref<eng::Text> title, getAll, skip;
    eng::Ref<ButtonEffect> getAllButton, skipButton;
    bool isShowSkip = false;
    /// Seconds since the card was taken.
    float time = 0;

    void OnAwake() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;

    void PlayerSystem_EventSelectBuff(BuffItem* card);
    /// Skip: power regenerates again, the hero shows the buff taken, the screen closes.
    void OnSkipClick();
    /// Get all: a rewarded video for the two cards not taken.
    void OnGetAllClick();
    /// The get-all video was watched: the two other buffs are taken too and the screen closes.
    void OnWatchVideoFinished();

    ScreenAdvert advert;

private:
    eng::Routine SetSpeed();
    void MovePosition(int reel, int card);
    void Finish(const std::vector<const BuffReference*>& shown);
    eng::RoutineHandle speedRoutine_{};
    bool finished_ = false;
    /// What the hero is told to show, kept so that closing the screen allocates nothing.
    std::vector<const BuffReference*> shown_;
};

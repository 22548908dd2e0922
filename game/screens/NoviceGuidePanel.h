#pragma once
#include "engine/tween/Tween.h"
#include "game/screens/TabBar.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Image;
class Text;
class Transform;
}  // namespace eng
class ButtonEffect;

/// The novice guide: a caption, a pointing hand, a dark mask or a background that takes every
/// touch, and copies of the lobby buttons the player must press. In the guided first battle it
/// shows steps 1 to 3 (move, attack, the boss's warning) and lets touches through to the game;
/// in the lobby steps 4 to 6 (the weapons tab, the first upgrade, the switch) and only the
/// highlighted copy can be pressed. Each scene has its own guide, starting from step 0.
class NoviceGuidePanel : public UIPanelBehaviour {
public:
    eng::Image* hand = nullptr;
    /// The caption ("Title") and its label.
    eng::Transform* title = nullptr;
    eng::Text* titleText = nullptr;
    eng::Transform* mask = nullptr;
    eng::Image* background = nullptr;
    /// The copy of the lobby's weapons tab, dressed as the chosen tab.
    TabBar::Tab weapons;
    eng::Text* upgrade = nullptr;
    eng::Transform* upgradeConsume = nullptr;
    ButtonEffect* weaponsButton = nullptr;
    ButtonEffect* upgradeButton = nullptr;
    ButtonEffect* changeWeaponButton = nullptr;
    eng::Tween sequence;
    int step = 0;
    float radian = 0;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnUpdate() override;
    void OnBeginDisable() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;

    void SetContent();
    /// After the battle steps: the boss may act, and the guide goes.
    void ClosePanel();
    void OnWeaponsClick();
    void OnUpgradeClick();
    void OnChangeWeaponClick();
    void PlayerSystem_EventNoviceGuideCompleteStep();

    /// The lobby's steps run once the guided battle is won; before that the guide is in the battle.
    static bool InLobby();
    /// Seconds the battle captions stay, and the pause after the guided upgrade.
    static constexpr float CaptionTime = 4.0f, UpgradePause = 1.0f;
    static constexpr float MaskHeight = 2048.0f;
    /// How far the hand's finger reaches into the button it points at.
    static constexpr float HandOverlap = 20.0f;

private:
    /// Puts each button copy over the lobby button it stands for, as the lobby is laid out now.
    void PlaceCopies();
    /// Gives the cost row's and the switch's copies the pictures and counts of the real ones.
    void MirrorCopies();
    void ShowCaption(int textId, float y);
    void ShowMask();
    void ShowOnly(const eng::Component* copy);
    /// The hand's finger onto the copy's lower edge, coming up from below, or for the tab at the
    /// foot of the screen onto its upper edge from above: never over its label or picture.
    void PointAt(const ButtonEffect* copy, bool fromAbove);
    void SetClicksTaken(bool taken);
};

#pragma once
#include "game/data/ConfigRecords.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class ButtonEffect;

/// One skin on the skins sheet: worn (white circle and mark), owned (its picture), locked (its
/// shadow) or ready to claim (its fragments reached the goal). A tap wears an owned skin.
class SkinItem : public UIPanelBehaviour {
public:
    eng::Image* icon = nullptr;
    eng::Image* whiteCircle = nullptr;
    eng::Image* selectSkin = nullptr;
    eng::Text* count = nullptr;
    ButtonEffect* cliamButton = nullptr;
    eng::Text* claim = nullptr;
    const ItemReference* itemReference = nullptr;

    void OnAwake() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;

    void SetContent(const ItemReference* reference);
    /// A tap on the item: wears the skin when it is owned; a locked one does nothing.
    void OnItemClick();
    /// The claim of a skin whose fragments are complete: it becomes owned and worn at once.
    void OnClaimClick();
    void PlayerSystem_EventRefreshSelectSkin(int skinID);

private:
    void CompleteClaim();
};

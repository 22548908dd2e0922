#pragma once
#include "engine/core/Ref.h"
#include "game/data/ConfigRecords.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class ButtonEffect;

/// One buff card of the buff screen's reels: the buff's picture (the card's own image), its name
/// (child "Title") and the card's own button. A tap while the reels allow one takes the card's
/// buff: its record joins PlayerSystem::SelectBuffItems, where the hero, its arrows and its sword
/// skill read it, and the hero recomputes its buff values at once.
class BuffItem : public UIPanelBehaviour {
public:
    eng::Ref<eng::Image> image;
    eng::Ref<eng::Text> title;
    eng::Ref<ButtonEffect> button;
    /// The buff the card shows.
    const BuffReference* Reference = nullptr;

    void OnAwake() override;
    /// Shows `reference`: its picture from the atlas "Buff" (at the layout's size) and its name.
    void SetContent(const BuffReference* reference);
    /// Takes the card's buff, once per screen and only once the reels have stopped.
    void OnClick();
};

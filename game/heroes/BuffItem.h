#pragma once
#include "game/data/ConfigRecords.h"
#include "game/ui/UIPanelBehaviour.h"

/// One buff card of the buff screen's reels. A card the player takes joins
/// PlayerSystem::SelectBuffItems, where the hero, its arrows and its sword skill read `Reference`.
/// The card's picture, title and button arrive with the buff screen.
class BuffItem : public UIPanelBehaviour {
public:
    /// The buff the card shows.
    const BuffReference* Reference = nullptr;

    void SetContent(const BuffReference* reference) { Reference = reference; }
};

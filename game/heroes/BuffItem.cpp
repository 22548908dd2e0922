/*
 * Fills a card with a buff and turns a tap into a choice. OnAwake wires the button to OnClick,
 * SetContent stores the record, and OnClick passes it on through PlayerSystem state that the cards
 * share.
 */
#include "game/heroes/BuffItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/ui/ButtonEffect.h"

void BuffItem::OnAwake() {
    image = GetComponent<eng::Image>();
    if (eng::Transform* child = transform()->Find("Title")) title = child->gameObject()->GetComponent<eng::Text>();
    ButtonEffect* b = GetComponent<ButtonEffect>();
    if (!b) b = gameObject()->AddComponent<ButtonEffect>();
    button = b;
    b->AddListener([this] { OnClick(); }, false);
}

void BuffItem::SetContent(const BuffReference* reference) {
    Reference = reference;
    if (!reference) return;
    Global::SetSprite(image.get(), "Buff", reference->BuffIcon, false);
    if (eng::Text* label = title.get()) label->SetText(GlobalConfig::Text(reference->ChineseName, reference->EnglishName));
}

void BuffItem::OnClick() {
    if (!PlayerSystem::IsCanClickBuffButton) return;
    // Cleared before anything else, so a second tap on this or another card stops at the check
    // above.
    PlayerSystem::IsCanClickBuffButton = false;
    // The record must be in the list before OnBuffTakeEffect, which has the hero recompute its
    // values.
    if (Reference) PlayerSystem::SelectBuffItems.push_back(Reference);
    PlayerSystem::OnSelectBuff(this);
    PlayerSystem::OnBuffTakeEffect();
}

/*
 * Shows a buff's name as a rising label: CreateBuff runs Init on a pooled copy before activation,
 * then OnUpdate lifts it until ShowTime runs out and Restore asks the pool to take it back.
 */
#include "game/heroes/Buff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/GlobalConfig.h"

void Buff::OnAwake() { text = GetComponent<eng::Text>(); }

void Buff::Init(eng::Transform* host, const BuffReference* reference) {
    hostTrans = host;
    if (!text) text = GetComponent<eng::Text>();
    if (eng::Text* label = text.get()) {
        label->fontSize = 40;
        // Without a record the text is emptied, so a reused label does not show its last buff.
        label->SetText(reference ? GlobalConfig::Text(reference->ChineseName, reference->EnglishName) : std::string());
    }
    transform()->SetLocalScale({1, 1, 1});
    Restore = false;
    time = 0;
    if (host) PlaceAt(transform(), host->position());
}

void Buff::OnUpdate() {
    if (!RiseFromHost(time, ShowTime)) Restore = true;
}

Buff* BuffFactory::CreateBuff(eng::Transform* hostTrans, const BuffReference* reference) {
    return Spawn([&](Buff& b) { b.Init(hostTrans, reference); }, InitOrder::BeforeActivate);
}

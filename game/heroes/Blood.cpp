/*
 * Shows damage amounts as rising text. Init styles a pooled label, writes the amount and resets
 * the clock before the label is activated; OnUpdate then lifts and shrinks it until RiseFromHost
 * reports that the time is up.
 */
#include "game/heroes/Blood.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace {
struct Style {
    eng::Color color;
    int fontSize;
};
Style StyleOf(Define::BloodType type) {
    switch (type) {
        case Define::BloodType::Player: return {{1, 0, 0, 1}, 100};
        case Define::BloodType::Crit: return {{1, 0.92f, 0.016f, 1}, 100};
        case Define::BloodType::Normal: break;
    }
    return {eng::Color::White(), 80};
}
}  // namespace

void Blood::OnAwake() { text = GetComponent<eng::Text>(); }

void Blood::Init(eng::Transform* host, int attack, Define::BloodType bloodType) {
    hostTrans = host;
    if (!text) text = GetComponent<eng::Text>();
    if (eng::Text* label = text.get()) {
        const Style style = StyleOf(bloodType);
        label->color = style.color;
        label->fontSize = style.fontSize;
        // "-" and the amount, written in place: a number every hit allocates nothing
        char digits[16] = {'-'};
        // The longest int, -2147483648, takes 11 characters, so with the leading '-' it fits in
        // 16. to_chars adds no terminator, hence the explicit length: 125 gives "-125", length 4.
        auto [end, ec] = std::to_chars(digits + 1, digits + sizeof digits, attack);
        label->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    transform()->SetLocalScale({1, 1, 1});
    time = 0;
    Restore = false;
    if (host) PlaceAt(transform(), host->position());
}

void Blood::OnUpdate() {
    if (!RiseFromHost(time, ShowTime)) {
        Restore = true;
        return;
    }
    // The shrink counts frames, not seconds: at 60 frames a second 80 falls to about 32 in 0.8 s,
    // so Init must set the size again on reuse.
    if (eng::Text* label = text.get()) label->fontSize -= 1;
}

Blood* BloodFactory::CreateBlood(eng::Transform* hostTrans, int attack, Define::BloodType bloodType) {
    return Spawn([&](Blood& b) { b.Init(hostTrans, attack, bloodType); }, InitOrder::BeforeActivate);
}

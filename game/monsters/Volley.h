#pragma once
#include "engine/core/Ref.h"

class BaseMonster;

/// Whose volley a projectile or a warning circle belongs to: the monster that cast it and which of
/// its volleys it was. MonsterSystem's landing and circle events carry only an index, so whoever
/// raises one names the caster for the length of the raise (VolleySender), and only that monster,
/// and only for the volley it still holds, reacts.
struct VolleyTag {
    eng::Ref<BaseMonster> caster;
    int volley = 0;
};

/// Names the caster of the landing or circle event raised while it lives:
///   { VolleySender from(owner); MonsterSystem::OnAttackPlayer(209, index); }
/// An event raised without one reaches no monster.
class VolleySender {
public:
    explicit VolleySender(const VolleyTag& tag) : previous_(current_) { current_ = &tag; }
    ~VolleySender() { current_ = previous_; }
    VolleySender(const VolleySender&) = delete;
    VolleySender& operator=(const VolleySender&) = delete;

    /// The tag of the event being raised, or none.
    static const VolleyTag* Current() { return current_; }

private:
    const VolleyTag* previous_;
    static inline const VolleyTag* current_ = nullptr;
};

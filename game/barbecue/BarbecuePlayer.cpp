/*
 * Turns two PlayerSystem events into animator triggers for a barbecue figure. A refresh event
 * brings the state to play, a collection of gold forces the cheer, and both go through
 * ChangeState, which clears the pending triggers before setting one. The cheer clip calls back at
 * its end through an animation event, and that callback counts loops until it hands over to idle.
 */
#include "game/barbecue/BarbecuePlayer.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "game/data/PlayerSystem.h"

namespace {
using State = Define::PlayerState;

// Must hold the same names TriggerOf can return: one missing here would not be reset when another
// state is chosen.
constexpr std::array<const char*, 10> kTriggers = {"IsIdle",  "IsDance1", "IsDance2", "IsDance3", "IsDance4",
                                                   "IsDance5", "IsSad1",   "IsSad2",   "IsSad3",   "IsCheer"};

const char* TriggerOf(State s) {
    switch (s) {
        case State::Idle: return "IsIdle";
        case State::Cheer: return "IsCheer";
        case State::Dance1: return "IsDance1";
        case State::Dance2: return "IsDance2";
        case State::Dance3: return "IsDance3";
        case State::Dance4: return "IsDance4";
        case State::Dance5: return "IsDance5";
        case State::Sad1: return "IsSad1";
        case State::Sad2: return "IsSad2";
        case State::Sad3: return "IsSad3";
        default: return nullptr;
    }
}
}  // namespace

void BarbecuePlayer::Awake() {
    animator = GetComponent<eng::Animator>();
    // the clips are shared by all six figures: the cheer's end is hooked once for the whole run
    if (eng::Animator* a = animator.get(); a && !eng::ListsAll(PlayerSystem::BarbecuePlayerAnimationClips, a->GetClips())) {
        eng::Keep(PlayerSystem::BarbecuePlayerAnimationClips, a->GetClips());
        // The HasEvent check matters because a second OnCheerComplete at the clip's end would
        // count each loop twice.
        if (eng::AnimationClip* cheer = a->FindClip(CheerClip); cheer && !cheer->HasEvent("OnCheerComplete", cheer->length))
            a->AddEvent(CheerClip, "OnCheerComplete", cheer->length);
    }
    PlayerSystem::EventCollectGold.Add(this, &BarbecuePlayer::PlayerSystem_EventCollectGold);
    PlayerSystem::EventRefreshBarbecuePlayerState.Add(this, &BarbecuePlayer::PlayerSystem_EventRefreshBarbecuePlayerState);
}

void BarbecuePlayer::OnDestroy() {
    PlayerSystem::EventCollectGold.Remove(this, &BarbecuePlayer::PlayerSystem_EventCollectGold);
    PlayerSystem::EventRefreshBarbecuePlayerState.Remove(this,
                                                         &BarbecuePlayer::PlayerSystem_EventRefreshBarbecuePlayerState);
}

void BarbecuePlayer::ChangeState(Define::PlayerState state) {
    // Sad1 to Sad3 and Dance1 to Dance5 must stay consecutive in the enum, since the roll is added
    // to the first: a roll of 2 for Sad gives Sad3.
    if (state == State::Sad) state = static_cast<State>(static_cast<int>(State::Sad1) + eng::Random::Range(0, 3));
    if (state == State::Dance) state = static_cast<State>(static_cast<int>(State::Dance1) + eng::Random::Range(0, 5));
    const char* trigger = TriggerOf(state);
    eng::Animator* a = animator.get();
    if (!trigger || !a) return;
    // a cheer interrupted earlier must not shorten the next one
    if (state == State::Cheer) cheerTime = 0;
    for (const char* t : kTriggers) a->ResetTrigger(t);
    a->SetTrigger(trigger);
}

void BarbecuePlayer::OnCheerComplete() {
    // With CheerLoops at 4, the first three calls return here and the fourth resets the count and
    // goes idle.
    if (++cheerTime < CheerLoops) return;
    cheerTime = 0;
    ChangeState(State::Idle);
}

void BarbecuePlayer::PlayerSystem_EventCollectGold() { ChangeState(State::Cheer); }

void BarbecuePlayer::PlayerSystem_EventRefreshBarbecuePlayerState(Define::PlayerState state) { ChangeState(state); }

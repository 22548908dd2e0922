/*
 * Turns each raised hub event into one JSON line, hashes it and, when a path was given, writes it
 * to a file. The constructor subscribes a handler per event through Hook; when an event fires,
 * Format picks a Put overload for each argument by its type, and Write wraps the result with the
 * frame number and the event's name. The destructor takes the handlers off again before it closes
 * the file.
 */
#include "app/common/Events.h"

#include <cerrno>
#include <cstring>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/heroes/BuffItem.h"
#include "game/monsters/BaseMonster.h"

namespace app {
namespace {

void Quoted(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// Nine significant digits bring a finite float back exactly: 0.1f is written as 0.100000001.
void Put(std::string& out, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    out += buf;
}
void Put(std::string& out, const eng::Vector3& v) {
    out += '[';
    Put(out, v.x);
    out += ',';
    Put(out, v.y);
    out += ',';
    Put(out, v.z);
    out += ']';
}
// A missing component and one without a game object both give null, so the argument keeps its
// place in the array.
void PutObject(std::string& out, const eng::Component* c) {
    if (!c || !c->gameObject()) out += "null";
    else Quoted(out, c->gameObject()->name());
}
void Put(std::string& out, BasePlayer* p) { PutObject(out, p); }
void Put(std::string& out, BaseMonster* m) { PutObject(out, m); }
void Put(std::string& out, BuffItem* b) {
    if (!b || !b->Reference) out += "null";
    else out += std::to_string(b->Reference->ID);
}
// Takes a pointer to any type with an ID member, so a new kind of table row needs no overload of
// its own.
template <class Row>
    requires requires(const Row* r) { r->ID; }
void Put(std::string& out, const Row* row) {
    if (!row) out += "null";
    else out += std::to_string(row->ID);
}
void Put(std::string& out, const std::vector<const BuffReference*>& rows) {
    out += '[';
    bool first = true;
    for (const BuffReference* r : rows) {
        if (!first) out += ',';
        first = false;
        Put(out, r);
    }
    out += ']';
}
// Enums are logged as their numbers, so renumbering an enum changes the lines and the fingerprint.
// Only bool is written as a word.
template <class T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>)
void Put(std::string& out, T v) {
    if constexpr (std::is_same_v<T, bool>) out += v ? "true" : "false";
    else out += std::to_string(static_cast<long long>(v));
}

// Joins the arguments with commas, left to right: (3, true) gives 3,true and no arguments give an
// empty string. Put overloads for new argument types belong above this template, where its name
// lookup can find them.
template <class... Args>
std::string Format(const Args&... args) {
    std::string out;
    bool first = true;
    ((out += first ? "" : ",", first = false, Put(out, args)), ...);
    return out;
}

// The handler keeps a reference to the log and the bare `name` pointer, so the log must outlive
// the subscription and `name` must be a string literal. The matching removal goes into `unhook`
// for the destructor to run.
template <class... Args>
void Hook(eng::Event<Args...>& event, const char* name, EventLog& log, std::vector<std::function<void()>>& unhook) {
    const eng::HandlerId id = event.Add([&log, name](Args... args) { log.Write(name, Format(args...)); });
    unhook.push_back([&event, id] { event.Remove(id); });
}

}  // namespace

EventLog::EventLog(const std::string& path) {
    if (!path.empty()) {
        // Binary mode keeps line ends untranslated, so the file holds the same bytes that are
        // hashed. If opening fails, the hooks below are still made and the fingerprint still
        // grows.
        file_ = std::fopen(path.c_str(), "wb");
        if (!file_) error_ = "cannot write the event log " + path + ": " + std::strerror(errno);
    }
    frame0_ = eng::Time::frameCount();
    // every hub event, in one list: a new event belongs here too
#define BB_HOOK(hub, event) Hook(hub::event, #event, *this, unhook_)
    // The macro turns the event's identifier into the logged name, so renaming an event changes
    // the log as well.
    BB_HOOK(PlayerSystem, EventChangePlayerState);
    BB_HOOK(PlayerSystem, EventRefreshHp);
    BB_HOOK(PlayerSystem, EventRefreshPower);
    BB_HOOK(PlayerSystem, EventRefreshAddPower);
    BB_HOOK(PlayerSystem, EventRefreshJudgePlayerState);
    BB_HOOK(PlayerSystem, EventRefreshReleaseSkill);
    BB_HOOK(PlayerSystem, EventRefreshReleaseSkillComplete);
    BB_HOOK(PlayerSystem, EventShakeCamera);
    BB_HOOK(PlayerSystem, EventPullCamera);
    BB_HOOK(PlayerSystem, EventPlayerAttacked);
    BB_HOOK(PlayerSystem, EventPlayerStriked);
    BB_HOOK(PlayerSystem, EventInitPlayerStriked);
    BB_HOOK(PlayerSystem, EventResurgence);
    BB_HOOK(PlayerSystem, EventRefreshWeapon);
    BB_HOOK(PlayerSystem, EventCollectGold);
    BB_HOOK(PlayerSystem, EventRefreshGold);
    BB_HOOK(PlayerSystem, EventRefreshBarbecuePlayerState);
    BB_HOOK(PlayerSystem, EventRefreshWeaponPanel);
    BB_HOOK(PlayerSystem, EventRefreshBarbecueGolds);
    BB_HOOK(PlayerSystem, EventRefreshWeaponsRedPoint);
    BB_HOOK(PlayerSystem, EventShowWave);
    BB_HOOK(PlayerSystem, EventSelectBuff);
    BB_HOOK(PlayerSystem, EventBuffTakeEffect);
    BB_HOOK(PlayerSystem, EventRefreshSelectSkin);
    BB_HOOK(PlayerSystem, EventRefreshSkin);
    BB_HOOK(PlayerSystem, EventOpenSkinPanel);
    BB_HOOK(PlayerSystem, EventPlayBuffEffects);
    BB_HOOK(PlayerSystem, EventRefreshMainPanel);
    BB_HOOK(PlayerSystem, EventNoviceGuideCompleteStep);
    BB_HOOK(PlayerSystem, EventRefreshNoviceGuideMonsters);
    BB_HOOK(PlayerSystem, EventNoviceGuideClickWeaponsButton);
    BB_HOOK(PlayerSystem, EventNoviceGuideClickUpgradeWeaponButton);
    BB_HOOK(PlayerSystem, EventNoviceGuideClickChangeWeaponButton);
    BB_HOOK(PlayerSystem, EventShowMainDail);
    BB_HOOK(MonsterSystem, EventRefreshBossHp);
    BB_HOOK(MonsterSystem, EventAttacked);
    BB_HOOK(MonsterSystem, EventSkillAttacked);
    BB_HOOK(MonsterSystem, EventAttackPlayer);
    BB_HOOK(MonsterSystem, EventMeteoriteRedCircleExpand);
    BB_HOOK(MonsterSystem, EventMeteoriteRedCircleRestore);
    BB_HOOK(MonsterSystem, EventFireballRedCircleExpand);
    BB_HOOK(MonsterSystem, EventFireballRedCircleRestore);
    BB_HOOK(MonsterSystem, EventStoneRedCircleExpand);
    BB_HOOK(MonsterSystem, EventStoneRedCircleRestore);
    BB_HOOK(MonsterSystem, EventSpitSnowball);
#undef BB_HOOK
}

// Handlers go first: one left behind would call Write on a log that no longer exists.
EventLog::~EventLog() {
    for (auto& u : unhook_) u();
    if (file_) std::fclose(file_);
}

// `line_` is a member so that its storage is reused from line to line. With frame0_ at 100, an
// event in frame 112 is logged as frame 12.
void EventLog::Write(const char* event, const std::string& args) {
    line_.clear();
    line_ += "{\"frame\":";
    line_ += std::to_string(eng::Time::frameCount() - frame0_);
    line_ += ",\"event\":\"";
    line_ += event;
    line_ += "\",\"args\":[";
    line_ += args;
    line_ += "]}\n";
    // Hashing comes before the file write and does not depend on it, so a full disk leaves the
    // fingerprint intact. Later writes are still tried after a failure, but `error_` keeps the
    // first message.
    hash_.Update(line_);
    ++lines_;
    if (file_ && std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size() && error_.empty())
        error_ = std::string("writing the event log failed: ") + std::strerror(errno);
}

std::string EventLog::Sha256Hex() const {
    // The digest is taken from a copy, so the running hash can go on taking lines afterwards.
    Sha256 copy = hash_;
    return copy.HexDigest();
}

void EventLog::Flush() {
    if (file_) std::fflush(file_);
}

}  // namespace app

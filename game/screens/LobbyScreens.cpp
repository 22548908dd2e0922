/*
 * Keeps two tables of callbacks, openers and behaviours, that are filled by name and called by
 * name. Adding a name again replaces its callback, and a name without a usable one is logged once
 * and answered with false.
 */
#include "game/screens/LobbyScreens.h"

#include <map>
#include <set>

#include "engine/core/Statics.h"
#include "engine/util/Log.h"

namespace LobbyScreens {
namespace {
struct State {
    std::map<std::string, Opener, std::less<>> openers;
    std::map<std::string, Behaviour, std::less<>> behaviours;
    std::set<std::string, std::less<>> told;  // names already reported missing
};
State& S() {
    // Built on first use, so entries can be added during static initialisation, whatever the
    // order.
    static State s;
    return s;
}
void TellOnce(const std::string& what, const std::string& name) {
    if (S().told.insert(what + name).second) BB_LOG_INFO("lobby: {} \"{}\" is not in this build", what, name);
}
}  // namespace

void AddOpener(const std::string& name, Opener open) { S().openers[name] = std::move(open); }
void AddBehaviour(const std::string& name, Behaviour attach) { S().behaviours[name] = std::move(attach); }

bool Open(const std::string& name) {
    auto it = S().openers.find(name);
    // An empty std::function counts as unknown, because calling it would throw.
    if (it == S().openers.end() || !it->second) {
        TellOnce("screen", name);
        return false;
    }
    return it->second();
}

bool Attach(const std::string& name, eng::GameObject* host) {
    auto it = S().behaviours.find(name);
    if (!host) return false;
    if (it == S().behaviours.end() || !it->second) {
        TellOnce("behaviour", name);
        return false;
    }
    it->second(host);
    return true;
}

bool HasOpener(const std::string& name) { return S().openers.count(name) != 0; }

// The set of reported names goes too, so a missing screen is logged again afterwards.
void Reset() { S() = State{}; }

namespace {
const bool registered = eng::Statics::AddReset(&LobbyScreens::Reset);
}  // namespace

}  // namespace LobbyScreens

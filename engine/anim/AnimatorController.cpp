/*
 * Reads controller data from JSON and turns the names in it into clip pointers and indices for
 * playback. ParseAnimatorController guards ParseChecked, which fills the states, triggers,
 * transitions and own clips and then runs Link as its last step. Link resolves the names and sorts
 * the transitions into one list per state, which TransitionsFrom hands out. Those results are
 * positions in the public vectors, so a change to `states`, `triggers` or `transitions` needs
 * another Link. Bad entries are logged and left out while the rest still loads.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace eng {

AnimatorController::~AnimatorController() = default;

// Uses the path when the name is empty, and puts the source file in front when there is one, as in
// "x.json: controller 'Player'".
std::string AnimatorController::Describe() const {
    std::string what = "controller '" + (name.empty() ? path : name) + "'";
    return source.empty() ? what : source + ": " + what;
}

// Exact match from the front, so of two states with the same name the lower index wins; -1 when
// none matches.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindTrigger(std::string_view triggerName) const {
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i] == triggerName) return static_cast<int>(i);
    return -1;
}

// Can run again after an edit: the resolved fields are reset and rebuilt, while trigger names
// added by an earlier run stay and are found again.
void AnimatorController::Link() {
    InstallAnimLoaders();
    // Set whatever the outcome, so EnsureLinked does not repeat the work and the messages when a
    // clip or state is missing.
    linked_ = true;
    clips_.clear();
    for (size_t i = 0; i < states.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (states[k].name == states[i].name)
                BB_LOG_WARN("{}: two states named '{}'; transitions go to the first", Describe(), states[i].name);

    // clips: the controller's own, then the clip folder, then the text as a resource path
    for (auto& s : states) {
        s.clip = nullptr;
        // A state without a clip name is allowed and raises no message; one is logged only for a
        // name that resolves to nothing.
        if (s.clipRef.empty()) continue;
        for (auto& c : ownClips)
            if (c && c->name == s.clipRef) {
                // A borrowed pointer: `ownClips` keeps the clip alive, so taking a clip out of it
                // leaves this pointer and `clips_` stale until Link runs again.
                s.clip = c.get();
                break;
            }
        // With folder "Animations/Player", the name "Run" is tried as "Animations/Player/Run". A
        // name with a slash skips this and is loaded as written.
        if (!s.clip && !clipFolder.empty() && s.clipRef.find('/') == std::string::npos)
            s.clip = Resources::Load<AnimationClip>(clipFolder + "/" + s.clipRef);
        if (!s.clip) s.clip = Resources::Load<AnimationClip>(s.clipRef);
        if (!s.clip) {
            BB_LOG_ERROR("{}: state '{}' names a missing clip '{}'; the state plays nothing", Describe(), s.name,
                         s.clipRef);
            continue;
        }
        // Two states playing the same clip give one entry, placed where the first of them stands.
        if (std::find(clips_.begin(), clips_.end(), s.clip) == clips_.end()) clips_.push_back(s.clip);
    }

    // The first state is the fallback for an empty or unknown default name; -1 remains only when
    // there are no states.
    defaultIndex_ = states.empty() ? -1 : 0;
    if (!defaultState.empty()) {
        int d = FindState(defaultState);
        if (d >= 0) defaultIndex_ = d;
        else if (!states.empty())
            BB_LOG_ERROR("{}: default state '{}' is missing; starting in '{}'", Describe(), defaultState,
                         states.front().name);
    }

    // transitions: resolve names; one that names a missing state is left out
    for (auto& t : transitions) {
        t.fromStates.clear();
        t.toState = FindState(t.to);
        t.triggerIndex = -1;
        bool ok = true;
        if (t.toState < 0) {
            BB_LOG_ERROR("{}: transition{} to a missing state '{}' skipped", Describe(),
                         t.trigger.empty() ? "" : " on '" + t.trigger + "'", t.to);
            ok = false;
        }
        for (const auto& f : t.from) {
            int s = FindState(f);
            if (s < 0) {
                BB_LOG_ERROR("{}: transition to '{}' from a missing state '{}' skipped", Describe(), t.to, f);
                ok = false;
            }
            // A missing state pushes -1 here, which would be a bad index into `byState_`; `ok` is
            // false by then, so the transition never reaches that step.
            t.fromStates.push_back(s);
        }
        if (t.trigger.empty() && t.exitTime < 0) {
            BB_LOG_ERROR("{}: transition to '{}' has neither a trigger nor an exit time; skipped", Describe(), t.to);
            ok = false;
        }
        if (!ok) {
            // -1 is the mark that the `byState_` loop below tests. Leaving here also keeps the
            // trigger of a skipped transition from being added to `triggers`.
            t.toState = -1;
            continue;
        }
        if (!t.trigger.empty()) {
            // An undeclared trigger is appended, so indices already given out stay valid: with
            // only "Jump" declared, a transition on "Hit" gets index 1.
            t.triggerIndex = FindTrigger(t.trigger);
            if (t.triggerIndex < 0) {
                triggers.push_back(t.trigger);
                t.triggerIndex = static_cast<int>(triggers.size()) - 1;
            }
        }
    }

    byState_.assign(states.size(), {});
    for (size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        if (t.toState < 0) continue;
        // No source states means any state, so the transition goes into every list, its own
        // target's included; `canTransitionToSelf` is not looked at here.
        if (t.fromStates.empty()) {
            for (auto& list : byState_) list.push_back(static_cast<int>(i));
        } else {
            for (int s : t.fromStates) {
                auto& list = byState_[static_cast<size_t>(s)];
                // A state named twice in `from` would otherwise list the same transition twice.
                if (std::find(list.begin(), list.end(), static_cast<int>(i)) == list.end())
                    list.push_back(static_cast<int>(i));
            }
        }
    }
}

// ------------------------------------------------------------------ data
namespace {
std::shared_ptr<AnimatorController> ParseChecked(const std::string& text, const std::string& path, const std::string& file);
}  // namespace

// Only Json exceptions become a logged null; any other exception passes on to the caller.
std::shared_ptr<AnimatorController> ParseAnimatorController(const std::string& text, const std::string& path,
                                                            const std::string& file) {
    try {
        return ParseChecked(text, path, file);
    } catch (const Json::exception& e) {
        // every field is checked before it is read; this is the net under that
        BB_LOG_ERROR("{}: controller '{}': {}", file, path, e.what());
        return nullptr;
    }
}

namespace {
// Gives null when the text cannot be read or its root is no object. Otherwise the result is a
// linked controller, even if every entry in it was skipped.
std::shared_ptr<AnimatorController> ParseChecked(const std::string& text, const std::string& path, const std::string& file) {
    std::string err;
    auto doc = ParsePrefab(text, path, file, &err);  // the same JSON reader, with line numbers
    if (!doc) {
        BB_LOG_ERROR("{}", err);
        return nullptr;
    }
    auto lineOf = [&](const Json* n) { return doc->LineOf(n); };
    const Json& j = doc->root;
    if (!j.is_object()) {
        BB_LOG_ERROR("{}:1: a controller is an object {{\"states\", \"transitions\", ...}}", file);
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->path = path;
    c->source = file;
    // "AnimatorControllers/Player" gives "Player". It is set before the fields are read so that
    // messages have a name to show; a "name" field replaces it.
    size_t slash = path.rfind('/');
    c->name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto bad = [&](const Json* n, const std::string& what) {
        BB_LOG_ERROR("{}:{}: controller '{}': {}; skipped", file, lineOf(n), c->name, what);
    };
    // Anything but a string reads as empty, so one empty() test covers a missing, wrongly typed or
    // blank name.
    auto text_ = [](const Json& v) { return v.is_string() ? v.get<std::string>() : std::string(); };

    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name" && v.is_string()) {
            c->name = v.get<std::string>();
        } else if (key == "clipFolder" && v.is_string()) {
            c->clipFolder = v.get<std::string>();
        } else if (key == "defaultState" && v.is_string()) {
            c->defaultState = v.get<std::string>();
        } else if (key == "triggers" && v.is_array()) {
            for (const auto& t : v) {
                // A repeated trigger is dropped without a message, which keeps one index per name.
                if (!t.is_string() || t.get<std::string>().empty()) bad(&t, "a trigger is a name");
                else if (c->FindTrigger(t.get<std::string>()) < 0) c->triggers.push_back(t.get<std::string>());
            }
        } else if (key == "clips" && v.is_array()) {
            for (const auto& cj : v) {
                std::string e;
                // Link finds these clips by name and passes over empty references, so a clip
                // without a name could never be played.
                auto clip = ClipFromJson(cj, file, "", e, lineOf);
                if (!clip) bad(&cj, e);
                else if (clip->name.empty()) bad(&cj, "a clip of the controller needs a 'name'");
                else c->ownClips.push_back(std::move(clip));
            }
        } else if (key == "states" && v.is_array()) {
            for (const auto& sj : v) {
                if (!sj.is_object() || text_(sj.value("name", Json())).empty()) {
                    bad(&sj, "a state is {\"name\", \"clip\", \"speed\", \"loop\"}");
                    continue;
                }
                AnimatorState s;
                s.name = sj["name"].get<std::string>();
                // A bad field costs only itself: the state is kept with that field's default. A
                // speed of 0 is accepted, while -1 is reported and leaves 1.
                for (auto si = sj.begin(); si != sj.end(); ++si) {
                    const Json& sv = si.value();
                    if (si.key() == "name") continue;
                    if (si.key() == "clip" && sv.is_string()) s.clipRef = sv.get<std::string>();
                    else if (float sp = 0; si.key() == "speed" && ReadFiniteFloat(sv, sp) && sp >= 0) s.speed = sp;
                    else if (si.key() == "loop" && sv.is_boolean()) s.loop = sv.get<bool>() ? 1 : 0;
                    else bad(&sv, "state '" + s.name + "' field '" + si.key() + "' is unknown or of the wrong kind");
                }
                c->states.push_back(std::move(s));
            }
        } else if (key == "transitions" && v.is_array()) {
            for (const auto& tj : v) {
                if (!tj.is_object() || text_(tj.value("to", Json())).empty()) {
                    bad(&tj, "a transition is {\"from\", \"to\", \"trigger\", \"exitTime\"}");
                    continue;
                }
                AnimatorTransition t;
                t.to = tj["to"].get<std::string>();
                bool ok = true;
                for (auto ti = tj.begin(); ti != tj.end(); ++ti) {
                    const Json& tv = ti.value();
                    const std::string& k = ti.key();
                    if (k == "to") continue;
                    if (k == "from" && tv.is_string()) {
                        // "*" and "" leave `from` empty, which Link takes as any state. "*" has
                        // this meaning only as a plain string; in an array it is an ordinary state
                        // name.
                        if (tv.get<std::string>() != "*" && !tv.get<std::string>().empty()) t.from.push_back(tv.get<std::string>());
                    } else if (k == "from" && tv.is_array()) {
                        for (const auto& f : tv) {
                            if (f.is_string() && !f.get<std::string>().empty()) t.from.push_back(f.get<std::string>());
                            else ok = false;
                        }
                        if (!ok) bad(&tv, "transition to '" + t.to + "': 'from' lists state names");
                    } else if (k == "trigger" && tv.is_string()) {
                        t.trigger = tv.get<std::string>();
                    } else if (float et = 0; k == "exitTime" && ReadFiniteFloat(tv, et) && et >= 0) {
                        t.exitTime = et;
                    } else if (k == "canTransitionToSelf" && tv.is_boolean()) {
                        t.canTransitionToSelf = tv.get<bool>();
                    } else {
                        bad(&tv, "transition to '" + t.to + "' field '" + k + "' is unknown or of the wrong kind");
                        ok = false;
                    }
                }
                // Unlike a state, a transition with a bad field is dropped whole. Without its exit
                // time or source list it would fire sooner, or from more states, than the data
                // says.
                if (ok) c->transitions.push_back(std::move(t));
            }
        } else {
            bad(&v, "field '" + key + "' is unknown or of the wrong kind");
        }
    }
    // Comes after the loop because transitions, states and the default may name things that appear
    // later in the file.
    c->Link();
    return c;
}
}  // namespace

}  // namespace eng

/*
 * Reads and writes the listeners bound in data, finds their target nodes and calls them by method
 * name. Resolve has to run before Invoke has any effect; it leaves calls, targets_ and reported_
 * with matching indices, which Invoke relies on.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/NodeRef.h"
#include "engine/util/Log.h"

namespace eng {

bool JsonConvert<PersistentCall>::Read(const Json& j, PersistentCall& out, std::string& err) {
    if (!j.is_object()) {
        err = "a listener is {\"target\": path, \"method\": name}";
        return false;
    }
    // Unknown keys are refused, so a misspelt "target" is an error and not a listener without one.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "method") {
            err = "unknown listener entry '" + it.key() + "'";
            return false;
        }
    auto t = j.find("target");
    if (t != j.end() && !t->is_string()) {
        err = "listener 'target' must be a path";
        return false;
    }
    auto m = j.find("method");
    if (m == j.end() || !m->is_string() || m->get<std::string>().empty()) {
        err = "a listener needs a \"method\"";
        return false;
    }
    out.target = t != j.end() ? t->get<std::string>() : "";
    out.method = m->get<std::string>();
    return true;
}

Json JsonConvert<PersistentCall>::Write(const PersistentCall& v) {
    Json j = Json::object();
    if (!v.target.empty()) j["target"] = v.target;
    j["method"] = v.method;
    return j;
}

namespace {
// Builds the path from the node upwards, root first: OK under Panel under Menu gives
// "Menu/Panel/OK".
std::string PathOf(const Transform* t) {
    std::string p;
    for (; t; t = t->parent()) p = p.empty() ? t->name() : t->name() + "/" + p;
    return p;
}
}  // namespace

void PersistentCalls::Resolve(Transform* owner, const std::string& file, std::string_view what) {
    file_ = file;
    what_ = std::string(what) + " of '" + PathOf(owner) + "'";
    std::vector<PersistentCall> kept;
    targets_.clear();
    for (auto& c : calls) {
        Transform* t = ResolveNodePath(owner, c.target);
        if (!t) {
            BB_LOG_ERROR("{}: {} names a missing node \"{}\" (method {}); left out", file_, what_, c.target, c.method);
            continue;
        }
        targets_.emplace_back(t->gameObject());
        // Moved only after the last use of `c`, and together with its target, so both lists skip
        // the same entries.
        kept.push_back(std::move(c));
    }
    calls = std::move(kept);
    reported_.assign(calls.size(), false);
    resolved_ = true;
}

void PersistentCalls::Invoke() const {
    if (!resolved_) return;
    for (size_t i = 0; i < calls.size() && i < targets_.size(); ++i) {
        GameObject* go = targets_[i].get();
        // The target was destroyed after Resolve; its call is passed over silently.
        if (!go) continue;
        if (!go->SendMessage(calls[i].method) && !reported_[i]) {
            // Marked per call, so a button clicked repeatedly logs its bad method once until the
            // next Resolve.
            reported_[i] = true;
            BB_LOG_ERROR("{}: {}: no component of '{}' takes \"{}\"", file_, what_, go->name(), calls[i].method);
        }
    }
}

}  // namespace eng

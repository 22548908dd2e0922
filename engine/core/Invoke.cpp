// Delayed and repeating calls, keyed by component and name, in scaled time.
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/detail/RuntimeState.h"
#include "engine/util/Log.h"

namespace eng {
using detail::RuntimeState;

namespace {
void ReportUnknownMethod(const Component& c, std::string_view method) {
    BB_LOG_ERROR("Invoke: {} on '{}' has no method '{}' (list it with BB_MESSAGES)", c.TypeName(), c.name(), method);
}
}  // namespace

void Component::Invoke(std::string_view method, float delay) {
    if (!AcceptsMessage(method)) ReportUnknownMethod(*this, method);
    InvokeRepeating(method, {}, delay, -1.0f);
}
void Component::Invoke(std::string_view name, std::function<void()> fn, float delay) {
    InvokeRepeating(name, std::move(fn), delay, -1.0f);
}
void Component::InvokeRepeating(std::string_view method, float delay, float interval) {
    if (!AcceptsMessage(method)) ReportUnknownMethod(*this, method);
    InvokeRepeating(method, {}, delay, interval < 0 ? 0.0f : interval);
}
void Component::InvokeRepeating(std::string_view name, std::function<void()> fn, float delay, float interval) {
    auto& st = RuntimeState();
    detail::InvokeEntry e;
    e.owner = Id();
    e.comp = this;
    e.name = std::string(name);
    e.fn = std::move(fn);
    e.due = st.time + std::max(0.0f, delay);
    e.interval = interval;
    e.lastFrame = -1;
    st.invokes.push_back(std::move(e));
}
void Component::CancelInvoke() { detail::CancelInvokesOf(this); }
void Component::CancelInvoke(std::string_view name) {
    for (auto& e : RuntimeState().invokes)
        if (e.comp == this && e.owner == Id() && e.name == name) e.cancelled = true;
}
bool Component::IsInvoking() const {
    for (auto& e : RuntimeState().invokes)
        if (e.comp == this && e.owner == Id() && !e.cancelled) return true;
    return false;
}
bool Component::IsInvoking(std::string_view name) const {
    for (auto& e : RuntimeState().invokes)
        if (e.comp == this && e.owner == Id() && !e.cancelled && e.name == name) return true;
    return false;
}

namespace detail {

void CancelInvokesOf(Component* c) {
    if (!HasRuntimeState()) return;
    for (auto& e : RuntimeState().invokes)
        if (e.comp == c) e.cancelled = true;
}

void RunInvokes() {
    auto& st = RuntimeState();
    const size_t n = st.invokes.size();
    for (size_t i = 0; i < n; ++i) {
        auto& e = st.invokes[i];
        if (e.cancelled) continue;
        if (!Object::Alive(e.owner)) { e.cancelled = true; continue; }
        if (st.time + 1e-9 < e.due) continue;
        if (e.lastFrame == st.frameCount) continue;
        e.lastFrame = st.frameCount;
        if (e.interval >= 0) {
            // at most once a frame; a short interval is "every frame"
            e.due += e.interval;
            if (e.due < st.time) e.due = st.time;
        } else {
            e.cancelled = true;
        }
        Component* c = e.comp;
        // the call may add entries and move the vector: hold the callable locally (a move, no copy);
        // the name stays in place so the call can cancel itself by name
        if (e.fn) {
            std::function<void()> fn = std::move(e.fn);
            fn();
            st.invokes[i].fn = std::move(fn);
        } else {
            std::string_view name = e.name;  // read only before the method runs
            c->ReceiveMessage(name);         // an unknown name was reported when the call was made
        }
    }
    // drop finished entries
    auto& v = st.invokes;
    v.erase(std::remove_if(v.begin(), v.end(), [](const InvokeEntry& e) { return e.cancelled; }), v.end());
}

}  // namespace detail
}  // namespace eng

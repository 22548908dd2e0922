/*
 * Turns node paths into transforms and transforms back into paths, and remembers which layout file
 * a component came from until that is asked for. Resolving walks one name at a time and gives up
 * at the first step that leads nowhere. The file names sit in one shared map keyed by component id
 * and cleared through a Statics reset hook.
 */
#include "engine/resources/NodeRef.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Statics.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"

namespace eng {

Transform* ResolveNodePath(Transform* from, std::string_view path) {
    if (!from) return nullptr;
    Transform* t = from;
    size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        // from a root object: the first name is the root's
        size_t end = path.find('/', 1);
        std::string_view rootName = path.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        t = nullptr;
        for (GameObject* r : GameObject::Roots())
            if (r->name() == rootName) {
                t = r->transform();
                break;
            }
        if (!t) return nullptr;
        if (end == std::string_view::npos) return t;
        pos = end + 1;
    }
    // The bound includes path.size(), so an empty path or one ending in a slash makes one last
    // pass with an empty part, which stays on the current node.
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(pos, end - pos);
        if (part.empty() || part == ".") {
            // nothing to move
        } else if (part == "..") {
            t = t->parent();
            if (!t) return nullptr;
        } else {
            Transform* next = nullptr;
            // Among siblings with the same name, the first in child order wins.
            for (Transform* c : t->children())
                if (c->name() == part) {
                    next = c;
                    break;
                }
            if (!next) return nullptr;
            t = next;
        }
        pos = end + 1;
    }
    return t;
}

std::string RelativeNodePath(const Transform* from, const Transform* to) {
    if (!from || !to) return "";
    if (from == to) return ".";
    // climb from `from` until `to` is below (or is) the current node
    std::string up;
    const Transform* base = from;
    // Going from A/B to A/C climbs once, to A, and the result is ../C. If no ancestor of from
    // contains to, base ends null, the climb is discarded, and the loop below collects names up to
    // the root for an absolute path.
    while (base && !(to == base || to->IsChildOf(base))) {
        up += up.empty() ? ".." : "/..";
        base = base->parent();
    }
    std::string down;
    for (const Transform* t = to; t && t != base; t = t->parent()) down = down.empty() ? t->name() : t->name() + "/" + down;
    if (!base) return "/" + down;  // different roots
    if (up.empty()) return down;
    return down.empty() ? up : up + "/" + down;
}

namespace {
std::unordered_map<uint64_t, std::string>& Files() {
    static std::unordered_map<uint64_t, std::string> m;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Statics::AddReset([] { Files().clear(); });
    }
    return m;
}
uint64_t Key(const Component* c) {
    const ObjectId id = c->Id();
    // Including gen keeps a component in a reused slot from finding an entry left under another
    // gen.
    return (static_cast<uint64_t>(id.slot) << 32) | id.gen;
}
}  // namespace

void RememberLayoutFile(const Component* c, const std::string& file) {
    if (!c || file.empty()) return;
    Files()[Key(c)] = file;
}

std::string TakeLayoutFile(const Component* c) {
    if (!c) return "<code>";
    auto& m = Files();
    auto it = m.find(Key(c));
    if (it == m.end()) return "<code>";
    std::string f = std::move(it->second);
    m.erase(it);
    return f;
}

void ReportMissingNode(const std::string& file, const Component* owner, std::string_view typeName,
                       std::string_view field, std::string_view path) {
    std::string where;
    // Prepends each ancestor, so the logged path reads from the root down. owner must not be null.
    for (const Transform* t = owner->transform(); t; t = t->parent()) where = where.empty() ? t->name() : t->name() + "/" + where;
    BB_LOG_ERROR("{}: {} '{}' field '{}' names a missing node \"{}\"; left unset", file, typeName, where, field, path);
}

}  // namespace eng

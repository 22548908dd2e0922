/*
 * Turns JSON templates and scenes into live object trees, and live objects back into JSON. A
 * registry maps type names to the functions that create components and read or write their fields;
 * lookups first make sure the engine types and added modules are registered. A load parses text
 * into a Prefab that remembers source lines, then CreateNode and BuildNode recurse through it,
 * sharing one Expansion for limits, the template chain and pending link hooks. Building comes
 * first, then linking, then activation, so hooks find a finished tree. Copying an object takes the
 * same route through a temporary Prefab.
 */
#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/RuntimeState.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"
#include "engine/util/TypeName.h"

namespace eng {

// ------------------------------------------------------------------ registry
namespace {
struct Registry {
    // Held by pointer so a TypeInfo keeps its address as the vector grows; builders, `base`
    // pointers and queued link entries keep raw pointers to it.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::vector<void (*)()> modules;
    // Index of the first registrar that has not run yet. A module added after a lookup is picked
    // up by the next one.
    size_t modulesRun = 0;
    bool running = false;
};
Registry& R() {
    static Registry r;
    return r;
}
// Registrars may look types up themselves, for instance through Base<B>(), which leads back here.
// `running` makes that inner call return at once, so the registrars run one after another. Size
// and index are read again on each turn, so a module added by a registrar still runs in the same
// loop.
void RunModules() {
    auto& r = R();
    if (r.running) return;
    r.running = true;
    while (r.modulesRun < r.modules.size()) r.modules[r.modulesRun++]();
    r.running = false;
}
}  // namespace

void RegisterEngineTypes();  // EngineTypes.cpp

// The first match wins, so with two fields of one name the one pushed earlier is used.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// Registering a known name again reuses its TypeInfo, so pointers already handed out stay valid,
// but fields, links and the loaded hook start empty, or they would pile up beside the new ones.
TypeInfo* ComponentRegistry::Add(const std::string& name, std::type_index t) {
    auto& r = R();
    for (auto& ti : r.types)
        if (ti->name == name) {
            if (ti->type != t)
                BB_LOG_WARN("component type '{}' registered again for another class ({}, was {}); data files now make the new one",
                            name, SimpleTypeName(t.name()), SimpleTypeName(ti->type.name()));
            ti->fields.clear();
            ti->links.clear();
            ti->loaded = nullptr;
            ti->type = t;
            return ti.get();
        }
    auto ti = std::make_unique<TypeInfo>();
    ti->name = name;
    ti->type = t;
    r.types.push_back(std::move(ti));
    return r.types.back().get();
}

// Copies the base's fields and link hooks as they stand at this moment; anything the base gains
// later is not seen. A field the type declared before this call keeps its own version. Base hooks
// go after the hooks already added, so where Base() stands in the chain decides the hook order.
// The base's `loaded` hook is not taken over.
void detail::InheritFields(TypeInfo* info, const TypeInfo* base, std::string_view wanted) {
    if (!base) {
        BB_LOG_ERROR("component type '{}': its base {} is not registered (register the base first); its fields are missing",
                     info->name, wanted);
        return;
    }
    info->base = base;
    for (const auto& f : base->fields)
        if (!info->FindField(f.name)) info->fields.push_back(f);
    info->links.insert(info->links.end(), base->links.begin(), base->links.end());
}

// Only queues the function; it runs at the next lookup. Adding the same function twice has no
// effect.
void ComponentRegistry::AddModule(void (*registrar)()) {
    auto& m = R().modules;
    if (std::find(m.begin(), m.end(), registrar) == m.end()) m.push_back(registrar);
}

static void EnsureEngineTypes() {
    static bool done = false;
    if (!done) {
        // Set before the call, so a lookup made during registration does not start the
        // registration again.
        done = true;
        RegisterEngineTypes();
    }
    RunModules();
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) {
    EnsureEngineTypes();
    for (auto& ti : R().types)
        if (ti->name == name) return ti.get();
    return nullptr;
}

// Matches the exact dynamic class: an object of an unregistered subclass gives nullptr even when
// its base is registered. `obj` must not be null, since typeid on a dereferenced null pointer
// throws. If one class has two names, the one registered first is returned.
const TypeInfo* ComponentRegistry::FindFor(const Object* obj) {
    EnsureEngineTypes();
    std::type_index t(typeid(*obj));
    for (auto& ti : R().types)
        if (ti->type == t) return ti.get();
    return nullptr;
}

const std::vector<std::unique_ptr<TypeInfo>>& ComponentRegistry::All() {
    EnsureEngineTypes();
    return R().types;
}

// ------------------------------------------------------------------ resources cache
Resources::CacheMap& Resources::Cache() {
    static CacheMap m;
    return m;
}
std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Resources::Loaders() {
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> m;
    static bool init = false;
    if (!init) {
        init = true;
        // A missing text returns null without a message, leaving it to the caller to decide
        // whether that is an error. A text that does not parse is logged here, since ParsePrefab
        // only hands its message back.
        m[std::type_index(typeid(Prefab))] = [](const std::string& path) -> std::shared_ptr<void> {
            auto text = TextAssets::Load(path);
            if (!text) return nullptr;
            std::string file = TextAssets::ResolveFile(path);
            // Messages need some name for the file, so the resource path stands in when no file is
            // resolved.
            if (file.empty()) file = path;
            std::string err;
            auto p = ParsePrefab(*text, path, file, &err);
            if (!p) BB_LOG_ERROR("{}", err);
            return p;
        };
    }
    return m;
}
void Resources::Clear() { Cache().clear(); }

// ------------------------------------------------------------------ parsing with line numbers
int Prefab::LineOf(const Json* node) const {
    // Nodes are looked up by address, so only nodes inside this Prefab's own `root` have a line;
    // others give 0.
    auto it = lines.find(node);
    return it == lines.end() ? 0 : it->second;
}

std::shared_ptr<Prefab> ParsePrefab(const std::string& text, const std::string& path, const std::string& file,
                                    std::string* error) {
    auto p = std::make_shared<Prefab>();
    p->path = path;
    p->file = file;
    const LineIndex index(text);
    if (auto e = ParseJson(text, p->root)) {
        if (error) *error = file + ":" + std::to_string(index.LineOf(e->offset)) + ": does not parse: " + e->message;
        return nullptr;
    }
    if (!p->root.is_object() && !p->root.is_array()) {
        if (error) *error = file + ":1: expected an object or an array";
        return nullptr;
    }
    // The keys are addresses inside p->root. Copying the tree or adding and removing nodes
    // afterwards would leave the table pointing at the wrong places, so the root must stay as
    // parsed.
    ForEachValueStart(p->root, text, [&](const Json& node, size_t at) { p->lines[&node] = index.LineOf(at); });
    return p;
}

// ------------------------------------------------------------------ building
bool ApplyFields(const TypeInfo& type, void* obj, const Json& entry, std::string& err, const Json** badNode,
                 const std::function<void(const Json*, const std::string&)>& report) {
    // a bad field is reported and skipped; the fields after it still apply
    bool ok = true;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type") continue;
        std::string e;
        const FieldInfo* f = type.FindField(it.key());
        if (!f) e = "'" + type.name + "' has no field '" + it.key() + "'";
        else if (!f->read(obj, it.value(), e)) e = "field '" + it.key() + "' of '" + type.name + "': " + e;
        else continue;
        // `err` and `badNode` keep the first failure only, while `report` hears of each one. With
        // fields a, b, c where a and c are bad, `err` is about a, `report` is called twice and b
        // is applied.
        if (ok) {
            err = e;
            if (badNode) *badNode = &it.value();
        }
        ok = false;
        if (report) report(&it.value(), e);
    }
    // Runs even after a bad field, because the good ones have been applied and derived state must
    // match them.
    if (type.loaded) type.loaded(obj);
    return ok;
}

namespace {
// A build may make at most this many objects: templates that nest each other several times over grow
// exponentially, and a mistake in data must not take the game's memory with it.
constexpr int kMaxBuiltObjects = 100000;

// What one Instantiate or scene load shares across the templates it expands.
struct Expansion {
    std::vector<const Prefab*> chain;  // the templates being expanded right now, outermost first
    int objects = 0;
    bool overBudget = false;
    // Components whose type has link hooks, in build order, with where their entry stands.
    struct Linked {
        // A Ref, not a raw pointer, because the component may be gone by the time Link runs; Link
        // skips it then.
        Ref<Component> component;
        const TypeInfo* type;
        LoadContext context;
    };
    std::vector<Linked> linked;

    // The whole tree exists: hand each component its context, before anything wakes.
    void Link() {
        // A hook may call Instantiate: that call has its own Expansion, so this list does not
        // change while it is walked.
        for (const Linked& l : linked) {
            Component* c = l.component.get();
            if (!c) continue;
            for (const auto& hook : l.type->links) hook(l.type->cast(c), l.context);
        }
        linked.clear();
    }
};

// Goes with one template file: `prefab` must be the one that owns the nodes being read, or
// messages lose their line. `expansion` is shared by the whole build.
struct BuildCtx {
    const Prefab* prefab;
    int depth = 0;
    Expansion* expansion = nullptr;
    void Fail(const Json* node, const std::string& what) const {
        BB_LOG_ERROR("{}:{}: {}", prefab ? prefab->file : std::string("<data>"), prefab ? prefab->LineOf(node) : 0, what);
    }
};

template <class T>
bool ReadKey(const BuildCtx& ctx, const Json& node, const char* key, T& out) {
    auto it = node.find(key);
    // An absent key and a bad value both return false, but only the bad value is logged. A failed
    // read can leave `out` half written: [1, 2, "x"] for a Vector3 sets x and y first.
    if (it == node.end()) return false;
    std::string e;
    if (!JsonConvert<T>::Read(*it, out, e)) {
        ctx.Fail(&*it, std::string("field '") + key + "': " + e);
        return false;
    }
    return true;
}

void BuildNode(const BuildCtx& ctx, const Json& node, GameObject* go);

// With the chain A, B and A met again, gives "A -> B -> A".
std::string ChainText(const std::vector<const Prefab*>& chain, const Prefab* again) {
    std::string s;
    for (const Prefab* p : chain) s += (s.empty() ? "" : " -> ") + p->path;
    return s + " -> " + again->path;
}

// Builds one node and its subtree inactive; `active` is what the data asks for, applied by the caller.
GameObject* CreateNode(const BuildCtx& ctx, const Json& node, Transform* parent, bool* active) {
    if (!node.is_object()) {
        ctx.Fail(&node, "an object node must be a JSON object");
        return nullptr;
    }
    // The root has depth 0, so depth 64 is still built and 65 is refused. Entering a template
    // costs one level too: its children stand two levels below the node that names it.
    if (ctx.depth > 64) {
        ctx.Fail(&node, "objects nest more than 64 deep");
        return nullptr;
    }
    Expansion& ex = *ctx.expansion;
    // Counted before creation: number 100000 is built, 100001 is not. `overBudget` keeps the
    // message to one, though every later node fails here as well.
    if (++ex.objects > kMaxBuiltObjects) {
        if (!ex.overBudget) ctx.Fail(&node, "more than " + std::to_string(kMaxBuiltObjects) + " objects in one build; the rest is left out");
        ex.overBudget = true;
        return nullptr;
    }
    // hooks wait until the whole tree exists: build under an inactive flag
    GameObject* go = GameObject::Create("GameObject", parent);
    go->SetActive(false);
    *active = true;
    auto pit = node.find("prefab");
    // The template is built onto this same object first and the node's own keys after it, so the
    // node overrides the template's values and adds its children to the template's. If the
    // template cannot be used, the object is still built from its own keys.
    if (pit != node.end()) {
        const Prefab* inner = pit->is_string() ? Resources::Load<Prefab>(pit->get<std::string>()) : nullptr;
        if (!inner || !inner->root.is_object()) {
            ctx.Fail(&*pit, "no template '" + (pit->is_string() ? pit->get<std::string>() : pit->dump()) + "'");
        } else if (std::find(ex.chain.begin(), ex.chain.end(), inner) != ex.chain.end()) {
            ctx.Fail(&*pit, "template '" + inner->path + "' includes itself (" + ChainText(ex.chain, inner) + "); left out");
        } else {
            BuildCtx ictx{inner, ctx.depth + 1, &ex};
            ex.chain.push_back(inner);
            BuildNode(ictx, inner->root, go);
            ex.chain.pop_back();
            // The template's flag first, the node's own after it. Template false and node true
            // gives true; a node without the key keeps false. A bad value leaves the flag as it
            // was.
            ReadKey(ictx, inner->root, "active", *active);
        }
    }
    BuildNode(ctx, node, go);
    ReadKey(ctx, node, "active", *active);
    return go;
}

// For children. Setting the flag right away wakes nothing, because the parent above is still
// inactive until the outermost caller activates the root.
GameObject* CreateNode(const BuildCtx& ctx, const Json& node, Transform* parent) {
    bool active = true;
    GameObject* go = CreateNode(ctx, node, parent, &active);
    if (go) go->SetActive(active);
    return go;
}

// May run twice on one object, for a template and then for the node using it, so absent keys must
// leave things untouched.
void BuildNode(const BuildCtx& ctx, const Json& node, GameObject* go) {
    std::string name;
    if (ReadKey(ctx, node, "name", name)) go->SetName(name);
    std::string tag;
    if (ReadKey(ctx, node, "tag", tag)) go->SetTag(tag);
    int layer = 0;
    if (ReadKey(ctx, node, "layer", layer)) go->SetLayer(layer);
    // Must come before position, rotation and scale: replacing the transform puts another one on
    // the object, and those values have to land on that one.
    auto tit = node.find("transform");
    if (tit != node.end()) {
        if (!tit->is_object() || !tit->contains("type") || !(*tit)["type"].is_string()) {
            ctx.Fail(&*tit, "'transform' needs a \"type\"");
        } else {
            std::string tn = (*tit)["type"].get<std::string>();
            const TypeInfo* ti = ComponentRegistry::Find(tn);
            if (!ti || !ti->isTransform) {
                ctx.Fail(&(*tit)["type"], "unknown transform type '" + tn + "'");
            } else {
                Transform* t = ti->replace(go);
                std::string err;
                const Json* bad = &*tit;
                ApplyFields(*ti, ti->cast(t), *tit, err, &bad, [&](const Json* n, const std::string& m) { ctx.Fail(n, m); });
            }
        }
    }
    Vector3 v;
    if (ReadKey(ctx, node, "position", v)) go->transform()->SetLocalPosition(v);
    if (ReadKey(ctx, node, "rotation", v)) go->transform()->SetLocalEulerAngles(v);
    if (ReadKey(ctx, node, "scale", v)) go->transform()->SetLocalScale(v);

    auto cit = node.find("components");
    if (cit != node.end()) {
        if (!cit->is_array()) ctx.Fail(&*cit, "'components' must be an array");
        else
            for (const Json& c : *cit) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    ctx.Fail(&c, "a component needs a \"type\"");
                    continue;
                }
                std::string tn = c["type"].get<std::string>();
                const TypeInfo* ti = ComponentRegistry::Find(tn);
                if (!ti || ti->isTransform) {
                    ctx.Fail(&c["type"], "unknown component '" + tn + "'");
                    continue;
                }
                // a nested template may already carry this component: fill that one
                Component* comp = nullptr;
                // Compares exact classes, so an entry for a base type does not fill a derived
                // component. Two entries of one type in the same array fill one component, the
                // later values on top.
                for (const auto& existing : go->components())
                    if (std::type_index(typeid(*existing)) == ti->type) { comp = existing.get(); break; }
                if (!comp) comp = go->AddComponentRaw(ti->create(), ti->hooks);
                std::string err;
                const Json* bad = &c;
                ApplyFields(*ti, ti->cast(comp), c, err, &bad, [&](const Json* n, const std::string& m) { ctx.Fail(n, m); });
                // Queued once per entry: a component filled by both a template and the node using
                // it gets its hooks called for each, with that entry's file and line.
                if (!ti->links.empty())
                    ctx.expansion->linked.push_back(
                        {comp, ti, LoadContext{ctx.prefab ? ctx.prefab->file : std::string("<data>"), ctx.prefab ? ctx.prefab->LineOf(&c) : 0}});
            }
    }
    auto chit = node.find("children");
    if (chit != node.end()) {
        if (!chit->is_array()) ctx.Fail(&*chit, "'children' must be an array");
        else {
            BuildCtx cctx{ctx.prefab, ctx.depth + 1, ctx.expansion};
            // The transform is fetched anew because it may have been replaced above. A child that
            // fails is left out and its siblings still build.
            for (const Json& ch : *chit) CreateNode(cctx, ch, go->transform());
        }
    }
    // Includes "prefab" and "active", which CreateNode reads. A new key must be added here too, or
    // it is reported as unknown.
    static const char* known[] = {"name", "tag", "layer", "transform", "position", "rotation", "scale",
                                  "components", "children", "prefab", "active"};
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) == std::end(known))
            ctx.Fail(&it.value(), "unknown field '" + it.key() + "' on object '" + go->name() + "'");
}
}  // namespace

GameObject* Instantiate(const Prefab* prefab, Transform* parent) {
    if (!prefab) return nullptr;
    if (!prefab->root.is_object()) {
        BB_LOG_ERROR("{}:1: a template must be a JSON object", prefab->file);
        return nullptr;
    }
    Expansion ex;
    // The template itself starts the chain, so a descendant that names it is caught.
    ex.chain.push_back(prefab);
    BuildCtx ctx{prefab, 0, &ex};
    bool active = true;
    GameObject* go = CreateNode(ctx, prefab->root, parent, &active);
    // Has to stand between building and SetActive: link hooks need the whole tree, and activation
    // may wake it.
    ex.Link();
    if (go) go->SetActive(active);
    return go;
}

GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    GameObject* g = Instantiate(prefab, parent);
    if (g) {
        // World values, set after the object was activated, so hooks that run on waking see the
        // placement from the data.
        g->transform()->SetPosition(position);
        g->transform()->SetRotation(rotation);
    }
    return g;
}

GameObject* InstantiatePath(const std::string& path, Transform* parent) {
    const Prefab* p = Resources::Load<Prefab>(path);
    if (!p) {
        BB_LOG_ERROR("no template '{}'", path);
        return nullptr;
    }
    return Instantiate(p, parent);
}

// Writes the format BuildNode reads. Default values of active, layer and tag are left out, and
// only registered fields are kept. No "prefab" key is written: what came from a template is
// spelled out in full.
Json SerializeObject(const GameObject* obj) {
    Json j = Json::object();
    j["name"] = obj->name();
    if (!obj->activeSelf()) j["active"] = false;
    if (obj->layer()) j["layer"] = obj->layer();
    if (obj->tag() != "Untagged") j["tag"] = obj->tag();
    Transform* t = obj->transform();
    if (const TypeInfo* ti = ComponentRegistry::FindFor(t); ti && ti->isTransform) {
        Json tj = Json::object();
        tj["type"] = ti->name;
        const void* p = ti->cast(t);
        for (const auto& f : ti->fields) tj[f.name] = f.write(p);
        j["transform"] = tj;
    }
    j["position"] = JsonConvert<Vector3>::Write(t->localPosition());
    // Written as Euler angles in degrees, which is what BuildNode expects under "rotation".
    j["rotation"] = JsonConvert<Quaternion>::Write(t->localRotation());
    j["scale"] = JsonConvert<Vector3>::Write(t->localScale());
    Json comps = Json::array();
    for (const auto& c : obj->components()) {
        const TypeInfo* ti = ComponentRegistry::FindFor(c.get());
        if (!ti) {
            BB_LOG_WARN("copy of '{}': component {} is not registered and is left out", obj->name(), c->TypeName());
            continue;
        }
        Json cj = Json::object();
        cj["type"] = ti->name;
        const void* p = ti->cast(c.get());
        for (const auto& f : ti->fields) cj[f.name] = f.write(p);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    Json kids = Json::array();
    for (Transform* ch : t->children()) kids.push_back(SerializeObject(ch->gameObject()));
    if (!kids.empty()) j["children"] = std::move(kids);
    return j;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    Prefab tmp;
    tmp.path = original->name();
    tmp.file = "<copy of " + original->name() + ">";
    tmp.root = SerializeObject(original);
    GameObject* g = Instantiate(&tmp, parent);
    // The data holds local values, which mean something else without the original's parent. Under
    // an unrotated, unscaled parent at x = 10, a local x of 2 is 12 in the world; a root copy
    // would land at 2. With a parent given, the local values are kept under it.
    if (g && !parent) {
        g->transform()->SetPosition(original->transform()->position());
        g->transform()->SetRotation(original->transform()->rotation());
    }
    return g;
}

// ------------------------------------------------------------------ scenes from data
bool SceneManager::HasScene(const std::string& name) {
    // Scenes built by code are checked first. For data scenes only the text is loaded, not parsed,
    // so true does not promise that the scene builds.
    if (detail::RuntimeState().builders.count(name)) return true;
    return TextAssets::Load("Scenes/" + name).has_value();
}

void BuildSceneFromData(const std::string& name, bool& found) {
    const Prefab* p = Resources::Load<Prefab>("Scenes/" + name);
    // Tells whether the data loaded, not whether the build worked: it stays true when 'objects' is
    // not an array.
    found = p != nullptr;
    if (!p) return;
    const Json* list = &p->root;
    if (p->root.is_object()) {
        auto it = p->root.find("objects");
        // An object without "objects" is one template and becomes the only root. Otherwise the
        // roots come from "objects", or from the file's top-level array.
        if (it == p->root.end()) {
            Instantiate(p, nullptr);
            return;
        }
        list = &*it;
    }
    if (!list->is_array()) {
        BB_LOG_ERROR("{}: 'objects' must be an array", p->file);
        return;
    }
    // Every root exists before the first one wakes, so an Awake can find a root that comes later in the file.
    Expansion ex;
    ex.chain.push_back(p);
    // One Expansion for the whole scene, so the object limit covers all roots together and Link
    // sees every component.
    BuildCtx ctx{p, 0, &ex};
    // Held by Ref because link hooks or the waking of an earlier root may destroy a later one;
    // those are skipped below.
    std::vector<std::pair<Ref<GameObject>, bool>> roots;
    for (const Json& node : *list) {
        bool active = true;
        if (GameObject* go = CreateNode(ctx, node, nullptr, &active)) roots.emplace_back(go, active);
    }
    ex.Link();
    // Lives to the end of the function, so it spans the activation of all roots.
    GameObject::ActivationBatch together;
    for (auto& [root, active] : roots)
        if (GameObject* go = root.get()) go->SetActive(active);
}

}  // namespace eng

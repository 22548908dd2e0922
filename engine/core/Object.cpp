#include "engine/core/Object.h"

namespace eng {
namespace {
struct ObjectTable {
    std::vector<Object*> ptrs{nullptr};
    std::vector<uint32_t> gens{0};
    std::vector<uint32_t> free;
    uint64_t gone = 0;
};
// Never destroyed: objects that outlive main (a process that exits without Runtime::Shutdown,
// a static holding an object) still find the table when they go.
ObjectTable& Table() {
    static ObjectTable* t = new ObjectTable();
    return *t;
}
}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.ptrs.size());
        t.ptrs.push_back(nullptr);
        t.gens.push_back(0);
    }
    uint32_t gen = t.gens[slot] + 1;
    if (gen == 0) gen = 1;
    t.gens[slot] = gen;
    t.ptrs[slot] = this;
    id_ = {slot, gen};
}

Object::~Object() {
    ObjectTable& t = Table();
    if (id_.slot < t.ptrs.size() && t.ptrs[id_.slot] == this) {
        t.ptrs[id_.slot] = nullptr;
        t.gens[id_.slot] += 1;  // stale handles now miss
        if (t.gens[id_.slot] == 0) t.gens[id_.slot] = 1;
        t.free.push_back(id_.slot);
        ++t.gone;
    }
}

bool Object::Alive(ObjectId id) {
    const ObjectTable& t = Table();
    return id.gen != 0 && id.slot < t.ptrs.size() && t.gens[id.slot] == id.gen && t.ptrs[id.slot] != nullptr;
}

Object* Object::Lookup(ObjectId id) { return Alive(id) ? Table().ptrs[id.slot] : nullptr; }

uint64_t Object::GoneCount() { return Table().gone; }

}  // namespace eng

// Update dispatch of the frame loop against plain virtual-call loops, measured side by side in one
// benchmark: each iteration runs one engine frame over N updating components, one plain loop of
// virtual Update calls over the same components, and one over packed objects of the same shape,
// in a rotating order. The counters give nanoseconds per update of each and the ratios.
//
// The loops call through base pointers whose targets are three classes mixed in turn, and the
// loops themselves are not inlined, so the compiler cannot turn the virtual calls into direct ones
// (one class in an anonymous namespace would be).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "platform/headless/TestProcess.h"

namespace bench_core {

template <int Step>
struct Counter : eng::Component {
    void Update() override { n += Step; }
    int n = 0;
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
template <int Step>
struct Plain : PlainBase {
    void Update() override { n += Step; }
    int n = 0;
};

[[gnu::noinline]] void CallAll(eng::Component* const* objs, size_t n) {
    for (size_t i = 0; i < n; ++i) objs[i]->Update();
}
[[gnu::noinline]] void CallAll(PlainBase* const* objs, size_t n) {
    for (size_t i = 0; i < n; ++i) objs[i]->Update();
}

/// Objects of the three plain classes side by side in one block, in turn.
class PackedObjects {
public:
    explicit PackedObjects(size_t n) : storage_(n * kSlot), ptrs_(n) {
        for (size_t i = 0; i < n; ++i) {
            void* at = storage_.data() + i * kSlot;
            switch (i % 3) {
                case 0: ptrs_[i] = new (at) Plain<1>(); break;
                case 1: ptrs_[i] = new (at) Plain<2>(); break;
                default: ptrs_[i] = new (at) Plain<3>(); break;
            }
        }
    }
    ~PackedObjects() {
        for (PlainBase* p : ptrs_) p->~PlainBase();
    }
    PlainBase* const* data() const { return ptrs_.data(); }
    size_t size() const { return ptrs_.size(); }

private:
    static constexpr size_t kSlot = sizeof(Plain<1>);
    static_assert(sizeof(Plain<1>) == sizeof(Plain<2>) && sizeof(Plain<2>) == sizeof(Plain<3>));
    struct alignas(alignof(Plain<1>)) Byte {
        std::byte b;
    };
    std::vector<Byte> storage_;
    std::vector<PlainBase*> ptrs_;
};

void BM_UpdateDispatch(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    eng::TestProcess proc;
    std::vector<eng::Component*> same;
    same.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        eng::GameObject* g = eng::GameObject::Create("C");
        switch (i % 3) {
            case 0: same.push_back(g->AddComponent<Counter<1>>()); break;
            case 1: same.push_back(g->AddComponent<Counter<2>>()); break;
            default: same.push_back(g->AddComponent<Counter<3>>()); break;
        }
    }
    PackedObjects packed(n);
    proc.StepFrames(2);  // started, lists grown

    using Clock = std::chrono::steady_clock;
    double engineNs = 0, sameNs = 0, packedNs = 0;
    int turn = 0;
    for (auto _ : state) {
        double took[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int which = (turn + k) % 3;  // rotate, so no loop always runs with a warm cache
            const auto t0 = Clock::now();
            switch (which) {
                case 0: eng::Runtime::Get().Frame(1.0f / 60.0f); break;
                case 1: CallAll(same.data(), same.size()); break;
                default: CallAll(packed.data(), packed.size()); break;
            }
            benchmark::ClobberMemory();
            took[which] = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        }
        ++turn;
        engineNs += took[0];
        sameNs += took[1];
        packedNs += took[2];
        state.SetIterationTime(took[0] * 1e-9);  // the benchmark's own time is the engine frame's
    }
    const double updates = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.counters["engine_ns"] = engineNs / updates;
    state.counters["same_objects_ns"] = sameNs / updates;
    state.counters["packed_ns"] = packedNs / updates;
    state.counters["engine_vs_same"] = engineNs / sameNs;
    state.counters["engine_vs_packed"] = engineNs / packedNs;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_UpdateDispatch)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace bench_core

BENCHMARK_MAIN();

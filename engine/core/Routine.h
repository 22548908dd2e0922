#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Component;

/// Waits a routine can co_await. Seconds are scaled game time unless "Realtime".
struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
/// Resumes on the next frame (what `yield return null` is elsewhere).
struct NextFrame {};
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

/// A started routine: a slot and a generation, stale once the routine ends.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t gen = 0;
    explicit operator bool() const { return gen != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Coroutine frames come from a small free list, so restarting a routine does not touch the heap once warm.
void* RoutineAlloc(size_t size);
void RoutineFree(void* p, size_t size);
}  // namespace detail

/// A frame-stepped routine: a C++20 coroutine started with Component::StartCoroutine.
///   Routine Spin() { co_await WaitForSeconds{0.8f}; speed = 1; }
class Routine {
public:
    enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, Until, While, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;          // absolute (scaled or unscaled) time to resume at
        int64_t frame = 0;         // frame count the wait began in
        std::function<bool()> condition;
        RoutineHandle child;
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept { h.promise().done = true; }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        /// co_await another routine: it runs as a child and this one resumes when it ends.
        std::suspend_always await_transform(Routine&& child);

        static void* operator new(size_t size) { return detail::RoutineAlloc(size); }
        static void operator delete(void* p, size_t size) { detail::RoutineFree(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    ~Routine() { Destroy(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    void Destroy() { if (h_) { h_.destroy(); h_ = {}; } }
    Handle h_;
};

}  // namespace eng

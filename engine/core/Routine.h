#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the runtime's scheduler.
//
//   engine::Routine Blink(float period) {
//       for (;;) { Toggle(); co_await engine::WaitSeconds{period}; }
//   }
//   StartRoutine(Blink(0.5f));
//
// A routine runs synchronously up to its first wait. Awaiting another Routine runs it as a
// sub-routine and continues when it ends. A routine stops when its owner is disabled or
// destroyed; its frame is destroyed then, so locals are cleaned up.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/RoutineFrames.h"

namespace engine {

class Scheduler;

struct RoutineId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const RoutineId&) const = default;
    bool valid() const { return slot != 0; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineId id;                    // the top-level routine this frame belongs to
        std::coroutine_handle<> parent;  // set when awaited as a sub-routine
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaiting a routine runs it as a sub-routine of the awaiting one.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const;

    // Hands the frame over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Resume on the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of scaled game time have passed (never in the same frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Like WaitSeconds, in unscaled time: unaffected by the time scale.
struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume after this frame has been rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
void AwaitPredicate(Routine::Handle h, bool (*test)(void*), void* context);
}

// Resume on the first frame (after Update) on which the predicate holds; no wait if it
// already holds. The predicate lives in the routine's frame while it waits.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(Routine::Handle h) {
        detail::AwaitPredicate(
            h, [](void* p) { return (*static_cast<Predicate*>(p))(); }, &predicate);
    }
    void await_resume() const noexcept {}
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

}  // namespace engine

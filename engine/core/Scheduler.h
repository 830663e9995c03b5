#pragma once
// Resumes routines at the frame points their waits ask for, and runs delayed calls.
// Queues hold (id, frame) pairs; an id whose routine was stopped is skipped when it comes
// up, so stopping never searches the queues. Steady-state frames do not allocate.

#include <coroutine>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Room for `routines` running at once, each with its wait, so starting and waiting up to
    // there takes nothing from the heap. Waits of stopped routines stay queued until they
    // come up, so early stops can still need more; past the room every list takes room for
    // twice the routines, at the start that needs it or the frame's next walk of its waits.
    void Reserve(size_t routines);

    RoutineId Start(Routine routine, Component& owner);
    // Stops a routine; from inside itself it ends at its next wait.
    void Stop(RoutineId id);
    // Stops `id` only when `owner` runs it.
    void StopOwned(const Component& owner, RoutineId id);
    // Stops every routine `owner` runs now, in the order they started.
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;
    size_t RunningCount() const { return _running; }

    // Set by the runtime at the start of every frame.
    void SetClock(double scaledTime, double unscaledTime, uint64_t frame);

    // The runtime's frame points: after Update, and after rendering.
    void ResumeFrame();
    void ResumeEndOfFrame();

    // Awaiter entry points.
    void WaitNextFrame(Routine::Handle h);
    void WaitScaled(Routine::Handle h, float seconds);
    void WaitUnscaled(Routine::Handle h, float seconds);
    void WaitEndOfFrame(Routine::Handle h);
    void WaitPredicate(Routine::Handle h, bool (*test)(void*), void* context);

    void Invoke(Component& owner, std::string name, float seconds, std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

private:
    struct Slot {
        Routine::Handle root;
        Component* owner = nullptr;
        // The owner's routines form a ring through their slots, in the order they started.
        uint32_t previousOfOwner = 0;
        uint32_t nextOfOwner = 0;
        uint32_t generation = 1;
        bool executing = false;
        bool stopRequested = false;
    };
    struct Waiter {
        RoutineId id;
        std::coroutine_handle<> frame;
    };
    struct NextFrameWaiter {
        Waiter waiter;
        uint64_t madeInFrame;  // resumed by the first ResumeFrame of a later frame
    };
    struct Timer {
        double due;
        uint64_t order;  // keeps equal due times first-in, first-out
        Waiter waiter;
    };
    struct PredicateWaiter {
        Waiter waiter;
        bool (*test)(void*);
        void* context;
    };
    struct DelayedCall {
        ObjectHandle owner;
        std::string name;
        double due;
        std::function<void()> call;
        bool cancelled = false;
    };

    static RoutineId IdOf(Routine::Handle h) { return h.promise().id; }
    bool Alive(RoutineId id) const;
    void Resume(const Waiter& waiter);
    void Finish(RoutineId id);
    void LinkToOwner(uint32_t slot, Component& owner);
    void UnlinkFromOwner(uint32_t slot, Component& owner);
    void ReserveSwapLists();
    void PushTimer(std::vector<Timer>& heap, double due, Waiter waiter);
    void RunDueTimers(std::vector<Timer>& heap, double now);
    void RunDelayedCalls();

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<RoutineId> _stopping;  // StopAll's copies of owners' routines while it stops them
    size_t _running = 0;
    size_t _swapRoom = 0;  // what the swap lists take at their next walk
    std::vector<NextFrameWaiter> _nextFrame, _nextFrameSwap;
    std::vector<Waiter> _endOfFrame, _endOfFrameSwap;
    std::vector<PredicateWaiter> _predicates;
    std::vector<Timer> _scaledTimers, _unscaledTimers;
    std::vector<DelayedCall> _delayedCalls;
    uint64_t _timerOrder = 0;
    double _scaledNow = 0.0;
    double _unscaledNow = 0.0;
    uint64_t _frame = 0;
};

}  // namespace engine

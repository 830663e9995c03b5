#include "engine/core/Scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchFrame.h"

namespace engine {

// ---- awaiters ----

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (h.promise().parent) return h.promise().parent;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    auto& child = _handle.promise();
    child.scheduler = awaiting.promise().scheduler;
    child.id = awaiting.promise().id;
    child.parent = awaiting;
    return _handle;
}

void Routine::await_resume() const {
    if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
}

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitNextFrame(h); }
void WaitSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitScaled(h, seconds); }
void WaitSecondsRealtime::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitUnscaled(h, seconds); }
void EndOfFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->WaitEndOfFrame(h); }

void detail::AwaitPredicate(Routine::Handle h, bool (*test)(void*), void* context) {
    h.promise().scheduler->WaitPredicate(h, test, context);
}

// ---- scheduler ----

namespace {
constexpr size_t kInitialCapacity = 64;

bool Later(const auto& a, const auto& b) { return a.due > b.due || (a.due == b.due && a.order > b.order); }
}  // namespace

Scheduler::Scheduler() {
    _slots.emplace_back();  // slot 0 is never used, so a zero id is invalid
    for (auto* v : {&_nextFrame, &_nextFrameSwap}) v->reserve(kInitialCapacity);
    for (auto* v : {&_endOfFrame, &_endOfFrameSwap}) v->reserve(kInitialCapacity);
}

void Scheduler::Reserve(size_t routines) {
    _slots.reserve(routines + 1);
    _freeSlots.reserve(routines);
    _nextFrame.reserve(routines);
    _endOfFrame.reserve(routines);
    for (auto* v : {&_scaledTimers, &_unscaledTimers}) v->reserve(routines);
    // A predicate met is replaced by the routine's next one before the list is compacted.
    _predicates.reserve(2 * routines);
    // The swap lists may be being walked (a routine resumed from one starts others): they
    // take their room before their next walk.
    _swapRoom = std::max(_swapRoom, routines);
}

void Scheduler::ReserveSwapLists() {
    _nextFrameSwap.reserve(_swapRoom);
    _endOfFrameSwap.reserve(_swapRoom);
}

Scheduler::~Scheduler() {
    for (Slot& slot : _slots)
        if (slot.root) slot.root.destroy();
}

RoutineId Scheduler::Start(Routine routine, Component& owner) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    uint32_t index = 0;
    if (_freeSlots.empty()) {
        // A peak past the room: the waits it brings get their room with the slots.
        if (_slots.size() == _slots.capacity()) Reserve(2 * _slots.size());
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    } else {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    }
    Slot& slot = _slots[index];
    slot.root = root;
    slot.owner = &owner;
    slot.stopRequested = false;
    const RoutineId id{index, slot.generation};
    root.promise().scheduler = this;
    root.promise().id = id;
    LinkToOwner(index, owner);
    ++_running;
    Resume({id, root});
    return id;
}

bool Scheduler::Alive(RoutineId id) const {
    return id.slot != 0 && id.slot < _slots.size() && _slots[id.slot].generation == id.generation &&
           _slots[id.slot].root;
}

bool Scheduler::IsRunning(RoutineId id) const { return Alive(id) && !_slots[id.slot].stopRequested; }

void Scheduler::Resume(const Waiter& waiter) {
    if (!Alive(waiter.id)) return;
    Slot& slot = _slots[waiter.id.slot];
    if (slot.stopRequested) return;
    slot.executing = true;
    waiter.frame.resume();
    Slot& after = _slots[waiter.id.slot];  // the vector may have grown meanwhile
    after.executing = false;
    if (after.root.done()) {
        if (after.root.promise().error) {
            try {
                std::rethrow_exception(after.root.promise().error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine failed: ") + e.what(), after.owner);
            } catch (...) {
                Log::Error("Routine failed with an unknown error", after.owner);
            }
        }
        Finish(waiter.id);
    } else if (after.stopRequested) {
        Finish(waiter.id);
    }
}

void Scheduler::Stop(RoutineId id) {
    if (!Alive(id)) return;
    Slot& slot = _slots[id.slot];
    if (slot.executing) {
        slot.stopRequested = true;  // destroyed when it next suspends
        return;
    }
    Finish(id);
}

void Scheduler::Finish(RoutineId id) {
    Slot& slot = _slots[id.slot];
    Routine::Handle root = std::exchange(slot.root, {});
    Component* owner = std::exchange(slot.owner, nullptr);
    ++slot.generation;
    _freeSlots.push_back(id.slot);
    --_running;
    if (owner) UnlinkFromOwner(id.slot, *owner);
    root.destroy();
}

void Scheduler::LinkToOwner(uint32_t index, Component& owner) {
    Slot& slot = _slots[index];
    if (owner._firstRoutine == 0) {
        owner._firstRoutine = index;
        slot.previousOfOwner = slot.nextOfOwner = index;
        return;
    }
    Slot& first = _slots[owner._firstRoutine];
    const uint32_t last = first.previousOfOwner;
    slot.previousOfOwner = last;
    slot.nextOfOwner = owner._firstRoutine;
    _slots[last].nextOfOwner = index;
    first.previousOfOwner = index;
}

void Scheduler::UnlinkFromOwner(uint32_t index, Component& owner) {
    Slot& slot = _slots[index];
    if (slot.nextOfOwner == index) {
        owner._firstRoutine = 0;
    } else {
        _slots[slot.previousOfOwner].nextOfOwner = slot.nextOfOwner;
        _slots[slot.nextOfOwner].previousOfOwner = slot.previousOfOwner;
        if (owner._firstRoutine == index) owner._firstRoutine = slot.nextOfOwner;
    }
    slot.previousOfOwner = slot.nextOfOwner = 0;
}

void Scheduler::StopOwned(const Component& owner, RoutineId id) {
    if (Alive(id) && _slots[id.slot].owner == &owner) Stop(id);
}

void Scheduler::StopAll(const Component& owner) {
    if (owner._firstRoutine == 0) return;
    // Over a copy of the ids: stopping runs routines' destructors, which may start or stop others.
    const ScratchFrame<RoutineId> copy(_stopping);
    uint32_t index = owner._firstRoutine;
    do {
        _stopping.push_back({index, _slots[index].generation});
        index = _slots[index].nextOfOwner;
    } while (index != owner._firstRoutine);
    const size_t begin = copy.begin();
    const size_t end = _stopping.size();
    for (size_t i = begin; i < end; ++i) Stop(_stopping[i]);
}

void Scheduler::SetClock(double scaledTime, double unscaledTime, uint64_t frame) {
    _scaledNow = scaledTime;
    _unscaledNow = unscaledTime;
    _frame = frame;
}

void Scheduler::WaitNextFrame(Routine::Handle h) { _nextFrame.push_back({{IdOf(h), h}, _frame}); }

// A wait too short to move the clock (zero, negative, or lost in rounding) lasts one frame;
// a timer due now would be resumed again by the loop that is resuming it.
void Scheduler::WaitScaled(Routine::Handle h, float seconds) {
    const double due = _scaledNow + seconds;
    if (!(due > _scaledNow)) return WaitNextFrame(h);
    PushTimer(_scaledTimers, due, {IdOf(h), h});
}

void Scheduler::WaitUnscaled(Routine::Handle h, float seconds) {
    const double due = _unscaledNow + seconds;
    if (!(due > _unscaledNow)) return WaitNextFrame(h);
    PushTimer(_unscaledTimers, due, {IdOf(h), h});
}

void Scheduler::WaitEndOfFrame(Routine::Handle h) { _endOfFrame.push_back({IdOf(h), h}); }

void Scheduler::WaitPredicate(Routine::Handle h, bool (*test)(void*), void* context) {
    _predicates.push_back({{IdOf(h), h}, test, context});
}

void Scheduler::PushTimer(std::vector<Timer>& heap, double due, Waiter waiter) {
    heap.push_back({due, _timerOrder++, waiter});
    std::push_heap(heap.begin(), heap.end(), [](const Timer& a, const Timer& b) { return Later(a, b); });
}

void Scheduler::RunDueTimers(std::vector<Timer>& heap, double now) {
    const auto later = [](const Timer& a, const Timer& b) { return Later(a, b); };
    // Timers pushed while running are due strictly later than now, so this ends.
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const Waiter waiter = heap.back().waiter;
        heap.pop_back();
        Resume(waiter);
    }
}

void Scheduler::ResumeFrame() {
    ReserveSwapLists();
    RunDueTimers(_scaledTimers, _scaledNow);
    RunDueTimers(_unscaledTimers, _unscaledNow);

    // Only waits made before this frame began are due. Those made during it (in Update, or by
    // a routine resumed above or in this loop) stay for the next frame, in the order made;
    // the list is in that order already, so the due ones are a prefix.
    std::swap(_nextFrame, _nextFrameSwap);
    const auto firstNew = std::find_if(_nextFrameSwap.begin(), _nextFrameSwap.end(),
                                       [this](const NextFrameWaiter& w) { return w.madeInFrame >= _frame; });
    _nextFrame.insert(_nextFrame.end(), firstNew, _nextFrameSwap.end());
    for (auto it = _nextFrameSwap.begin(); it != firstNew; ++it) Resume(it->waiter);
    _nextFrameSwap.clear();

    // A satisfied or stale predicate leaves the list; new ones appended meanwhile stay.
    const size_t count = _predicates.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        const PredicateWaiter p = _predicates[i];
        if (!Alive(p.waiter.id)) continue;
        if (p.test(p.context)) {
            _predicates[i].waiter.id = {};  // mark consumed before resuming
            Resume(p.waiter);
            continue;
        }
        _predicates[kept++] = p;
    }
    _predicates.erase(_predicates.begin() + static_cast<std::ptrdiff_t>(kept),
                      _predicates.begin() + static_cast<std::ptrdiff_t>(count));

    RunDelayedCalls();
}

void Scheduler::ResumeEndOfFrame() {
    ReserveSwapLists();
    std::swap(_endOfFrame, _endOfFrameSwap);
    for (const Waiter& w : _endOfFrameSwap) Resume(w);
    _endOfFrameSwap.clear();
}

void Scheduler::Invoke(Component& owner, std::string name, float seconds, std::function<void()> call) {
    _delayedCalls.push_back({owner.Handle(), std::move(name), _scaledNow + std::max(0.0f, seconds), std::move(call)});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (DelayedCall& d : _delayedCalls)
        if (d.owner == owner.Handle() && d.name == name) d.cancelled = true;
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    for (DelayedCall& d : _delayedCalls)
        if (d.owner == owner.Handle()) d.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(_delayedCalls.begin(), _delayedCalls.end(), [&](const DelayedCall& d) {
        return !d.cancelled && d.owner == owner.Handle() && d.name == name;
    });
}

void Scheduler::RunDelayedCalls() {
    // Calls added by a running call are only looked at from the next frame on.
    const size_t count = _delayedCalls.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall& d = _delayedCalls[i];
        if (d.cancelled || d.due > _scaledNow) continue;
        if (!d.owner.Get()) {
            d.cancelled = true;
            continue;
        }
        d.cancelled = true;
        auto call = std::move(d.call);  // d may move if the call adds another
        call();
    }
    std::erase_if(_delayedCalls, [](const DelayedCall& d) { return d.cancelled; });
}

}  // namespace engine

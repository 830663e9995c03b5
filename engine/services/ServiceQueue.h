#pragma once
// Where the platform services deliver their completions: on the main thread, during the
// per-frame pump, never inside the call that asked for them. The queue keeps its own clock
// of real (unscaled) frame time, so it runs on while the game's frame step is halted.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class ServiceQueue {
public:
    using Task = std::function<void()>;

    // Runs `task` at the first Pump whose clock is at least `delaySeconds` on; a task posted
    // while the queue pumps waits for the next Pump even when it is already due. An `owner`
    // can take its tasks back with Forget, so they need not guard their own lives.
    void Post(Task task, double delaySeconds = 0.0, const void* owner = nullptr);
    // Drops the tasks `owner` posted that have not run, those due in a running Pump too.
    void Forget(const void* owner);
    // Advances the clock by `realDeltaSeconds`, then runs every due task, earliest due first
    // and in posting order among equals.
    void Pump(double realDeltaSeconds);
    // Real seconds pumped so far.
    double now() const { return _now; }
    size_t pending() const { return _tasks.size(); }
    void Clear();

private:
    struct Entry {
        double due;
        uint64_t order;
        Task task;
        const void* owner;
    };
    std::vector<Entry> _tasks;
    std::vector<Entry> _ready;               // a pump's due tasks, kept with its room
    std::vector<Entry>* _running = nullptr;  // the due tasks of the Pump now running
    double _now = 0.0;
    uint64_t _nextOrder = 0;
};

}  // namespace engine

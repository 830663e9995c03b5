#pragma once
// A list of handlers bound by code. Handlers may add or remove handlers (themselves too)
// while the signal runs: a removed one is not called again, an added one first runs on the
// next Invoke. Invoking allocates nothing.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    // Returns an id for Remove.
    Id Add(Handler handler) {
        // Never grow the list being walked: a running handler must not move.
        (_invoking > 0 ? _added : _entries).push_back({++_lastId, std::move(handler), false});
        return _lastId;
    }
    void Remove(Id id) {
        for (auto* list : {&_entries, &_added})
            for (Entry& e : *list)
                if (e.id == id) e.removed = true;
        Compact();
    }
    void Clear() {
        for (auto* list : {&_entries, &_added})
            for (Entry& e : *list) e.removed = true;
        Compact();
    }
    bool empty() const {
        for (const auto* list : {&_entries, &_added})
            for (const Entry& e : *list)
                if (!e.removed) return false;
        return true;
    }

    void Invoke(Args... args) {
        ++_invoking;
        for (size_t i = 0; i < _entries.size(); ++i)
            if (!_entries[i].removed) _entries[i].handler(args...);
        --_invoking;
        Compact();
    }

private:
    struct Entry {
        Id id;
        Handler handler;
        bool removed;
    };
    void Compact() {
        if (_invoking > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return e.removed; });
        for (Entry& e : _added)
            if (!e.removed) _entries.push_back(std::move(e));
        _added.clear();
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _added;
    Id _lastId = 0;
    int _invoking = 0;
};

}  // namespace engine

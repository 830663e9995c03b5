#pragma once
// A first-in first-out queue over one vector that keeps its room: unlike std::deque, which
// frees and takes a block every few elements as the queue moves along, a queue that stays
// within its size allocates nothing.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class Fifo {
public:
    bool empty() const { return _head == _items.size(); }
    size_t size() const { return _items.size() - _head; }
    T& front() { return _items[_head]; }

    template <class... Args>
    void emplace_back(Args&&... args) {
        _items.emplace_back(std::forward<Args>(args)...);
    }
    // Removes the oldest element and hands it over. The queue must not be empty.
    T TakeFront() {
        T taken = std::move(_items[_head++]);
        if (_head == _items.size()) {
            clear();
        } else if (_head > _items.size() / 2) {
            // Mostly taken: the waiting elements move to the front, in place.
            _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
            _head = 0;
        }
        return taken;
    }
    void clear() {
        _items.clear();
        _head = 0;
    }

private:
    std::vector<T> _items;
    size_t _head = 0;  // the oldest element
};

}  // namespace engine

#pragma once
// How a process-wide facade (Application, Screen, …) reaches the state the innermost live
// runtime owns, without the system's layer knowing the runtime: the runtime installs each
// piece for its lifetime and puts back the one it found when it goes. Null when no runtime
// is live. New code takes the state from the runtime it holds instead.

#include <stdexcept>
#include <string>

namespace engine {

template <class T>
class Installed {
public:
    static T* Get() { return Slot(); }
    // For a change, which has no runtime to go to otherwise; `what` names the state.
    static T& Require(const char* what) {
        if (!Slot()) throw std::logic_error(std::string(what) + " belongs to a runtime, and none is live");
        return *Slot();
    }

    class Scope {
    public:
        explicit Scope(T& instance) : _previous(Slot()) { Slot() = &instance; }
        ~Scope() { Slot() = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* _previous;
    };

    // A T installed for as long as it lives.
    class Own {
    public:
        T value;

    private:
        Scope _scope{value};
    };

private:
    static T*& Slot() {
        static T* slot = nullptr;
        return slot;
    }
};

}  // namespace engine

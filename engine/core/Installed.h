#pragma once
// How a process-wide facade (Application, Screen, …) reaches the state the innermost live
// runtime owns, without the system's layer knowing the runtime: the runtime installs each
// piece for its lifetime. The latest installed piece still alive is the one reached, in
// whatever order runtimes end. Null when no runtime is live. New code takes the state from
// the runtime it holds instead.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

template <class T>
class Installed {
public:
    static T* Get() { return Live().empty() ? nullptr : Live().back(); }
    // For a change, which has no runtime to go to otherwise; `what` names the state.
    static T& Require(const char* what) {
        T* live = Get();
        if (!live) throw std::logic_error(std::string(what) + " belongs to a runtime, and none is live");
        return *live;
    }

    class Scope {
    public:
        explicit Scope(T& instance) : _instance(instance) { Live().push_back(&instance); }
        ~Scope() { Live().erase(std::find(Live().rbegin(), Live().rend(), &_instance).base() - 1); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T& _instance;
    };

    // A T installed for as long as it lives.
    class Own {
    public:
        T value;

    private:
        Scope _scope{value};
    };

private:
    // Oldest first.
    static std::vector<T*>& Live() {
        static std::vector<T*> live;
        return live;
    }
};

}  // namespace engine

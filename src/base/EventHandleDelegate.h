#pragma once
// A bus listener: one receiver object and one of its methods taking the message. Cheap to
// copy and to call (two pointers and a tag, no allocation). Equal when built from the same
// receiver and the same method, so a listener can be rebuilt to unregister it.
//
// Receivers must not be classes in an anonymous namespace: g++ 12 gives Call<&T::M> and the
// method tag weak linkage even then, so two such classes of the same name in different files
// would share one caller and one tag.

#include <stdexcept>

#include "base/EventMsg.h"

namespace og {

class EventHandleDelegate {
    template <class Method>
    struct MethodTraits;
    template <class T>
    struct MethodTraits<void (T::*)(const EventMsg&)> {
        using Receiver = T;
    };
    template <class T>
    struct MethodTraits<void (T::*)(const EventMsg&) noexcept> {
        using Receiver = T;
    };

public:
    template <auto Method>
    using ReceiverOf = typename MethodTraits<decltype(Method)>::Receiver;

    // Binds `receiver->*Method`. The receiver must stay alive while the listener is
    // registered; throws std::invalid_argument when it is null.
    template <auto Method>
    static EventHandleDelegate Bind(ReceiverOf<Method>* receiver) {
        if (!receiver) throw std::invalid_argument("EventHandleDelegate: null receiver");
        return EventHandleDelegate(receiver, &Call<Method>, &_methodTag<Method>);
    }

    void operator()(const EventMsg& eventMsg) const { _call(_receiver, eventMsg); }

    bool operator==(const EventHandleDelegate& other) const {
        return _receiver == other._receiver && _method == other._method;
    }

private:
    using Caller = void (*)(void* receiver, const EventMsg& eventMsg);

    EventHandleDelegate(void* receiver, Caller call, const void* method)
        : _receiver(receiver), _call(call), _method(method) {}

    template <auto Method>
    static void Call(void* receiver, const EventMsg& eventMsg) {
        (static_cast<ReceiverOf<Method>*>(receiver)->*Method)(eventMsg);
    }

    // One distinct writable object per method: its address names the method. Function
    // addresses would not do, as the linker may fold identical callers into one.
    template <auto Method>
    static inline char _methodTag = 0;

    void* _receiver;
    Caller _call;
    const void* _method;
};

}  // namespace og

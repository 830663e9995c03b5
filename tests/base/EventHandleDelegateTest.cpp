/*
 * Checks that a delegate made by Bind is identified by its receiver and method together, and that
 * calling it runs that method on that object. Small listener structs count or record their calls,
 * so each test can see which object was reached. Receivers are locals that outlive the delegates'
 * use. The last tests cover a receiver whose address changes on conversion to a base, and a null
 * receiver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/EventHandleDelegate.h"

namespace og {
namespace {

// Two methods with the same body: a linker folding identical code must not make them equal.
struct Twin {
    int calls = 0;
    void HandleEventType(const EventMsg&) { ++calls; }
    void OtherHandler(const EventMsg&) { ++calls; }
};

// Each pair is compared in both orders and with !=, so an asymmetric or inconsistent operator
// shows up.
TEST(EventHandleDelegateTest, EqualityIsReceiverAndMethod) {
    Twin first;
    Twin second;
    struct Case {
        const char* what;
        EventHandleDelegate a;
        EventHandleDelegate b;
        bool equal;
    };
    const Case cases[] = {
        {"same receiver, same method, built separately", EventHandleDelegate::Bind<&Twin::HandleEventType>(&first),
         EventHandleDelegate::Bind<&Twin::HandleEventType>(&first), true},
        {"same receiver, other method", EventHandleDelegate::Bind<&Twin::HandleEventType>(&first),
         EventHandleDelegate::Bind<&Twin::OtherHandler>(&first), false},
        {"other receiver, same method", EventHandleDelegate::Bind<&Twin::HandleEventType>(&first),
         EventHandleDelegate::Bind<&Twin::HandleEventType>(&second), false},
        {"other receiver, other method", EventHandleDelegate::Bind<&Twin::HandleEventType>(&first),
         EventHandleDelegate::Bind<&Twin::OtherHandler>(&second), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.b == c.a, c.equal) << c.what << " (reversed)";
        EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
    }
}

// The prefix in each entry tells which of the two methods ran, and the event name shows that the
// message arrived intact.
struct Recorder {
    std::vector<std::string> calls;
    void HandleEventType(const EventMsg& msg) { calls.push_back("handle:" + std::string(ToString(msg._evtType))); }
    // Since C++17 noexcept is part of a method's type, so this checks that Bind accepts that form
    // as well.
    void Quiet(const EventMsg& msg) noexcept { calls.push_back("quiet:" + std::string(ToString(msg._evtType))); }
};

TEST(EventHandleDelegateTest, CallingInvokesTheBoundMethodOnTheBoundReceiver) {
    Recorder bound;
    Recorder other;
    const EventHandleDelegate handle = EventHandleDelegate::Bind<&Recorder::HandleEventType>(&bound);
    const EventHandleDelegate quiet = EventHandleDelegate::Bind<&Recorder::Quiet>(&bound);
    const EventMsg msg(GameEventType::UseBomb);
    handle(msg);
    quiet(msg);
    handle(msg);
    EXPECT_EQ(bound.calls, (std::vector<std::string>{"handle:UseBomb", "quiet:UseBomb", "handle:UseBomb"}));
    // The second recorder was never bound, so an entry here would mean the call reached the wrong
    // object.
    EXPECT_TRUE(other.calls.empty());
}

struct Padding {
    virtual ~Padding() = default;
    int pad = 0;
};
struct Listener {
    int calls = 0;
    void HandleEventType(const EventMsg&) { ++calls; }
};
// Listener is not the first base, so a Listener* differs from the Derived* it came from.
struct Derived : Padding, Listener {};

// Bind has to convert the Derived pointer to its Listener part. The two delegates then compare
// equal, and the call raises Listener's counter while leaving the Padding part untouched.
TEST(EventHandleDelegateTest, BaseMethodBoundThroughDerivedReceiver) {
    Derived derived;
    const auto viaDerived = EventHandleDelegate::Bind<&Listener::HandleEventType>(&derived);
    const auto viaBase = EventHandleDelegate::Bind<&Listener::HandleEventType>(static_cast<Listener*>(&derived));
    EXPECT_TRUE(viaDerived == viaBase);
    viaDerived(EventMsg(GameEventType::UpdateUi));
    EXPECT_EQ(derived.calls, 1);
    EXPECT_EQ(derived.pad, 0);
}

// The refusal comes from Bind itself, before there is any delegate to call.
TEST(EventHandleDelegateTest, NullReceiverIsRefused) {
    Recorder* none = nullptr;
    EXPECT_THROW(EventHandleDelegate::Bind<&Recorder::HandleEventType>(none), std::invalid_argument);
}

}  // namespace
}  // namespace og

/*
 * Exercises the event bus from posting to delivery: a message waits in a queue, and each dispatch
 * takes the oldest one and calls the listeners registered for its type. Probes write their names
 * into one journal owned by the fixture, so the order of calls can be compared as a list of
 * strings. The tests cover registration rules, changes made by listeners while a dispatch is
 * running, exceptions, nested dispatches and the trace file. Probes must stay in place once
 * registered, because their delegates are bound to their address.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/EventHandler.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"

namespace og {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A listener that writes its name into a shared journal, then runs an optional extra action.
struct Probe {
    std::string name;
    // Points at the fixture's journal, so probes of one test share a single record of who was
    // called and in what order.
    std::vector<std::string>* journal;
    std::function<void(const EventMsg&)> action;

    void HandleEventType(const EventMsg& msg) {
        // The name goes in before the action runs, so a listener that throws or dispatches again
        // still appears at the place where it was called.
        journal->push_back(name);
        if (action) action(msg);
    }
    // Builds a new delegate on each call. Unregistering with a second one works because delegates
    // compare by receiver and method, not by identity.
    EventHandleDelegate Delegate() { return EventHandleDelegate::Bind<&Probe::HandleEventType>(this); }
};

class EventHandlerTest : public ::testing::Test {
protected:
    // Take the delegate from the variable that receives this result, not from the temporary, since
    // it binds the probe's own address.
    Probe MakeProbe(std::string name) { return Probe{std::move(name), &journal, {}}; }

    // One frame's worth of bus work: returns the listeners called, in order.
    std::vector<std::string> DispatchOnce() {
        // Clearing first limits the result to this one dispatch. A listener that dispatches from
        // its action must therefore call the bus directly, or it would wipe the names already
        // written.
        journal.clear();
        bus.DispatchEventMsg();
        return journal;
    }

    // Must stay ahead of bus: members are initialised in declaration order, and bus refers to a
    // component created through this runtime.
    engine::Runtime runtime;
    EventHandler& bus = runtime.CreateObject("GameMgr").AddComponent<EventHandler>();
    std::vector<std::string> journal;
};

TEST_F(EventHandlerTest, PostingQueuesWithoutCallingListeners) {
    Probe a = MakeProbe("a");
    bus.RegisterEventListener(GameEventType::UpdateUi, a.Delegate());
    bus.PushEventMsg(EventMsg(GameEventType::UpdateUi));
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(bus.QueuedCount(), 1u);
}

// Three posts need three dispatches, and a fourth finds the queue empty and calls nobody.
TEST_F(EventHandlerTest, BurstIsDeliveredOnePerDispatchOldestFirst) {
    Probe a = MakeProbe("a");
    // Adds the payload after the name, so each delivery leaves two journal entries and the
    // messages can be told apart.
    a.action = [&](const EventMsg& msg) { journal.push_back("damage=" + std::to_string(msg.GetInt("damage"))); };
    bus.RegisterEventListener(GameEventType::TakeDamageToPlanet, a.Delegate());
    for (int32_t damage : {1, 2, 3})
        bus.PushEventMsg(EventMsg(GameEventType::TakeDamageToPlanet, {{"damage", damage}}));

    EXPECT_THAT(DispatchOnce(), ElementsAre("a", "damage=1"));
    EXPECT_EQ(bus.QueuedCount(), 2u);
    EXPECT_THAT(DispatchOnce(), ElementsAre("a", "damage=2"));
    EXPECT_THAT(DispatchOnce(), ElementsAre("a", "damage=3"));
    EXPECT_EQ(bus.QueuedCount(), 0u);
    EXPECT_THAT(DispatchOnce(), IsEmpty());
}

// Posts and dispatches interleaved, so the queue takes messages from its front while more
// arrive behind them: every message still comes once, in posting order.
TEST_F(EventHandlerTest, InterleavedPostsAndDispatchesKeepPostingOrder) {
    Probe a = MakeProbe("a");
    a.action = [&](const EventMsg& msg) { journal.push_back(std::to_string(msg.GetInt("n"))); };
    bus.RegisterEventListener(GameEventType::TakeDamageToPlanet, a.Delegate());
    int32_t posted = 0;
    std::vector<std::string> seen;
    // Numbers run on across calls through `posted`, so each message is unique and a lost, repeated
    // or swapped one shows in `seen`.
    auto post = [&](int count) {
        for (int i = 0; i < count; ++i)
            bus.PushEventMsg(EventMsg(GameEventType::TakeDamageToPlanet, {{"n", ++posted}}));
    };
    auto dispatch = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const auto called = DispatchOnce();
            // A delivery leaves the name and then the number, so index 1 is the number. The
            // dispatch on an empty queue returns nothing and is skipped.
            if (called.size() == 2) seen.push_back(called[1]);
        }
    };
    post(5);
    dispatch(3);
    post(4);
    dispatch(1);
    post(1);
    // 5 posted - 3 taken + 4 posted - 1 taken + 1 posted leaves 6.
    EXPECT_EQ(bus.QueuedCount(), 6u);
    dispatch(7);  // one more than queued
    std::vector<std::string> expected;
    // Ten messages were posted in total, so the expected list is "1" to "10".
    for (int n = 1; n <= posted; ++n) expected.push_back(std::to_string(n));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(bus.QueuedCount(), 0u);
}

// Registers in the order b, a, c, so sorting by name would be noticed, with a listener of another
// type in between that must stay silent.
TEST_F(EventHandlerTest, OnlyListenersOfTheMessageTypeAreCalledInRegistrationOrder) {
    Probe a = MakeProbe("a");
    Probe b = MakeProbe("b");
    Probe c = MakeProbe("c");
    Probe other = MakeProbe("other");
    bus.RegisterEventListener(GameEventType::PoolObject, b.Delegate());
    bus.RegisterEventListener(GameEventType::UseBomb, other.Delegate());
    bus.RegisterEventListener(GameEventType::PoolObject, a.Delegate());
    bus.RegisterEventListener(GameEventType::PoolObject, c.Delegate());
    bus.PushEventMsg(EventMsg(GameEventType::PoolObject));
    EXPECT_THAT(DispatchOnce(), ElementsAre("b", "a", "c"));
}

// Registrations are not merged: the same delegate added twice is called twice, and each unregister
// takes away one of them.
TEST_F(EventHandlerTest, DoubleRegistrationIsCalledTwiceAndOneUnregisterLeavesOne) {
    Probe a = MakeProbe("a");
    bus.RegisterEventListener(GameEventType::UpdateUi, a.Delegate());
    bus.RegisterEventListener(GameEventType::UpdateUi, a.Delegate());
    bus.PushEventMsg(EventMsg(GameEventType::UpdateUi));
    EXPECT_THAT(DispatchOnce(), ElementsAre("a", "a"));

    bus.UnregisterEventListener(GameEventType::UpdateUi, a.Delegate());
    EXPECT_TRUE(bus.HasListeners(GameEventType::UpdateUi));
    bus.PushEventMsg(EventMsg(GameEventType::UpdateUi));
    EXPECT_THAT(DispatchOnce(), ElementsAre("a"));
}

// From a, b, a the last a goes, leaving a, b. Removing the first would leave b, a, which is why
// the order is checked and not just the count.
TEST_F(EventHandlerTest, UnregisterRemovesTheLastEqualRegistration) {
    Probe a = MakeProbe("a");
    Probe b = MakeProbe("b");
    bus.RegisterEventListener(GameEventType::UpdateUi, a.Delegate());
    bus.RegisterEventListener(GameEventType::UpdateUi, b.Delegate());
    bus.RegisterEventListener(GameEventType::UpdateUi, a.Delegate());
    bus.UnregisterEventListener(GameEventType::UpdateUi, a.Delegate());
    bus.PushEventMsg(EventMsg(GameEventType::UpdateUi));
    EXPECT_THAT(DispatchOnce(), ElementsAre("a", "b"));
}

// A message whose type has no listener still uses up a dispatch and leaves the queue.
TEST_F(EventHandlerTest, LastUnregisterRemovesTheEntryAndLaterMessagesAreDropped) {
    Probe a = MakeProbe("a");
    bus.RegisterEventListener(GameEventType::ActivateItem, a.Delegate());
    EXPECT_TRUE(bus.HasListeners(GameEventType::ActivateItem));
    bus.UnregisterEventListener(GameEventType::ActivateItem, a.Delegate());
    EXPECT_FALSE(bus.HasListeners(GameEventType::ActivateItem));

    bus.PushEventMsg(EventMsg(GameEventType::ActivateItem, {{"type", PickupType::Turret}}));
    EXPECT_THAT(DispatchOnce(), IsEmpty());
    EXPECT_EQ(bus.QueuedCount(), 0u);  // dropped, not kept for a later listener

    // Registering again brings nothing back, since the earlier message was already taken off the
    // queue.
    bus.RegisterEventListener(GameEventType::ActivateItem, a.Delegate());
    EXPECT_THAT(DispatchOnce(), IsEmpty());
}

// Room taken for a pooled unit is no registration: nobody hears the type until it registers.
TEST_F(EventHandlerTest, ReservedRoomIsNoListener) {
    Probe a = MakeProbe("a");
    // Reserving several times for a type nobody listens to must not make HasListeners report true.
    for (int i = 0; i < 3; ++i) bus.ReserveListener(GameEventType::UseBomb);
    EXPECT_FALSE(bus.HasListeners(GameEventType::UseBomb));
    bus.PushEventMsg(EventMsg(GameEventType::UseBomb));
    EXPECT_THAT(DispatchOnce(), IsEmpty());

    bus.RegisterEventListener(GameEventType::UseBomb, a.Delegate());
    // Reserving after a registration must neither drop the listener nor cause it to be called
    // twice.
    bus.ReserveListener(GameEventType::UseBomb);
    bus.PushEventMsg(EventMsg(GameEventType::UseBomb));
    EXPECT_THAT(DispatchOnce(), ElementsAre("a"));
}

TEST_F(EventHandlerTest, UnregisteringWhatIsNotRegisteredDoesNothing) {
    Probe a = MakeProbe("a");
    Probe b = MakeProbe("b");
    // First case: the type has no listeners at all.
    bus.UnregisterEventListener(GameEventType::UseBomb, a.Delegate());
    EXPECT_FALSE(bus.HasListeners(GameEventType::UseBomb));

    bus.RegisterEventListener(GameEventType::UseBomb, a.Delegate());
    // Here the type is known but the receiver differs; on the next line the receiver is
    // registered, but under another type. Neither may touch a's registration.
    bus.UnregisterEventListener(GameEventType::UseBomb, b.Delegate());
    bus.UnregisterEventListener(GameEventType::PoolObject, a.Delegate());
    bus.PushEventMsg(EventMsg(GameEventType::UseBomb));
    EXPECT_THAT(DispatchOnce(), ElementsAre("a"));
    EXPECT_FALSE(bus.HasListeners(GameEventType::PoolObject));
}

// Changes made by a listener during a dispatch apply from the next message on.
struct MidDispatchCase {
    const char* what;
    std::function<void(EventHandler&, Probe&, Probe&, Probe&)> change;  // run by "a", then (a, b, late)
    std::vector<std::string> thisMessage;
    std::vector<std::string> nextMessage;
};

// GoogleTest finds this through the parameter's namespace and prints the case's description;
// without it the output would show the raw bytes of the struct.
void PrintTo(const MidDispatchCase& c, std::ostream* os) { *os << c.what; }

// The fixture derives from plain Test, so the parameter support has to be mixed in separately.
class EventHandlerMidDispatchTest : public EventHandlerTest, public ::testing::WithParamInterface<MidDispatchCase> {};

TEST_P(EventHandlerMidDispatchTest, ListenerChangesTakeEffectFromTheNextMessage) {
    const MidDispatchCase& param = GetParam();
    Probe a = MakeProbe("a");
    Probe b = MakeProbe("b");
    Probe late = MakeProbe("late");
    // Limits the change to the first message. On the second, "a" only records its name, so the
    // second list shows the effect of one change.
    bool changed = false;
    a.action = [&](const EventMsg&) {
        if (changed) return;
        changed = true;
        param.change(bus, a, b, late);
    };
    bus.RegisterEventListener(GameEventType::UpdateUi, a.Delegate());
    bus.RegisterEventListener(GameEventType::UpdateUi, b.Delegate());
    // Both messages are queued before the first dispatch, so the case that clears the bus also has
    // a waiting message to lose.
    bus.PushEventMsg(EventMsg(GameEventType::UpdateUi));
    bus.PushEventMsg(EventMsg(GameEventType::UpdateUi));
    EXPECT_EQ(DispatchOnce(), param.thisMessage) << param.what;
    EXPECT_EQ(DispatchOnce(), param.nextMessage) << param.what;
}

// The first list is a, b in each case, because a change made by "a" may not affect who hears the
// current message. The second list shows what the change did.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventHandlerMidDispatchTest,
    ::testing::Values(MidDispatchCase{"unregisters itself",
                                      [](EventHandler& bus, Probe& a, Probe&, Probe&) {
                                          // The running listener removes itself, and b must not be
                                          // skipped although the list behind it has become
                                          // shorter.
                                          bus.UnregisterEventListener(GameEventType::UpdateUi, a.Delegate());
                                      },
                                      {"a", "b"},
                                      {"b"}},
                      MidDispatchCase{"unregisters a later listener",
                                      [](EventHandler& bus, Probe&, Probe& b, Probe&) {
                                          bus.UnregisterEventListener(GameEventType::UpdateUi, b.Delegate());
                                      },
                                      {"a", "b"},
                                      {"a"}},
                      MidDispatchCase{"unregisters everyone, removing the entry",
                                      [](EventHandler& bus, Probe& a, Probe& b, Probe&) {
                                          // Both removals happen while the message is being
                                          // delivered, so b still has to be called after its
                                          // registration is gone.
                                          bus.UnregisterEventListener(GameEventType::UpdateUi, a.Delegate());
                                          bus.UnregisterEventListener(GameEventType::UpdateUi, b.Delegate());
                                      },
                                      {"a", "b"},
                                      {}},
                      MidDispatchCase{"registers a new listener",
                                      [](EventHandler& bus, Probe&, Probe&, Probe& late) {
                                          // The newcomer joins behind b and must wait for the
                                          // second message.
                                          bus.RegisterEventListener(GameEventType::UpdateUi, late.Delegate());
                                      },
                                      {"a", "b"},
                                      {"a", "b", "late"}},
                      MidDispatchCase{"clears the bus, dropping the next message too",
                                      [](EventHandler& bus, Probe&, Probe&, Probe&) { bus.Clear(); },
                                      {"a", "b"},
                                      {}}));

TEST_F(EventHandlerTest, ClearDropsQueuedMessagesAndListeners) {
    Probe a = MakeProbe("a");
    bus.RegisterEventListener(GameEventType::GoToLobby, a.Delegate());
    bus.PushEventMsg(EventMsg(GameEventType::GoToLobby));
    bus.Clear();
    EXPECT_FALSE(bus.HasListeners(GameEventType::GoToLobby));
    EXPECT_EQ(bus.QueuedCount(), 0u);

    // A listener registered after the clear (the next scene's) never sees the old message.
    Probe next = MakeProbe("next");
    // Registers for the same type as the cleared message, so a message left in the queue would be
    // delivered here and fail the check.
    bus.RegisterEventListener(GameEventType::GoToLobby, next.Delegate());
    EXPECT_THAT(DispatchOnce(), IsEmpty());
}

TEST_F(EventHandlerTest, MessagePostedByAListenerIsDeliveredOnALaterDispatch) {
    Probe stageUi = MakeProbe("stageUi");
    Probe enemy = MakeProbe("enemy");
    // The new message joins the back of the queue, behind UseBomb, and is not delivered within the
    // current dispatch.
    stageUi.action = [&](const EventMsg&) { bus.PushEventMsg(EventMsg(GameEventType::PoolObject)); };
    bus.RegisterEventListener(GameEventType::GoToLobby, stageUi.Delegate());
    bus.RegisterEventListener(GameEventType::PoolObject, enemy.Delegate());
    bus.PushEventMsg(EventMsg(GameEventType::GoToLobby));
    bus.PushEventMsg(EventMsg(GameEventType::UseBomb));

    EXPECT_THAT(DispatchOnce(), ElementsAre("stageUi"));
    // UseBomb and the PoolObject just posted are waiting.
    EXPECT_EQ(bus.QueuedCount(), 2u);
    EXPECT_THAT(DispatchOnce(), IsEmpty());  // UseBomb, posted earlier, goes first
    EXPECT_THAT(DispatchOnce(), ElementsAre("enemy"));
}

// One failing listener must not cost the others their message, whatever type it throws.
TEST_F(EventHandlerTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    Probe a = MakeProbe("a");
    Probe failing = MakeProbe("failing");
    Probe odd = MakeProbe("odd");
    Probe c = MakeProbe("c");
    // The payload holds just "isDmg", so this read throws std::out_of_range with a message naming
    // the key.
    failing.action = [](const EventMsg& msg) { msg.GetInt("missing"); };
    // An int is not a std::exception, so a handler for standard exceptions alone would let it
    // escape from the dispatch.
    odd.action = [](const EventMsg&) { throw 42; };
    // The failing pair sits between a and c, so c being called proves that delivery went on after
    // both exceptions.
    for (Probe* p : {&a, &failing, &odd, &c}) bus.RegisterEventListener(GameEventType::UpdatePlanetHp, p->Delegate());
    bus.PushEventMsg(EventMsg(GameEventType::UpdatePlanetHp, {{"isDmg", true}}));

    EXPECT_THAT(DispatchOnce(), ElementsAre("a", "failing", "odd", "c"));
    // One line for each exception; a and c add none.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "EventHandler: a listener of UpdatePlanetHp threw: "
                             "EventMsg UpdatePlanetHp: param \"missing\" missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "EventHandler: a listener of UpdatePlanetHp threw a non-standard exception"));
}

// The inner dispatch runs to its end within a's call, after which the outer one continues with its
// own remaining listeners.
TEST_F(EventHandlerTest, NestedDispatchDeliversTheNextMessageWithoutDisturbingTheOuterOne) {
    Probe a = MakeProbe("a");
    Probe b = MakeProbe("b");
    // More inner listeners than outer ones, so a shared snapshot buffer would be overwritten and regrown.
    Probe inner1 = MakeProbe("inner1");
    Probe inner2 = MakeProbe("inner2");
    Probe inner3 = MakeProbe("inner3");
    bool nested = false;
    a.action = [&](const EventMsg&) {
        // "a" also hears the third message, and this guard keeps it from dispatching a second time
        // then.
        if (nested) return;
        nested = true;
        bus.DispatchEventMsg();
    };
    bus.RegisterEventListener(GameEventType::UpdateUi, a.Delegate());
    bus.RegisterEventListener(GameEventType::UpdateUi, b.Delegate());
    for (Probe* p : {&inner1, &inner2, &inner3}) bus.RegisterEventListener(GameEventType::UseBomb, p->Delegate());
    bus.PushEventMsg(EventMsg(GameEventType::UpdateUi));
    bus.PushEventMsg(EventMsg(GameEventType::UseBomb));
    bus.PushEventMsg(EventMsg(GameEventType::UpdateUi));

    // The outer list is a, b. While a runs, UseBomb is taken and reaches the three inner
    // listeners, and only then does b get the first message.
    EXPECT_THAT(DispatchOnce(), ElementsAre("a", "inner1", "inner2", "inner3", "b"));
    // The nested call used up UseBomb, so the next dispatch delivers the second UpdateUi.
    EXPECT_THAT(DispatchOnce(), ElementsAre("a", "b"));
}

// A file that cannot be opened gives an empty list, so the comparison in the test fails instead of
// the read.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(EventHandlerTest, TraceRecordsPostsAndDispatches) {
    // The process id keeps test processes running at the same time from writing to one file.
    const auto path =
        std::filesystem::temp_directory_path() / ("og_event_bus_trace_" + std::to_string(::getpid()) + ".jsonl");
    Probe spawner = MakeProbe("spawner");
    // The exception puts a log line into the trace, which shows where logging falls relative to
    // the dispatch record.
    spawner.action = [](const EventMsg&) { throw std::runtime_error("no such enemy"); };
    bus.RegisterEventListener(GameEventType::SpawnEnemy, spawner.Delegate());

    engine::Trace::Open(path.string());
    bus.PushEventMsg(EventMsg(GameEventType::SpawnEnemy, {{"enemy", "meteor"}, {"angle", 22.5f}}));
    bus.PushEventMsg(EventMsg(GameEventType::UpdateUi));
    // Moves the frame number on, so the posts are recorded with f 0 and the dispatches with f 1.
    runtime.Step(1.0f / 60.0f);
    bus.DispatchEventMsg();
    bus.DispatchEventMsg();  // no listener: still traced
    bus.DispatchEventMsg();  // empty queue: nothing
    // Closed before reading back, so the comparison sees the finished file.
    engine::Trace::Close();

    // The dispatch line comes before the error line, so it is written before the listener runs.
    // Parameters appear in key order, angle ahead of enemy, although they were posted the other
    // way round.
    EXPECT_THAT(
        ReadLines(path),
        ElementsAre(
            R"({"f":0,"k":"post","evt":"SpawnEnemy","params":{"angle":22.5,"enemy":"meteor"}})",
            R"({"f":0,"k":"post","evt":"UpdateUi","params":{}})",
            R"({"f":1,"k":"dispatch","evt":"SpawnEnemy","params":{"angle":22.5,"enemy":"meteor"}})",
            R"({"f":1,"k":"log","level":"error","text":"EventHandler: a listener of SpawnEnemy threw: no such enemy"})",
            R"({"f":1,"k":"dispatch","evt":"UpdateUi","params":{}})"));
    // Still reached when the comparison above fails, since EXPECT_THAT does not end the test.
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace og

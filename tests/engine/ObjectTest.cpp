// Generation-counted handles: a Ref never reaches a destroyed object, even through a reused slot.

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"

namespace {

using engine::ObjectHandle;
using engine::Ref;
using engine::Runtime;
using engine::SceneObject;

// Checks that a Ref reads null once its object is gone. Destroy only marks an object and the next
// Step removes it, so the tests read their refs on both sides of a Step. Part is an empty
// component, enough to show that components follow the same rules as the objects that hold them.
struct Part : engine::Component {};

TEST(ObjectTest, ARefReadsNullAfterDestroyEvenWhenTheSlotIsReused) {
    Runtime rt;
    SceneObject& first = rt.CreateObject("first");
    const uint32_t slot = first.InstanceId();
    Ref<SceneObject> ref = &first;
    EXPECT_EQ(ref.Get(), &first);
    EXPECT_EQ(&*ref, &first);
    EXPECT_EQ(ref->name(), "first");
    rt.Destroy(first);
    EXPECT_TRUE(ref) << "still reachable until the end of the frame";
    rt.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);

    SceneObject& second = rt.CreateObject("second");
    // With the same slot in use again, only the generation tells the old ref from the new object.
    // If the slot were not reused, the checks below would prove nothing, so the test stops here.
    ASSERT_EQ(second.InstanceId(), slot) << "the freed slot is expected to be reused";
    EXPECT_FALSE(ref);
    Ref<SceneObject> secondRef = &second;
    EXPECT_EQ(secondRef.Get(), &second);
    EXPECT_FALSE(ref == secondRef);
}

TEST(ObjectTest, ComponentRefsDieWithTheirObject) {
    Runtime rt;
    SceneObject& object = rt.CreateObject("o");
    Ref<Part> part = &object.AddComponent<Part>();
    // A ref to the base type, made from the derived one, tracks the same component and must expire
    // with it.
    Ref<engine::Component> asBase = part.Get();
    EXPECT_TRUE(part);
    EXPECT_EQ(part->gameObject().name(), "o");
    rt.Destroy(object);
    rt.Step(0.01f);
    EXPECT_FALSE(part);
    EXPECT_FALSE(asBase);
}

TEST(ObjectTest, EmptyHandlesAndResetReadNull) {
    EXPECT_EQ(ObjectHandle{}.Get(), nullptr);
    // No slot 12345 has been handed out, so the lookup has to check its range before it reads.
    EXPECT_EQ((ObjectHandle{12345, 1}).Get(), nullptr);
    Runtime rt;
    SceneObject& object = rt.CreateObject("o");
    Ref<SceneObject> ref = &object;
    Ref<SceneObject> copy = ref;
    EXPECT_TRUE(ref == copy);
    // Reset empties this ref alone; the object and the copy are untouched.
    ref.Reset();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(copy);
    EXPECT_FALSE(Ref<SceneObject>(nullptr));
    EXPECT_FALSE(Ref<SceneObject>());
}

TEST(ObjectTest, LiveObjectsHaveDistinctIds) {
    Runtime rt;
    SceneObject& a = rt.CreateObject("a");
    SceneObject& b = rt.CreateObject("b");
    Part& p = a.AddComponent<Part>();
    EXPECT_NE(a.InstanceId(), b.InstanceId());
    // Components and scene objects draw their ids from one set, and no live object gets 0.
    EXPECT_NE(a.InstanceId(), p.InstanceId());
    EXPECT_NE(a.InstanceId(), 0u);
}

}  // namespace

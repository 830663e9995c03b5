// Transform hierarchy maths: world values through parents, re-parenting, point mapping.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/Runtime.h"
#include "support/VecExpect.h"

namespace {

using engine::Quat;
using engine::Runtime;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

using og::test::ExpectNear;

// Same rotation when both map the three axes alike.
void ExpectSameRotation(Quat actual, Quat expected) {
    // Comparing components would be too strict, since a quaternion and its negation are the same
    // rotation; rotated axes do not have that ambiguity.
    for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) ExpectNear(actual * axis, expected * axis);
}

// Builds a small parent and child hierarchy and compares world and local values with results
// worked out by hand. The parent is moved, turned and scaled at once, so a step left out or done
// in the wrong order shows in the numbers. A local point is scaled, then rotated, then shifted:
// the child's (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (1, 4, 0). Tests change local or
// world values, or the parent, and read back the other side.
class TransformTest : public ::testing::Test {
protected:
    // parent at (1, 2, 0), turned 90 degrees about z, scaled 2; child one unit along its x.
    TransformTest()
        : parent(rt.CreateObject("parent").transform()), child(rt.CreateObject("child", &parent).transform()) {
        parent.SetLocalPosition({1, 2, 0});
        parent.SetLocalRotation(Quat::AroundZ(90));
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({1, 0, 0});
    }
    // Members are initialised in declaration order, and the two references are built from rt, with
    // child also needing parent, so this order must stay.
    Runtime rt;
    Transform& parent;
    Transform& child;
};

// Positive angles turn counter-clockwise, and Euler angles with only z set must agree with
// AroundZ.
TEST(QuatTest, NinetyDegreesAboutZTurnsXIntoY) {
    ExpectNear(Quat::AroundZ(90) * Vec3{1, 0, 0}, {0, 1, 0});
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
    ExpectNear(Quat::AroundZ(-90) * Vec3{1, 0, 0}, {0, -1, 0});
}

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    ExpectNear(child.position(), {1, 4, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    child.SetLocalRotation(Quat::AroundZ(45));
    // The angles add up, 90 + 45 = 135, so right is (cos 135, sin 135) and up is a further quarter
    // turn on.
    EXPECT_NEAR(child.eulerAngles().z, 135, 1e-3);
    ExpectNear(child.right(), Vec3{-1, 1, 0}.Normalized());
    ExpectNear(child.up(), Vec3{-1, -1, 0}.Normalized());
}

TEST_F(TransformTest, ThreeLevelsDeep) {
    Transform& grandchild = rt.CreateObject("grandchild", &child).transform();
    child.SetLocalRotation(Quat::AroundZ(90));
    child.SetLocalScale({0.5f, 0.5f, 0.5f});
    grandchild.SetLocalPosition({2, 0, 0});
    // child world: at (1,4,0), rotated 180, scale 1: two units along -x.
    ExpectNear(grandchild.position(), {-1, 4, 0});
    ExpectNear(grandchild.lossyScale(), {1, 1, 1});
    EXPECT_NEAR(grandchild.eulerAngles().z, 180, 1e-3);
}

TEST_F(TransformTest, SettingTheWorldPositionAndRotationUnderAParent) {
    child.SetPosition({5, 5, 1});
    ExpectNear(child.position(), {5, 5, 1});
    // The inverse runs backwards: (5, 5, 1) minus (1, 2, 0) is (4, 3, 1), turned by -90 degrees
    // (3, -4, 1), halved (1.5, -2, 0.5).
    ExpectNear(child.localPosition(), {1.5f, -2, 0.5f});
    child.SetRotation(Quat::AroundZ(30));
    ExpectSameRotation(child.rotation(), Quat::AroundZ(30));
    // The local turn is the world turn less the parent's: 30 - 90 = -60.
    ExpectSameRotation(child.localRotation(), Quat::AroundZ(-60));
    child.SetEulerAngles({0, 0, 10});
    EXPECT_NEAR(child.eulerAngles().z, 10, 1e-3);
    // 10 - 90 is -80, which is read back as 280.
    EXPECT_NEAR(child.localEulerAngles().z, 280, 1e-3);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseByDefault) {
    Transform& other = rt.CreateObject("other").transform();
    other.SetLocalPosition({-3, 0, 0});
    other.SetLocalScale({4, 4, 4});
    child.SetLocalRotation(Quat::AroundZ(10));
    const Vec3 worldPos = child.position();
    const Quat worldRot = child.rotation();
    child.SetParent(&other);
    EXPECT_EQ(child.parent(), &other);
    EXPECT_EQ(parent.childCount(), 0u);
    ASSERT_EQ(other.childCount(), 1u);
    ExpectNear(child.position(), worldPos);
    ExpectSameRotation(child.rotation(), worldRot);
    // Under a parent scaled 4 the local scale has to become 0.5 for the world scale to stay 2.
    ExpectNear(child.lossyScale(), {2, 2, 2});
    child.SetParent(nullptr);
    ExpectNear(child.position(), worldPos);
    // Without a parent local and world values are the same, so the world scale of 2 now shows as
    // the local one.
    ExpectNear(child.localScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentWithoutKeepingTheWorldPoseKeepsTheLocalOne) {
    Transform& other = rt.CreateObject("other").transform();
    other.SetLocalPosition({-3, 0, 0});
    child.SetParent(&other, false);
    ExpectNear(child.localPosition(), {1, 0, 0});
    // The local (1, 0, 0) is kept and simply read from the new parent at -3, which gives -2.
    ExpectNear(child.position(), {-2, 0, 0});
    ExpectNear(child.localScale(), {1, 1, 1});
}

TEST_F(TransformTest, SetParentRefusesACycle) {
    Transform& grandchild = rt.CreateObject("grandchild", &child).transform();
    // The grandchild hangs below parent, so this would close a loop. The call is refused without
    // an exception and the hierarchy stays as it was.
    parent.SetParent(&grandchild);
    EXPECT_EQ(parent.parent(), nullptr);
    parent.SetParent(&parent);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(grandchild.parent(), &child);
}

TEST_F(TransformTest, TransformPointAndInverseRoundTrip) {
    child.SetLocalRotation(Quat::Euler(20, 40, 60));
    // Unequal scales on top of a turn about three axes make the order of scaling and rotating
    // matter, which a uniform scale would hide.
    child.SetLocalScale({1, 3, 0.5f});
    for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{-2.5f, 4, 1}, Vec3{0.1f, -7, 3}}) {
        ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);
        ExpectNear(child.TransformPoint(child.InverseTransformPoint(p)), p);
    }
    ExpectNear(child.TransformPoint({0, 0, 0}), child.position());
    // The parent maps its local x axis (scaled 2) onto world y.
    ExpectNear(parent.TransformPoint({1, 0, 0}), {1, 4, 0});
    // Backwards: (0, 2, 0) after the shift, (2, 0, 0) after the turn, (1, 0, 0) after the scale.
    ExpectNear(parent.InverseTransformPoint({1, 4, 0}), {1, 0, 0});
}

TEST_F(TransformTest, ChildrenAreFoundByExactName) {
    rt.CreateObject("second", &parent);
    EXPECT_EQ(parent.Find("child"), &child);
    EXPECT_EQ(parent.Find("Child"), nullptr);
    EXPECT_EQ(parent.GetChild(1)->gameObject().name(), "second");
    // A name that is not found gives null, but an index past the last child throws.
    EXPECT_THROW(parent.GetChild(2), std::out_of_range);
}

}  // namespace

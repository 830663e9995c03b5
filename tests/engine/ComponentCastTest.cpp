// Casts through ComponentCast (and so GetComponent) answer as dynamic_cast does, for classes
// with several bases, virtual ones included, the first time and from what was kept.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Component;
using engine::ComponentCast;

struct Shape {
    virtual ~Shape() = default;
    int corners = 3;
};
struct Tinted {
    virtual ~Tinted() = default;
    float tint = 0.5f;
};
struct Shared {
    virtual ~Shared() = default;
    int uses = 0;
};

struct Plain : Component {};
// The Component base after another, so it does not start the object.
struct ShapeFirst : Shape, Component {};
struct PlainShape : Plain, Shape {};
struct Both : Shape, Plain, Tinted {};
struct SharedA : Component, virtual Shared {};
struct SharedB : virtual Shared, virtual Tinted {};
struct Diamond : SharedA, SharedB {};
// Two Shape bases: a cast to Shape is ambiguous and fails.
struct TwoShapes : Shape, Plain {
    struct Extra : Shape {
    } extra;
};
struct AmbiguousShape : ShapeFirst, TwoShapes::Extra {};

struct Made {
    std::string name;
    Component* component;
};

std::vector<Made> MakeEach(engine::SceneObject& object) {
    return {{"Plain", &object.AddComponent<Plain>()},
            {"ShapeFirst", &object.AddComponent<ShapeFirst>()},
            {"PlainShape", &object.AddComponent<PlainShape>()},
            {"Both", &object.AddComponent<Both>()},
            {"SharedA", &object.AddComponent<SharedA>()},
            {"Diamond", &object.AddComponent<Diamond>()},
            {"AmbiguousShape", &object.AddComponent<AmbiguousShape>()}};
}

template <class T>
void ExpectSameAsDynamicCast(const std::vector<Made>& made, const char* target) {
    for (int pass = 0; pass < 2; ++pass)
        for (const Made& m : made)
            EXPECT_EQ(ComponentCast<T>(m.component), dynamic_cast<T*>(m.component))
                << m.name << " as " << target << (pass == 0 ? ", first cast" : ", kept cast");
}

TEST(ComponentCastTest, EveryCastAnswersAsDynamicCastFirstAndFromWhatWasKept) {
    engine::Runtime rt;
    // Two objects of each class: the second is cast from what the first taught.
    std::vector<Made> made = MakeEach(rt.CreateObject("first"));
    const std::vector<Made> again = MakeEach(rt.CreateObject("second"));
    made.insert(made.end(), again.begin(), again.end());

    ExpectSameAsDynamicCast<Plain>(made, "Plain");
    ExpectSameAsDynamicCast<Shape>(made, "Shape");
    ExpectSameAsDynamicCast<Tinted>(made, "Tinted");
    ExpectSameAsDynamicCast<Shared>(made, "Shared");
    ExpectSameAsDynamicCast<SharedA>(made, "SharedA");
    ExpectSameAsDynamicCast<SharedB>(made, "SharedB");
    ExpectSameAsDynamicCast<Diamond>(made, "Diamond");
    ExpectSameAsDynamicCast<const Tinted>(made, "const Tinted");

    // The interesting answers, stated plainly: casts that move the pointer, and ones that fail.
    auto* both = static_cast<Both*>(made[3].component);
    EXPECT_EQ(ComponentCast<Tinted>(made[3].component), static_cast<Tinted*>(both));
    EXPECT_NE(static_cast<void*>(ComponentCast<Shape>(made[1].component)), static_cast<void*>(made[1].component));
    EXPECT_EQ(ComponentCast<Shape>(made[0].component), nullptr);
    EXPECT_EQ(ComponentCast<Shape>(made[6].component), nullptr) << "ambiguous";
    EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCastTest, AComponentMadeOutsideAnObjectStillCastsRight) {
    Both loose;
    Component* component = &loose;
    EXPECT_EQ(ComponentCast<Tinted>(component), static_cast<Tinted*>(&loose));
    EXPECT_EQ(ComponentCast<SharedA>(component), nullptr);
}

TEST(ComponentCastTest, GetComponentFindsTheFirstComponentOfTheClassWhateverItsOwnClass) {
    engine::Runtime rt;
    engine::SceneObject& object = rt.CreateObject("o");
    object.AddComponent<SharedA>();
    auto& plainShape = object.AddComponent<PlainShape>();
    auto& both = object.AddComponent<Both>();
    engine::SceneObject& child = rt.CreateObject("child", &object.transform());
    auto& childShape = child.AddComponent<ShapeFirst>();

    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(object.GetComponent<Shape>(), static_cast<Shape*>(&plainShape));
        EXPECT_EQ(object.GetComponent<Tinted>(), static_cast<Tinted*>(&both));
        EXPECT_EQ(object.GetComponent<Diamond>(), nullptr);
        std::vector<Shape*> shapes;
        object.GetComponentsInChildren<Shape>(shapes);
        EXPECT_EQ(shapes, (std::vector<Shape*>{&plainShape, &both, &childShape}));
    }
}

// A target and the classes of it, and a component class, seen only by the test below.
struct Marked {
    virtual ~Marked() = default;
};
struct MarkedEarly : Component, Marked {};
struct MarkedLate : Component, Marked {};
struct MarkedAfterTheFirstCast : Component, Marked {};
struct Seeker : Component {};

TEST(ComponentCastTest, FirstCastsOfKnownClassesFillTheirEntriesWithoutGrowingATable) {
    engine::Runtime rt;
    engine::SceneObject& object = rt.CreateObject("o");
    Component* early = &object.AddComponent<MarkedEarly>();
    Component* late = &object.AddComponent<MarkedLate>();
    ASSERT_NE(ComponentCast<Marked>(early), nullptr);
    // Classes first added after a target's first cast make their room at that add.
    Component* after = &object.AddComponent<MarkedAfterTheFirstCast>();
    // A component class as target: its table is there from its first add.
    engine::SceneObject& seeker = rt.CreateObject("seeker");
    seeker.AddComponent<Seeker>();

    const std::ptrdiff_t* marked = engine::detail::tCastOffsets<Marked>.data();
    const std::ptrdiff_t* seekers = engine::detail::tCastOffsets<Seeker>.data();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(ComponentCast<Marked>(late), dynamic_cast<Marked*>(late));
        EXPECT_EQ(ComponentCast<Marked>(after), dynamic_cast<Marked*>(after));
        EXPECT_EQ(object.GetComponent<Seeker>(), nullptr);
    }
    EXPECT_EQ(engine::detail::tCastOffsets<Marked>.data(), marked);
    EXPECT_EQ(engine::detail::tCastOffsets<Seeker>.data(), seekers);
}

}  // namespace

// FindObjectOfType and ForEachObjectOfType through the world's lists by class: the same
// answers, in the same order, as a walk of every object in creation order taking each
// active object's first component of the type, through adds to old objects, destroyed
// components and objects, deactivated parents and scene loads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Compares the runtime's type queries with a slow reference answer. The tests change the world
// through rt and note each created object in made; Walked computes the expected components from
// that list, Listed collects what ForEachObjectOfType visits, and ExpectSame demands equal
// pointers in equal order. The comparison holds only while made lists the objects in creation
// order, so an object left out or noted late shows up as a mismatch.
struct Marked {
    virtual ~Marked() = default;
};
struct Plain : engine::Component {};
struct Unit : engine::Component {};
// The two marked classes list their bases in opposite order. Marked and the component base lie at
// different addresses inside one object, so a query for Marked has to convert the pointer, not
// merely reinterpret it.
struct MarkedUnit : Marked, Unit {};
struct MarkedPlain : Plain, Marked {};
struct Other : engine::Component {};

class ObjectsOfTypeTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    std::vector<Ref<SceneObject>> made;  // creation order

    // Takes one component per object, so an object with two Plain components counts once. Refs to
    // objects that are gone give null and are skipped, which lets made keep its old entries.
    template <class T>
    std::vector<T*> Walked() const {
        std::vector<T*> found;
        for (const Ref<SceneObject>& ref : made)
            if (SceneObject* o = ref.Get(); o && !o->destroyRequested() && o->activeInHierarchy())
                if (T* t = o->GetComponent<T>()) found.push_back(t);
        return found;
    }
    template <class T>
    std::vector<T*> Listed() const {
        std::vector<T*> found;
        rt.ForEachObjectOfType<T>([&found](T& t) { found.push_back(&t); });
        return found;
    }
    template <class T>
    void ExpectSame(const std::string& step) const {
        const std::vector<T*> walked = Walked<T>();
        EXPECT_EQ(Listed<T>(), walked) << step;
        EXPECT_EQ(rt.FindObjectOfType<T>(), walked.empty() ? nullptr : walked.front()) << step;
    }
    // MarkedPlain is not asked for by itself; it is reached through Plain, Marked and Component.
    void ExpectAllSame(const std::string& step) const {
        ExpectSame<Plain>(step);
        ExpectSame<Unit>(step);
        ExpectSame<Marked>(step);
        ExpectSame<MarkedUnit>(step);
        ExpectSame<Other>(step);
        ExpectSame<engine::Component>(step);
    }
    // Needs a non-empty made. Entries of destroyed objects are never removed, so a draw can hit a
    // dead one; after eight such draws the result is null and the caller has to cope.
    SceneObject* Pick(engine::Random& random) {
        for (int tries = 0; tries < 8; ++tries)
            if (SceneObject* o = made[static_cast<size_t>(random.Range(0, static_cast<int>(made.size())))].Get())
                return o;
        return nullptr;
    }
    void AddSome(SceneObject& o, int kind) {
        switch (kind) {
            case 0:
                o.AddComponent<Plain>();
                break;
            case 1:
                o.AddComponent<Unit>();
                break;
            case 2:
                o.AddComponent<MarkedUnit>();
                break;
            case 3:
                o.AddComponent<MarkedPlain>();
                break;
            default:
                o.AddComponent<Other>();
                break;
        }
    }
};

TEST_F(ObjectsOfTypeTest, ListsByClassAnswerAsAWalkOfEveryObjectThroughChanges) {
    engine::Random random(7);
    for (int step = 0; step < 600; ++step) {
        std::string name = "step ";
        name += std::to_string(step);
        // The first five steps only create objects. After that 0 and 1 create, 2 to 4 add or
        // destroy, 5 and 6 toggle activity and 7 runs a frame, so most checks fall between frames,
        // with destruction possibly still pending.
        const int action = made.size() < 5 ? 0 : random.Range(0, 8);
        if (action <= 1) {
            // A new object, a child of an old one now and then, with one or two components.
            SceneObject* parent = action == 1 ? Pick(random) : nullptr;
            SceneObject& o = rt.CreateObject(name, parent ? &parent->transform() : nullptr);
            made.emplace_back(&o);
            AddSome(o, random.Range(0, 5));
            if (random.Range(0, 2) == 0) AddSome(o, random.Range(0, 5));
        } else if (SceneObject* o = Pick(random)) {
            // An action 3 on an object without components falls through to the toggle below,
            // because 3 is also <= 6.
            if (action == 2) {
                AddSome(*o, random.Range(0, 5));  // to an old object: found at its place
            } else if (action == 3 && !o->components().empty()) {
                rt.Destroy(
                    *o->components()[static_cast<size_t>(random.Range(0, static_cast<int>(o->components().size())))]);
            } else if (action == 4) {
                rt.Destroy(*o);
            } else if (action <= 6) {
                o->SetActive(!o->activeSelf());
            } else {
                rt.Step(1.0f / 60.0f);
            }
        }
        ExpectAllSame(name);
        // Stops at the first step that differs; later ones would only repeat the damage.
        if (HasFailure()) return;
    }
    rt.Step(1.0f / 60.0f);
    ExpectAllSame("after the last frame");
}

TEST_F(ObjectsOfTypeTest, AfterASceneLoadOnlyTheNewSceneAndTheSurvivorsAreFound) {
    rt.RegisterScene("next", [this](engine::Runtime& world) {
        SceneObject& o = world.CreateObject("new");
        o.AddComponent<MarkedUnit>();
        made.emplace_back(&o);
    });
    SceneObject& kept = rt.CreateObject("kept");
    kept.AddComponent<Unit>();
    rt.DontDestroyOnLoad(kept);
    SceneObject& gone = rt.CreateObject("gone");
    gone.AddComponent<MarkedUnit>();
    // Set before the load, because the scene's function appends its own object behind these two.
    made = {&kept, &gone};
    ExpectAllSame("before the load");
    rt.LoadSceneAsync("next");
    rt.Step(1.0f / 60.0f);
    // The Unit of "kept" and the MarkedUnit of "new". The fixed count catches a load that never
    // ran, where both lists would still agree.
    ASSERT_EQ(Listed<Unit>().size(), 2u);
    ExpectAllSame("after the load");
}

TEST_F(ObjectsOfTypeTest, AVisitorMayAskForOtherTypesInside) {
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = rt.CreateObject("o");
        o.AddComponent<Plain>();
        o.AddComponent<Unit>();
        made.emplace_back(&o);
    }
    std::vector<size_t> innerCounts;
    // The inner query runs while the outer one is still walking its list; neither may cut the
    // other short.
    rt.ForEachObjectOfType<Plain>([&](Plain&) { innerCounts.push_back(Listed<Unit>().size()); });
    EXPECT_EQ(innerCounts, (std::vector<size_t>{3, 3, 3}));
}

}  // namespace

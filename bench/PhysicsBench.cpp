// Cost of one fixed step of the trigger world. In play: 100 bullets flying out from the
// planet and 100 units flying in, all circle triggers on velocity bodies. A bullet that hits
// a unit, or leaves the field, starts again from the planet; a unit that reaches the planet
// or is hit starts again on the outer ring. Counts heap allocations per step in the steady
// state through a replaced global operator new. The run without colliders (argument 0)
// is the same objects moving by velocity alone: the rest is the price of the triggers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"

namespace {

constexpr float kRing = 8.0f;

class Flier final : public engine::Component {
public:
    bool outward = false;
    int hits = 0;

    void Launch() {
        const float angle = runtime().random().Range(0.0f, 360.0f) * engine::kDeg2Rad;
        const engine::Vec2 dir{std::cos(angle), std::sin(angle)};
        const float speed = outward ? 12.0f : runtime().random().Range(1.0f, 3.0f);
        transform().SetPosition(outward ? engine::Vec2{} : dir * kRing);
        _body->SetVelocity(dir * (outward ? speed : -speed));
    }

protected:
    void Awake() override { _body = gameObject().GetComponent<engine::Rigidbody2D>(); }
    void Start() override { Launch(); }
    void FixedUpdate() override {
        const float distance = transform().position().Length();
        if (outward ? distance > kRing + 1.0f : distance < 0.5f) Launch();
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        auto* flier = other.gameObject().GetComponent<Flier>();
        if (!flier || flier->outward == outward) return;
        ++hits;
        Launch();
    }

private:
    engine::Rigidbody2D* _body = nullptr;
};

void BM_PhysicsStep(benchmark::State& state) {
    const bool withColliders = state.range(0) != 0;
    engine::Runtime runtime;
    runtime.random().Seed(42);
    std::vector<Flier*> fliers;
    for (int i = 0; i < 200; ++i) {
        engine::Runtime::BuildScope build(runtime);
        engine::SceneObject& o = runtime.CreateObject(i % 2 ? "Bullet" : "Unit");
        o.AddComponent<engine::Rigidbody2D>();
        if (withColliders) o.AddComponent<engine::CircleCollider2D>().SetRadius(i % 2 ? 0.05f : 0.3f);
        Flier& flier = o.AddComponent<Flier>();
        flier.outward = i % 2 == 1;
        fliers.push_back(&flier);
    }
    // Warm up: every buffer and Box2D's pools have grown to their working size.
    for (int i = 0; i < 3000; ++i) runtime.Step(engine::FrameTime::kFixedDeltaTime);

    int hitsBefore = 0;
    for (const Flier* f : fliers) hitsBefore += f->hits;
    const uint64_t before = og::bench::AllocationCount();
    uint64_t steps = 0;
    for (auto _ : state) {
        runtime.Step(engine::FrameTime::kFixedDeltaTime);  // exactly one fixed step per frame
        ++steps;
    }
    const uint64_t allocations = og::bench::AllocationCount() - before;
    int hits = -hitsBefore;
    for (const Flier* f : fliers) hits += f->hits;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["contacts_per_step"] = static_cast<double>(hits) / static_cast<double>(steps);
    state.counters["colliders"] = static_cast<double>(runtime.physics().colliderCount());
}
BENCHMARK(BM_PhysicsStep)->ArgName("colliders")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A crowd that grows at a steady density: units still on a grid one apart (every fifth with a
// plate two levels down, as shielded units carry), 20 bullets crossing one corner of it and
// wrapping round there, so the contacts per step stay the same whatever the crowd's size.
// The cost per collider stays flat when the step scales with the crowd.
constexpr float kCorner = 20.0f;

class Crosser final : public engine::Component {
protected:
    void FixedUpdate() override {
        const engine::Vec3 p = transform().position();
        if (p.x > kCorner) transform().SetPosition({p.x - kCorner, p.y, 0.0f});
    }
};

constexpr uint16_t kUnitLayer = 0x0002;
constexpr uint16_t kBulletLayer = 0x0004;

void BM_TriggerCrowd(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(units))));
    {
        engine::Runtime::BuildScope build(runtime);
        for (int i = 0; i < units; ++i) {
            engine::SceneObject& unit = runtime.CreateObject("Unit");
            unit.transform().SetPosition({static_cast<float>(i % side) + 0.5f, static_cast<float>(i / side) + 0.5f});
            auto& body = unit.AddComponent<engine::CircleCollider2D>();
            body.SetRadius(0.3f);
            body.SetFilter(kUnitLayer, kBulletLayer);
            if (i % 5 != 0) continue;
            engine::SceneObject& pivot = runtime.CreateObject("Pivot", &unit.transform());
            pivot.transform().SetLocalEulerAngles({0, 0, 90});
            engine::SceneObject& plate = runtime.CreateObject("Plate", &pivot.transform());
            plate.transform().SetLocalPosition({0, -0.35f, 0});
            auto& box = plate.AddComponent<engine::BoxCollider2D>();
            box.SetSize({0.5f, 0.1f});
            box.SetFilter(kUnitLayer, kBulletLayer);
        }
        for (int i = 0; i < 20; ++i) {
            engine::SceneObject& bullet = runtime.CreateObject("Bullet");
            bullet.transform().SetPosition(
                {static_cast<float>(i % 10) * 2.0f, static_cast<float>(i / 10) * 7.0f + 0.5f});
            bullet.AddComponent<engine::Rigidbody2D>().SetVelocity({10.0f, 0.0f});
            auto& body = bullet.AddComponent<engine::CircleCollider2D>();
            body.SetRadius(0.05f);
            body.SetFilter(kBulletLayer, kUnitLayer);
            bullet.AddComponent<Crosser>();
        }
    }
    for (int i = 0; i < 300; ++i) runtime.Step(engine::FrameTime::kFixedDeltaTime);

    const uint64_t before = og::bench::AllocationCount();
    uint64_t steps = 0;
    for (auto _ : state) {
        runtime.Step(engine::FrameTime::kFixedDeltaTime);
        ++steps;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(og::bench::AllocationCount() - before) / static_cast<double>(steps);
    const size_t colliders = runtime.physics().colliderCount();
    state.counters["colliders"] = static_cast<double>(colliders);
    state.counters["s_per_collider"] = benchmark::Counter(
        static_cast<double>(colliders), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TriggerCrowd)->ArgName("units")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

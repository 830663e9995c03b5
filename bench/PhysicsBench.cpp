// Cost of one fixed step of the trigger world in play: 100 bullets flying out from the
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

}  // namespace

BENCHMARK_MAIN();

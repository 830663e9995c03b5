/*
 * Moves the child shards outward along evenly spaced directions while fading them, then returns
 * the object to its pool. Enabling starts a coroutine that computes place and alpha from the
 * elapsed time, so neither carries over from an earlier flight.
 */
#include "gameplay/Burst.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/ObjectPool.h"

namespace og {

namespace {
constexpr float kTwoPi = 6.2831853f;
}  // namespace

engine::Vec3 Burst::ShardOffset(int index, int count, float distance) {
    // With 4 shards, index 1 gets a quarter turn, about 1.57 rad, and flies along +y.
    const float angle = kTwoPi * static_cast<float>(index) / static_cast<float>(count);
    return {std::cos(angle) * distance, std::sin(angle) * distance, 0.0f};
}

void Burst::OnEnable() { StartRoutine(Fly()); }

engine::Routine Burst::Fly() {
    // Not in the frame it was enabled: the pool enables each object once as it fills, and
    // that must not flash.
    co_await engine::NextFrame{};
    const auto& shards = transform().children();
    const int count = static_cast<int>(shards.size());
    // Unscaled time keeps the burst moving while the game's time is slowed or stopped.
    for (float t = 0.0f; t < duration; t += engine::Time::unscaledDeltaTime()) {
        for (int i = 0; i < count; ++i) {
            engine::Transform* shard = shards[static_cast<size_t>(i)];
            shard->SetLocalPosition(ShardOffset(i, count, speed * t));
            if (auto* sr = shard->gameObject().GetComponent<engine::SpriteRenderer>()) {
                engine::Color c = sr->color();
                c.a = Alpha(t, duration);
                sr->SetColor(c);
            }
        }
        // The flash fades linearly: with flash 0.8, at 0.175 s of 0.35 the quad's alpha is 0.4.
        if (flash > 0.0f && t < kFlashSeconds)
            engine::ImmediateDraw::FullScreenQuad({1.0f, 1.0f, 1.0f, flash * (1.0f - t / kFlashSeconds)});
        co_await engine::NextFrame{};
    }
    ObjectPool::Release(context->pool.Get(), gameObject());
}

}  // namespace og

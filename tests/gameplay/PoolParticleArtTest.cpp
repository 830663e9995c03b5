// The pooled hit and explosion bursts draw the play field's art made for them.

#include "PlayFixture.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace og::test {
namespace {

// Follows each pooled burst from its particle system to its sprite, and on to the art that the SDL
// sprite cache finds for it.
class PoolParticleArtTest : public PlayFixture {};

TEST_F(PoolParticleArtTest, EachBurstShowsItsOwnSpriteWhoseArtShips) {
    for (const char* name : {"BulletHitParticle", "ExplosionParticle"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* burst = pool().GetObject(name);
        // Asserted, not just expected, because the pointer is used next.
        ASSERT_NE(burst, nullptr);
        const auto* particles = burst->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        const engine::Sprite* sprite = particles->sprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->atlas, field().playableAtlas);
        // Template and sprite share one name, so two bursts with swapped sprites would fail here.
        EXPECT_EQ(sprite->name, name);
        EXPECT_TRUE(engine::SdlSpriteCache::FindArt(*sprite).has_value());
    }
}

}  // namespace
}  // namespace og::test

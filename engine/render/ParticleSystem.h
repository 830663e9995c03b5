#pragma once
// A small particle system: particles leave the object's position in random directions on
// the play field, live for a while, move straight and change colour over their life. It
// runs in Update on scaled time and draws its random numbers from the engine's one random
// source, so a seed replays it exactly.
//
// Life of a run: Play -> emitting (for `duration` seconds, or until Stop when looping) ->
// no more emission, live particles run out -> stopped, and the stopped callback runs once,
// in the Update in which the last particle died (or the first Update after emission ended,
// when none is left). Deactivating the object clears it without the callback.
// Each particle draws as a square `size` wide: the system's sprite tinted by the particle's
// colour, or a flat quad of that colour when it has none.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSlot.h"

namespace engine {

// A value drawn uniformly from [min, max] for each particle; no draw when they are equal.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMax() = default;
    constexpr MinMax(float value) : min(value), max(value) {}  // NOLINT: a constant reads as itself
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 0;
};

struct ParticleSettings {
    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;     // plays each time the object becomes active
    MinMax startLifetime{1.0f};  // seconds
    MinMax startSpeed{1.0f};     // world units per second
    MinMax startSize{0.1f};      // world units
    Color startColor = Color::White();
    // Multiplies the start colour, from `colorAtBirth` to `colorAtDeath` over each life.
    Color colorAtBirth = Color::White();
    Color colorAtDeath = Color::White();
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
};

struct Particle {
    Vec3 position;  // world space
    Vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color;
};

class ParticleSystem final : public Renderer {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    // Changed settings apply to particles emitted from then on.
    ParticleSettings& settings() { return _settings; }
    const ParticleSettings& settings() const { return _settings; }

    // Starts a run from the beginning of its cycle; no effect while emitting.
    void Play();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle; emission goes on if it was running.
    void Clear() { _particles.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Room for as many particles as the settings can keep alive at once (Emit calls aside),
    // so its frames never grow the list: taken when a pool builds it, after the settings.
    void ReserveForSettings();

    bool isEmitting() const { return _state == State::Emitting; }
    bool isStopped() const { return _state == State::Stopped; }
    // Emitting, or particles are still alive.
    bool IsAlive() const { return isEmitting() || !_particles.empty(); }
    // Seconds into the current cycle.
    float time() const { return _cycleTime; }
    const std::vector<Particle>& particles() const { return _particles; }
    size_t particleCount() const { return _particles.size(); }

    // The art every particle shows, or null for flat quads. The system keeps its own copy.
    const Sprite* sprite() const { return _sprite.get(); }
    const std::string& spriteName() const { return _sprite.name(); }
    void SetSprite(const Sprite* sprite) { _sprite.Set(sprite); }
    // The sprite of that name in the registered atlas. When either is unknown, logs a
    // warning, keeps the sprite it had and returns false.
    bool SetSprite(std::string_view atlasName, std::string_view spriteName) {
        return _sprite.Set(atlasName, spriteName, this);
    }

    // Runs when a run comes to rest (see above). Keep what it captures alive, or capture
    // a Ref.
    void SetStoppedCallback(std::function<void()> callback) { _onStopped = std::move(callback); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Emitting, Draining };

    void Age(float dt);
    void EmitOverCycle(float dt);
    void EmitBurstsBetween(float from, float to);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    SpriteSlot _sprite;
    std::function<void()> _onStopped;
    State _state = State::Stopped;
    float _cycleTime = 0.0f;
    float _rateCarry = 0.0f;     // fraction of a particle owed by the emission rate
    bool _startOfCycle = false;  // bursts at time 0 still due
};

}  // namespace engine

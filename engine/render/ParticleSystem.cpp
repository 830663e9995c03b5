/*
 * Simulates particles in one list that Update advances each frame: Age moves the living and
 * removes the expired, then EmitOverCycle adds new ones. Bursts and the steady rate both go
 * through Emit, which enforces the particle cap. When emission ends the state becomes Draining,
 * and Update turns that into Stopped once the list is empty.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {

namespace {

float Draw(Random& random, MinMax range) {
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void ParticleSystem::Play() {
    if (_state == State::Emitting) return;
    _state = State::Emitting;
    _cycleTime = 0.0f;
    _rateCarry = 0.0f;
    _startOfCycle = true;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    if (behavior == StopBehavior::StopEmittingAndClear) _particles.clear();
    // Even when the particles were just cleared this goes to Draining, not Stopped, so that the
    // next Update ends the run and calls the callback.
    if (_state == State::Emitting) _state = State::Draining;
}

void ParticleSystem::Emit(int count) {
    const Vec3 origin = transform().position();
    Random& random = world().random();
    // A negative cap is raised to 0 before the cast, which would otherwise make it huge. Particles
    // over the cap are dropped, not owed for later.
    for (int i = 0; i < count && _particles.size() < static_cast<size_t>(std::max(_settings.maxParticles, 0)); ++i) {
        // The draws run in the order angle, speed, lifetime, size; reordering them changes what a
        // given seed replays.
        const float angle = random.Range(0.0f, 360.0f) * kDeg2Rad;
        const float speed = Draw(random, _settings.startSpeed);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0.0f};
        p.lifetime = Draw(random, _settings.startLifetime);
        p.size = Draw(random, _settings.startSize);
        p.color = Multiply(_settings.startColor, _settings.colorAtBirth);
        _particles.push_back(p);
    }
}

void ParticleSystem::ReserveForSettings() {
    // A cycle starts at most once per duration (Play while emitting does nothing), and its
    // particles live up to a lifetime past its end: that many cycles overlap.
    const float duration = std::max(_settings.duration, 1e-4f);
    // The extra one covers the carried fraction. With rate 10, duration 1, lifetime 1 and no
    // bursts: 11 per cycle times 2 overlapping cycles reserves 22.
    double perCycle = std::ceil(static_cast<double>(_settings.rateOverTime) * duration) + 1.0;
    for (const ParticleBurst& burst : _settings.bursts) perCycle += std::max(burst.count, 0);
    const double cycles = std::ceil(std::max(_settings.startLifetime.max, 0.0f) / duration) + 1.0;
    const double most = std::min(perCycle * cycles, static_cast<double>(std::max(_settings.maxParticles, 0)));
    _particles.reserve(static_cast<size_t>(most));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (_settings.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    _particles.clear();
    _state = State::Stopped;
}

void ParticleSystem::Update() {
    const float dt = world().time().deltaTime;
    // Ageing comes before emission, so new particles spend their first frame at the origin in
    // their birth colour.
    Age(dt);
    if (_state == State::Emitting) EmitOverCycle(dt);
    if (_state == State::Draining && _particles.empty()) {
        // Set before the callback, so that a Play made inside it is not overwritten.
        _state = State::Stopped;
        if (_onStopped) _onStopped();
    }
}

void ParticleSystem::Age(float dt) {
    std::erase_if(_particles, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : _particles) {
        p.position += p.velocity * dt;
        const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        p.color = Multiply(_settings.startColor, Lerp(_settings.colorAtBirth, _settings.colorAtDeath, t));
    }
}

void ParticleSystem::EmitOverCycle(float dt) {
    const float duration = std::max(_settings.duration, 1e-4f);
    float from = _cycleTime;
    float to = _cycleTime + dt;
    // A frame may cross the end of one cycle (and, looping, run into the next ones).
    for (;;) {
        // With duration 1, a looping step from 0.9 to 1.2 is handled as 0.9 to 1.0, then 0 to 0.2.
        const float end = std::min(to, duration);
        EmitBurstsBetween(from, end);
        _rateCarry += _settings.rateOverTime * (end - from);
        const int due = static_cast<int>(std::floor(_rateCarry));
        // The fraction is kept for later frames: at 0.16 particles a frame, the seventh reaches
        // 1.12, emits one and keeps 0.12.
        _rateCarry -= static_cast<float>(due);
        Emit(due);
        if (to < duration) break;
        if (!_settings.looping) {
            _cycleTime = duration;
            _state = State::Draining;
            return;
        }
        from = 0.0f;
        to -= duration;
        _startOfCycle = true;
    }
    _cycleTime = to;
}

void ParticleSystem::EmitBurstsBetween(float from, float to) {
    for (const ParticleBurst& burst : _settings.bursts) {
        // Leaving out `from` stops a burst on a frame boundary firing twice; the flag lets one at
        // time 0 fire once per cycle.
        const bool due = (burst.time > from && burst.time <= to) || (_startOfCycle && burst.time == from);
        if (due) Emit(burst.count);
    }
    _startOfCycle = false;
}

}  // namespace engine

#pragma once
// Tweens of a vector: TweenScale and TweenPosition apply `from` + (`to` − `from`) × eased to
// their object's local scale and local position.

#include "engine/core/Math.h"
#include "engine/ui/Tweener.h"

namespace engine {

class TweenVector : public Tweener {
public:
    Vec3 from() const { return _from; }
    Vec3 to() const { return _to; }
    void SetFrom(Vec3 value) { _from = value; }
    void SetTo(Vec3 value) { _to = value; }

protected:
    explicit TweenVector(Vec3 start) : _from(start), _to(start) {}
    void OnSample(float eased) final { Apply(_from + (_to - _from) * eased); }
    virtual void Apply(Vec3 value) = 0;

private:
    Vec3 _from;
    Vec3 _to;
};

class TweenScale final : public TweenVector {
public:
    TweenScale() : TweenVector(Vec3::One()) {}

protected:
    void Apply(Vec3 value) override;
};

class TweenPosition final : public TweenVector {
public:
    TweenPosition() : TweenVector(Vec3::Zero()) {}

protected:
    void Apply(Vec3 value) override;
};

}  // namespace engine

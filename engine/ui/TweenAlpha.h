#pragma once
// Tweens the alpha of the widget on its object, or of its panel when it has no widget.

#include "engine/ui/Tweener.h"

namespace engine {

class TweenAlpha final : public Tweener {
public:
    float from() const { return _from; }
    float to() const { return _to; }
    void SetFrom(float alpha) { _from = alpha; }
    void SetTo(float alpha) { _to = alpha; }

protected:
    void OnSample(float eased) override;

private:
    float _from = 1.0f;
    float _to = 1.0f;
};

}  // namespace engine

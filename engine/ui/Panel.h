#pragma once
// A drawing layer: the widgets below it (down to the next panel) draw in order of the
// panel's depth first, then their own. A panel may clip its widgets to a rectangle; the clip
// offset lets a scroll view move the panel while the window stays where it is on screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectMath.h"

namespace engine {

class Panel final : public Component {
public:
    int depth() const { return _depth; }
    void SetDepth(int depth);
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);

    bool clipping() const { return _clipping; }
    // A clip window of `size` centred at `center`, in the panel's own space.
    void SetClipping(Vec2 center, Vec2 size);
    void DisableClipping();
    Vec2 clipOffset() const { return _clipOffset; }
    void SetClipOffset(Vec2 offset);
    Vec2 clipCenter() const { return _clipCenter; }
    Vec2 clipSize() const { return _clipSize; }
    // The window in the panel's own space: centre plus offset.
    Rect LocalClipRect() const;
    // The window in root points; the whole plane when not clipping.
    Rect RootClipRect() const;

private:
    int _depth = 0;
    float _alpha = 1.0f;
    bool _clipping = false;
    Vec2 _clipCenter;
    Vec2 _clipSize;
    Vec2 _clipOffset;
};

}  // namespace engine

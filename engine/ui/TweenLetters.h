#pragma once
// A typewriter: reveals the label on its object letter by letter (code points, markup not
// counted) as the factor goes from 0 to 1; at 1 the whole text shows, also a text set later.

#include "engine/ui/Tweener.h"

namespace engine {

class TweenLetters final : public Tweener {
public:
    // Sets the duration so the label's current text appears at this many letters per second.
    void SetCharactersPerSecond(float perSecond);

protected:
    void OnSample(float eased) override;
};

}  // namespace engine

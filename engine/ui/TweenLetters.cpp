/*
 * Turns the eased factor into a number of visible letters on the label, and a reading speed into
 * the tween's duration.
 */
#include "engine/ui/TweenLetters.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace engine {

void TweenLetters::SetCharactersPerSecond(float perSecond) {
    // Written as a negation so that NaN is refused too.
    if (!(perSecond > 0.0f)) throw std::invalid_argument("characters per second must be positive");
    const auto* label = gameObject().GetComponent<Label>();
    SetDuration(label ? static_cast<float>(label->characterCount()) / perSecond : 0.0f);
}

void TweenLetters::OnSample(float eased) {
    auto* label = gameObject().GetComponent<Label>();
    if (!label) return;
    if (eased >= 1.0f) {
        label->SetVisibleCharacters(-1);
        return;
    }
    const float count = static_cast<float>(label->characterCount());
    // The small addition guards against rounding: 0.3 of 10 letters may come out as 2.9999998 and
    // still shows 3.
    label->SetVisibleCharacters(static_cast<int>(std::floor(std::max(0.0f, eased) * count + 1e-3f)));
}

}  // namespace engine

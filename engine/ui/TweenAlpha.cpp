/*
 * Blends between the two alphas and looks its target component up anew at each sample; an object
 * with neither component is left alone.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace engine {

void TweenAlpha::OnSample(float eased) {
    const float alpha = _from + (_to - _from) * eased;
    if (auto* widget = gameObject().GetComponent<Widget>())
        widget->SetAlpha(alpha);
    else if (auto* panel = gameObject().GetComponent<Panel>())
        panel->SetAlpha(alpha);
}

}  // namespace engine

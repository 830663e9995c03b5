/*
 * Flips a stored on/off value by click or by code and shows it through the checkmark's alpha.
 * Apply does the work for both; switching on also applies off to the rest of the group.
 */
#include "engine/ui/Toggle.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"

namespace engine {

void Toggle::Set(bool on) { Apply(on, true); }

void Toggle::SetWithoutNotify(bool on) { Apply(on, false); }

void Toggle::SetCheckmark(Widget* checkmark) {
    _checkmark = checkmark;
    if (checkmark) checkmark->SetAlpha(_value ? 1.0f : 0.0f);
}

void Toggle::OnClick(const PointerEventData&) {
    if (_value && _group != 0 && !_optionCanBeNone) return;
    Set(!_value);
}

void Toggle::Apply(bool on, bool notify) {
    if (on == _value) return;
    _value = on;
    if (Widget* checkmark = _checkmark.Get()) checkmark->SetAlpha(on ? 1.0f : 0.0f);
    if (on && _group != 0)
        if (UiRoot* root = UiPlacement::Of(transform()).root) {
            std::vector<Toggle*> toggles;
            root->gameObject().GetComponentsInChildren(toggles, true);
            // The others go off, and run their handlers, before this toggle's own onChange.
            // Applying off never walks the group, so this goes one level deep.
            for (Toggle* other : toggles)
                if (other != this && other->_group == _group) other->Apply(false, notify);
        }
    if (notify) onChange.Invoke(on);
}

}  // namespace engine

#pragma once
// An on/off switch flipped by a click. Toggles of one non-zero group under the same UI root
// act as radio buttons: switching one on switches the others off, and clicking the one that
// is on leaves it on (unless the group may be empty).

#include "engine/ui/PointerHandler.h"
#include "engine/ui/Signal.h"

namespace engine {

class Widget;

class Toggle final : public PointerHandler {
public:
    // Runs with the new value after every change, by click or by code.
    Signal<bool> onChange;

    bool value() const { return _value; }
    void Set(bool on);
    void SetWithoutNotify(bool on);
    int group() const { return _group; }
    void SetGroup(int group) { _group = group; }
    bool optionCanBeNone() const { return _optionCanBeNone; }
    void SetOptionCanBeNone(bool on) { _optionCanBeNone = on; }
    // Shown (alpha 1) while on, hidden (alpha 0) while off.
    void SetCheckmark(Widget* checkmark);

protected:
    void OnClick(const PointerEventData& event) override;

private:
    void Apply(bool on, bool notify);

    bool _value = false;
    int _group = 0;
    bool _optionCanBeNone = false;
    Ref<Widget> _checkmark;
};

}  // namespace engine

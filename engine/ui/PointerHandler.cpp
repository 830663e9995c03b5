/*
 * Stores the interactable flag, then calls the hook if it changed.
 */
#include "engine/ui/PointerHandler.h"

namespace engine {

void PointerHandler::SetInteractable(bool on) {
    if (on == _interactable) return;
    _interactable = on;
    OnInteractableChanged();
}

}  // namespace engine

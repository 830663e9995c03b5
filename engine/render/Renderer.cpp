/*
 * Keeps one list of enabled renderers, added to and erased from in place, so enabling or disabling
 * during a walk can invalidate its iterators.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Renderer*>& LiveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

const std::vector<Renderer*>& Renderer::allRenderers() { return LiveRenderers(); }

void Renderer::OnEnable() { LiveRenderers().push_back(this); }

void Renderer::OnDisable() { std::erase(LiveRenderers(), this); }

}  // namespace engine

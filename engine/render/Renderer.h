#pragma once
// Base of everything drawn in the world: where it sorts and what its material says.
// Lower sorting orders draw first (further back) within a sorting layer.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    Material& material() { return _material; }
    const Material& material() const { return _material; }

    // Every active and enabled renderer, in the order they became so: what a drawing
    // backend walks each frame.
    static const std::vector<Renderer*>& allRenderers();

protected:
    Renderer() = default;
    // Subclasses that override these call them first.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
    Material _material;
};

}  // namespace engine

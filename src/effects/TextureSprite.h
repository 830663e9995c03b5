#pragma once
// Shows a rectangle cut out of a texture on a quad. Equal rectangles (in texture
// coordinates) share one quad copy, and every instance shares one property block, so a
// screen full of them costs one material.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rect.h"

namespace og {

class TextureSprite final : public engine::Component {
public:
    // Call again after editing the fields below.
    void Refresh();

    void UpdateTexture();
    void UpdateMesh();
    void UpdateSortingSetting();
    // Shows the whole texture.
    void SetRectForTexture();
    void SetRendererSetttings();
    // Keeps the height, makes the width follow the rectangle's aspect.
    void SetQuadAspect();

    int OrderInLayer() const { return sortingOrder; }
    void SetOrderInLayer(int order);
    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(std::string name);

    // The quad for that texture-coordinate rectangle, made from `quadMesh` (a unit quad
    // when null) the first time the rectangle is asked for.
    static engine::Mesh* GetStoreMesh(engine::Rect uvRect, const engine::Mesh* quadMesh = nullptr);
    // Destroys every stored quad: filters showing one show nothing until UpdateMesh.
    static void ClearStoredMesh();

    // In pixels from the texture's bottom-left corner.
    engine::Rect rect;
    std::optional<engine::Texture> texture;
    const engine::Mesh* quadMesh = nullptr;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

protected:
    void Start() override { Refresh(); }

private:
    struct RectLess {
        bool operator()(const engine::Rect& a, const engine::Rect& b) const;
    };

    static engine::MaterialPropertyBlock* block;
    static int shaderMainTexID;
    using MeshStore = std::map<engine::Rect, std::unique_ptr<engine::Mesh>, RectLess>;
    static MeshStore& storedMesh();
};

}  // namespace og

#pragma once
// A widget showing a whole texture: one named by its resource path, or a runtime texture
// named by its id. It shows one at a time; no texture, or a runtime texture that is gone or
// empty, draws nothing.

#include <string>

#include "engine/render/RuntimeTexture.h"
#include "engine/ui/Widget.h"

namespace engine {

class UiTexture final : public Widget {
public:
    const std::string& mainTexture() const { return _texture; }
    // Shows the texture at that resource path instead of any runtime texture; empty clears both.
    void SetMainTexture(std::string resourcePath) {
        _texture = std::move(resourcePath);
        _runtime = {};
    }

    RuntimeTextureId runtimeTexture() const { return _runtime; }
    // Shows that runtime texture instead of any resource path; id 0 clears both.
    void SetRuntimeTexture(RuntimeTextureId id) {
        _runtime = id;
        _texture.clear();
    }

    void Fill(DrawList& out, const WidgetDraw& draw) const override;

private:
    std::string _texture;
    RuntimeTextureId _runtime;
};

}  // namespace engine

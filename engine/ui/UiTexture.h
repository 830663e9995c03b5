#pragma once
// A widget showing a whole texture, named by its resource path; no texture draws nothing.

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class UiTexture final : public Widget {
public:
    const std::string& mainTexture() const { return _texture; }
    // Empty clears it.
    void SetMainTexture(std::string resourcePath) { _texture = std::move(resourcePath); }

    void Fill(DrawList& out, const WidgetDraw& draw) const override;

private:
    std::string _texture;
};

}  // namespace engine

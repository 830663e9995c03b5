/*
 * Fills one draw item from the runtime texture if an id is set, else from the resource path; the
 * id is looked up again at each fill.
 */
#include "engine/ui/UiTexture.h"

#include "engine/ui/DrawList.h"

namespace engine {

void UiTexture::Fill(DrawList& out, const WidgetDraw& draw) const {
    if (_runtime) {
        const RuntimeTexture* texture = RuntimeTexture::Find(_runtime);
        if (!texture || texture->empty()) return;
        DrawItem& item = out.Add();
        Describe(item, draw);
        item.runtimeTexture = _runtime;
        return;
    }
    if (_texture.empty()) return;
    DrawItem& item = out.Add();
    Describe(item, draw);
    item.sprite = _texture;
}

}  // namespace engine

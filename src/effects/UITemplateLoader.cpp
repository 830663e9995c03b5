/*
 * Builds a line of rows from one template under this object and remembers them, so that the rows
 * are made only once.
 */
#include "effects/UITemplateLoader.h"

#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

namespace og {

void UITemplateLoader::SetTemplate(std::string path, engine::Vec3 firstPosition) {
    _createTemplate = std::move(path);
    _firstPosition = firstPosition;
}

void UITemplateLoader::CreateItem() {
    // Destroyed rows still hold their entries, so they too keep the list from being filled again.
    if (!_itemList.empty()) return;
    const bool horizontal = _arragement == engine::Grid::Arrangement::Horizontal;
    for (int i = 0; i < _count; ++i) {
        engine::SceneObject* row = runtime().Instantiate(_createTemplate, {}, {}, &transform());
        if (!row) return;
        const auto shift = static_cast<float>(i * _padding);
        // A vertical step of -80 puts the rows at y offsets 0, -80 and -160 from the first
        // position.
        row->transform().SetLocalPosition(_firstPosition +
                                          (horizontal ? engine::Vec3{shift, 0, 0} : engine::Vec3{0, shift, 0}));
        _itemList.emplace_back(row);
    }
}

}  // namespace og

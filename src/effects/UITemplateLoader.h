#pragma once
// Fills its object with a fixed number of rows built from one object template, each row
// `_padding` further along the arrangement's axis.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Grid.h"

namespace og {

class UITemplateLoader final : public engine::Component {
public:
    // Template settings: the row template's path, the local position of the first row, the
    // axis, the number of rows and the step between them (in UI points, may be negative).
    void SetTemplate(std::string path, engine::Vec3 firstPosition = {});
    void SetArrangement(engine::Grid::Arrangement arrangement) { _arragement = arrangement; }
    void SetCount(int count) { _count = count; }
    void SetPadding(int padding) { _padding = padding; }

    // Creates the rows once; later calls do nothing. A missing template creates none (and
    // logs an error), so a later call may try again.
    void CreateItem();
    // The rows made, in order; a destroyed one reads as null.
    const std::vector<engine::Ref<engine::SceneObject>>& itemList() const { return _itemList; }

private:
    std::string _createTemplate;
    engine::Vec3 _firstPosition;
    engine::Grid::Arrangement _arragement = engine::Grid::Arrangement::Vertical;
    int _count = 0;
    int _padding = 0;
    std::vector<engine::Ref<engine::SceneObject>> _itemList;
};

}  // namespace og

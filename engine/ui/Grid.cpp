/*
 * Places child transforms in rows or columns of equal cells. Reposition collects the children,
 * hands them to the virtual ResetPosition and then signals; Update does this only when a request
 * is pending.
 */
#include "engine/ui/Grid.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void Grid::SetCellSize(float width, float height) {
    _cellWidth = width;
    _cellHeight = height;
}

std::vector<Transform*> Grid::GetChildList() const {
    std::vector<Transform*> children;
    for (Transform* child : transform().children())
        if (!_hideInactive || child->gameObject().activeSelf()) children.push_back(child);
    // The stable sort keeps children with equal names in their tree order.
    if (_sorting == Sorting::Alphabetic)
        std::stable_sort(children.begin(), children.end(), [](const Transform* a, const Transform* b) {
            return a->gameObject().name() < b->gameObject().name();
        });
    return children;
}

void Grid::Reposition() {
    // Cleared first, so a request made by a listener survives until the next Update.
    _repositionNow = false;
    ResetPosition(GetChildList());
    onReposition.Invoke();
}

void Grid::Update() {
    if (_repositionNow) Reposition();
}

void Grid::ResetPosition(const std::vector<Transform*>& children) {
    // Zero or a negative limit makes one line as long as the list.
    const size_t perLine = _maxPerLine > 0 ? static_cast<size_t>(_maxPerLine) : children.size();
    for (size_t i = 0; i < children.size(); ++i) {
        const float along = static_cast<float>(perLine ? i % perLine : i);
        const float line = static_cast<float>(perLine ? i / perLine : 0);
        const float z = children[i]->localPosition().z;
        children[i]->SetLocalPosition(_arrangement == Arrangement::Horizontal
                                          ? Vec3{along * _cellWidth, -line * _cellHeight, z}
                                          : Vec3{line * _cellWidth, -along * _cellHeight, z});
    }
}

}  // namespace engine

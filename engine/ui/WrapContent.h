#pragma once
// A recycling list: a few child rows inside a ScrollView stand for many items. Rows are
// itemSize apart along the view's axis (right for horizontal views, down for vertical
// ones); a row that scrolls more than half the rows' span out of the window jumps to the
// other end and is initialised for the item it now shows. A row's real index is its
// position divided by itemSize: 0, 1, 2 ... to the right, 0, -1, -2 ... downward.
// minIndex == maxIndex means no limit; otherwise rows never move outside that range.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class ScrollView;
class SceneObject;

class WrapContent final : public Component {
public:
    using InitializeItem = std::function<void(SceneObject& row, int wrapIndex, int realIndex)>;

    int itemSize() const { return _itemSize; }
    // Throws std::invalid_argument unless positive.
    void SetItemSize(int size);
    int minIndex() const { return _minIndex; }
    int maxIndex() const { return _maxIndex; }
    void SetIndexRange(int minIndex, int maxIndex);
    void SetOnInitializeItem(InitializeItem callback) { _onInitializeItem = std::move(callback); }

    // Orders the active rows by their position along the axis, lines them up from 0 and
    // initialises each; then wraps them to the window.
    void SortBasedOnScrollPosition();
    // The same, ordering the rows by name.
    void SortAlphabetically();
    // Moves rows that left the window around; runs each frame after Update.
    void WrapContentNow();
    // The rows in their current order; valid until the next sort.
    const std::vector<Ref<SceneObject>>& rows() const { return _rows; }

protected:
    void Start() override { SortBasedOnScrollPosition(); }
    void LateUpdate() override { WrapContentNow(); }

private:
    ScrollView* view() const;
    bool horizontal() const;
    void CollectRows();
    void ResetRowPositions();
    void Initialize(SceneObject& row, int wrapIndex);
    bool InRange(int realIndex) const;

    int _itemSize = 100;
    int _minIndex = 0;
    int _maxIndex = 0;
    InitializeItem _onInitializeItem;
    std::vector<Ref<SceneObject>> _rows;
};

}  // namespace engine

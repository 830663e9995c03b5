#pragma once
// Lays out its children in cells: along a line (horizontal: left to right, vertical: top to
// bottom) with up to maxPerLine per line (0: one line), each line below (or right of) the
// previous. The first cell is at the grid's origin. Runs at the first frame and whenever
// asked; derived grids may place the children their own way.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Signal.h"

namespace engine {

class Transform;

class Grid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    // After each reposition.
    Signal<> onReposition;

    Arrangement arrangement() const { return _arrangement; }
    void SetArrangement(Arrangement arrangement) { _arrangement = arrangement; }
    float cellWidth() const { return _cellWidth; }
    float cellHeight() const { return _cellHeight; }
    void SetCellSize(float width, float height);
    int maxPerLine() const { return _maxPerLine; }
    void SetMaxPerLine(int count) { _maxPerLine = count; }
    bool hideInactive() const { return _hideInactive; }
    void SetHideInactive(bool on) { _hideInactive = on; }
    Sorting sorting() const { return _sorting; }
    void SetSorting(Sorting sorting) { _sorting = sorting; }

    // Places the children now.
    void Reposition();
    // Places them at the next Update, once however often it is asked.
    void MarkForReposition() { _repositionNow = true; }
    // The children to place: the active ones (all with hideInactive off), sorted as set.
    std::vector<Transform*> GetChildList() const;

protected:
    void Start() override { Reposition(); }
    void Update() override;
    // Sets each child's local position; the base puts them in cells.
    virtual void ResetPosition(const std::vector<Transform*>& children);

private:
    Arrangement _arrangement = Arrangement::Horizontal;
    float _cellWidth = 200.0f;
    float _cellHeight = 200.0f;
    int _maxPerLine = 0;
    bool _hideInactive = true;
    Sorting _sorting = Sorting::None;
    bool _repositionNow = false;
};

}  // namespace engine

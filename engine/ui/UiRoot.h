#pragma once
// The top of a widget tree: owns the UI camera (a child named "Camera") and, each frame,
// lays the tree out, routes the pointer to its handlers (UiInput) and fills the draw list
// the renderer asks for. Objects below a root are placed in its points: its own transform
// is the UI's world placement and does not change the layout.
//
// The layout is kept between frames and walked again only where the objects' change marks
// (Transform::changedSelf/changedBelow) say something changed: an unmarked subtree whose
// parent placed it as before keeps its entries from the walk before.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ComponentParts.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiStack.h"
#include "engine/ui/Widget.h"

namespace engine {

class DrawList;
class PointerHandler;
class World;
class SceneObject;

class UiRoot final : public Component {
public:
    struct WidgetEntry {
        const Widget* widget;
        WidgetDraw draw;
        int depth;
        int order;  // position in the tree walk
    };
    struct HandlerEntry {
        PointerHandler* handler;
        Rect rect;
        bool clipped;
        Rect clip;
        int panelDepth;
        int depth;
        int order;
    };

    // Created on first use as the child "Camera".
    UiCamera& camera();
    void SetVirtualResolution(Vec2 points) { camera().SetVirtualResolution(points); }

    // Records every live widget and handler with its rectangle, final alpha and panel, walking
    // only what changed since the last layout (nothing at all when nothing did).
    // Allocation-free once the lists have grown to the tree's size.
    void Layout();
    // How many layouts walked the tree, and how many objects the last one visited (the
    // others' entries were kept): for checks and benchmarks.
    uint64_t walks() const { return _walks; }
    size_t lastWalkVisited() const { return _visited; }
    const std::vector<WidgetEntry>& widgets() const { return _widgets; }
    const std::vector<HandlerEntry>& handlers() const { return _handlers; }
    // The topmost interactable handler at a point (root points) as of the last Layout,
    // skipping `exclude` and everything below it; null when none.
    const HandlerEntry* HitTest(Vec2 point, const SceneObject* exclude = nullptr) const;
    // Lays out, then appends the draw items of every widget back to front.
    void BuildDrawList(DrawList& out);
    // Changes whenever a layout changed the lists, unique across roots: for keeping what was
    // made from them.
    uint64_t layoutSerial() const { return _layoutSerial; }
    // The UI parts of a component (cached per class).
    ComponentParts::Parts PartsOf(Component& component) { return _parts.Of(component); }
    // Where a widget or handler of the last layout stacks among every root's (UiStack.h).
    static UiStackKey StackKey(const WidgetEntry& e, int rootRank) {
        return {e.draw.panelDepth, e.depth, rootRank, e.order};
    }
    static UiStackKey StackKey(const HandlerEntry& e, int rootRank) {
        return {e.panelDepth, e.depth, rootRank, e.order};
    }
    // Appends the draw items of the last layout's widget `index`, unless there is nothing to see.
    void FillWidget(unsigned index, DrawList& out) const;

    // Enabled roots of every world, in the order they were enabled.
    static const std::vector<UiRoot*>& Enabled();
    // An active object below an enabled root of `world`: "A/B/C" walks down from the root
    // object named A; a plain name finds the first such object, depth first.
    static SceneObject* FindObject(World& world, std::string_view pathOrName);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // What the walk brings to an object from above.
    struct Walk {
        UiPlacement placement;
        float alpha;
        int panelDepth;
        bool clipped;
        Rect clip;
        bool operator==(const Walk&) const = default;
    };
    // An object a layout walked, in walk order, with the span of its subtree's entries.
    struct Subtree {
        const SceneObject* object;
        Walk walk;
        uint32_t nodes;  // subtrees in it, itself included
        uint32_t widgets;
        uint32_t widgetCount;
        uint32_t handlers;
        uint32_t handlerCount;
        int order;
        int orderCount;
    };
    static constexpr uint32_t kNotWalked = UINT32_MAX;

    // `last`: the object's subtree in the layout before, or kNotWalked.
    void Visit(SceneObject& object, const Walk& walk, uint32_t last);
    // Records the object's own entries and visits its children; false for a root of its own.
    bool Enter(SceneObject& object, Walk walk, uint32_t lastChild);
    // Takes a subtree's entries from the layout before.
    void Keep(uint32_t last);
    // A hidden subtree, shown, takes at most one subtree and one widget entry per object and one
    // handler entry per component: counted here, with its classes' parts learnt, so showing it
    // in play needs no new room.
    void CountHidden(SceneObject& object);
    void ReserveForHidden();

    Ref<UiCamera> _camera;
    std::vector<WidgetEntry> _widgets;
    std::vector<HandlerEntry> _handlers;
    std::vector<Subtree> _subtrees;
    // The layout before, while the next is made from it.
    std::vector<WidgetEntry> _lastWidgets;
    std::vector<HandlerEntry> _lastHandlers;
    std::vector<Subtree> _lastSubtrees;
    std::vector<unsigned> _drawOrder;
    uint64_t _drawOrderSerial = 0;  // the layout _drawOrder was sorted for
    ComponentParts _parts;
    int _order = 0;
    uint64_t _walks = 0;
    uint64_t _layoutSerial = 0;
    uint64_t _lastLayoutSerial = 0;  // of the layout _lastWidgets holds
    size_t _visited = 0;
    size_t _hiddenObjects = 0;  // in the subtrees this walk found hidden
    size_t _hiddenComponents = 0;
};

}  // namespace engine

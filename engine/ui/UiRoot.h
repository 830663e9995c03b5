#pragma once
// The top of a widget tree: owns the UI camera (a child named "Camera") and, each frame,
// lays the tree out, routes the pointer to its handlers (UiInput) and fills the draw list
// the renderer asks for. Objects below a root are placed in its points: its own transform
// is the UI's world placement and does not change the layout.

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

    // Walks the tree and records every live widget and handler with its rectangle, final
    // alpha and panel. Allocation-free once the lists have grown to the tree's size.
    void Layout();
    const std::vector<WidgetEntry>& widgets() const { return _widgets; }
    const std::vector<HandlerEntry>& handlers() const { return _handlers; }
    // The topmost interactable handler at a point (root points) as of the last Layout,
    // skipping `exclude` and everything below it; null when none.
    const HandlerEntry* HitTest(Vec2 point, const SceneObject* exclude = nullptr) const;
    // Lays out, then appends the draw items of every widget back to front.
    void BuildDrawList(DrawList& out);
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
    struct Walk {
        UiPlacement placement;
        float alpha;
        int panelDepth;
        bool clipped;
        Rect clip;
    };
    void Visit(SceneObject& object, Walk walk);

    Ref<UiCamera> _camera;
    std::vector<WidgetEntry> _widgets;
    std::vector<HandlerEntry> _handlers;
    std::vector<unsigned> _drawOrder;
    ComponentParts _parts;
    int _order = 0;
};

}  // namespace engine

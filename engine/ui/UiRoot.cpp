/*
 * Flattens the root's object tree into lists of widgets and pointer handlers in tree order, then
 * draws and hit-tests from them. Layout keeps the previous lists, and Visit either walks an object
 * through Enter or copies its unchanged subtree through Keep. BuildDrawList lays out first and
 * sorts again only when the stacking changed; HitTest uses what the last layout left. Enabled
 * roots share one registry, which input and FindObject go through.
 */
#include "engine/ui/UiRoot.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

namespace {
// Kept in the order the roots were enabled, which is also the rank UiInput gives them.
std::vector<UiRoot*>& Registry() {
    static std::vector<UiRoot*> roots;
    return roots;
}

// An object counts as below itself, so excluding it also excludes its own handlers.
bool IsBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// Whether two layouts stack their widgets alike, so one draw order serves both (moves and
// alpha changes keep it).
bool SameStacking(const std::vector<UiRoot::WidgetEntry>& a, const std::vector<UiRoot::WidgetEntry>& b) {
    // Lists of different length are never alike. Rank 0 does for both sides, as they come from the
    // same root.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return UiRoot::StackKey(x, 0) == UiRoot::StackKey(y, 0); });
}

uint64_t NextLayoutSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

SceneObject* FindByName(SceneObject& object, std::string_view name) {
    // An inactive object closes its whole branch to the search.
    if (!object.activeSelf()) return nullptr;
    if (object.name() == name) return &object;
    for (Transform* child : object.transform().children())
        if (SceneObject* found = FindByName(child->gameObject(), name)) return found;
    return nullptr;
}
}  // namespace

const std::vector<UiRoot*>& UiRoot::Enabled() { return Registry(); }

UiCamera& UiRoot::camera() {
    // Tries the cached handle, then a child named Camera that has the component, and only then
    // makes a new one.
    if (UiCamera* cam = _camera.Get()) return *cam;
    if (Transform* child = transform().Find("Camera"))
        if (auto* existing = child->gameObject().GetComponent<UiCamera>()) {
            _camera = existing;
            return *existing;
        }
    // Made again if it was destroyed: a root always has a camera.
    UiCamera& made = world().CreateObject("Camera", &transform()).AddComponent<UiCamera>();
    _camera = &made;
    return made;
}

void UiRoot::Awake() { camera(); }

void UiRoot::OnEnable() { Registry().push_back(this); }

void UiRoot::OnDisable() {
    std::erase(Registry(), this);
    // Asked after the erase and per world, so roots of another world do not keep this one's
    // gesture alive.
    const bool last =
        std::none_of(Registry().begin(), Registry().end(), [this](const UiRoot* r) { return &r->world() == &world(); });
    if (last) UiInput::Forget(world());
}

void UiRoot::Update() { UiInput::Process(world()); }

void UiRoot::Layout() {
    const Transform& top = transform();
    // With no change marks in the tree, the lists and their serial stay valid. The first walk
    // cannot be skipped, as there is nothing to keep yet.
    if (_walks > 0 && !top.changedSelf() && !top.changedBelow()) return;
    // The last layout becomes the source to copy from, and the older buffers are refilled;
    // clearing them keeps their capacity.
    _widgets.swap(_lastWidgets);
    _handlers.swap(_lastHandlers);
    _subtrees.swap(_lastSubtrees);
    _widgets.clear();
    _handlers.clear();
    _subtrees.clear();
    _order = 0;
    _visited = 0;
    _hiddenObjects = 0;
    _hiddenComponents = 0;
    // Starts from an identity placement, which leaves out the root's own transform. Index 0 is
    // where the root's subtree sat in the layout before.
    Visit(gameObject(), {UiPlacement{}, 1.0f, 0, false, {}}, _walks > 0 ? 0 : kNotWalked);
    ReserveForHidden();
    ++_walks;
    _lastLayoutSerial = _layoutSerial;
    _layoutSerial = NextLayoutSerial();
}

void UiRoot::Visit(SceneObject& object, const Walk& walk, uint32_t last) {
    Transform& t = object.transform();
    // The index is only a guess at where this object was last time; the stored object confirms it.
    const bool seen = last < _lastSubtrees.size() && _lastSubtrees[last].object == &object;
    // Clean marks are not enough: a parent's move or fade arrives through the walk, so that has to
    // be equal too.
    if (seen && !t.changedSelf() && !t.changedBelow() && _lastSubtrees[last].walk == walk) {
        Keep(last);
        return;
    }
    // An index and not a reference, because visiting the children may reallocate the vector.
    const auto index = static_cast<uint32_t>(_subtrees.size());
    _subtrees.push_back({&object, walk, 0, static_cast<uint32_t>(_widgets.size()), 0,
                         static_cast<uint32_t>(_handlers.size()), 0, _order, 0});
    ++_visited;
    // The children's subtrees of the layout before follow this one's, unless its own state or
    // its child list changed since.
    const bool ownRoot = !Enter(object, walk, seen && !t.changedSelf() ? last + 1 : kNotWalked);
    // A root of its own keeps its marks for its own layout.
    if (!ownRoot) t.ClearChanged();
    // The growth of each list since the entry was pushed is the subtree's extent: from index 4 to
    // a size of 9 makes 5 nodes.
    Subtree& s = _subtrees[index];
    s.nodes = static_cast<uint32_t>(_subtrees.size()) - index;
    s.widgetCount = static_cast<uint32_t>(_widgets.size()) - s.widgets;
    s.handlerCount = static_cast<uint32_t>(_handlers.size()) - s.handlers;
    s.orderCount = _order - s.order;
}

bool UiRoot::Enter(SceneObject& object, Walk walk, uint32_t lastChild) {
    if (!object.activeSelf()) {
        // A hidden object keeps its one subtree entry without widgets or handlers; its branch is
        // only counted, for ReserveForHidden.
        CountHidden(object);
        return true;
    }
    const Panel* panel = nullptr;
    const Widget* widget = nullptr;
    for (const auto& component : object.components()) {
        const ComponentParts::Parts parts = _parts.Of(*component);
        if (parts.root) {
            // Another root inside this one lays itself out, so nothing below it enters these
            // lists.
            if (&object != &gameObject()) return false;
        } else if (parts.panel) {
            // The first panel and the first widget on an object count; further ones are ignored.
            if (!panel) panel = parts.panel;
        } else if (!widget) {
            widget = parts.widget;
        }
    }
    // The walk is this call's own copy, so the panel affects its object and everything below but
    // not its siblings. It comes before the widget so that a widget on the same object is faded
    // and clipped as well.
    if (panel && panel->isActiveAndEnabled()) {
        walk.panelDepth = panel->depth();
        walk.alpha *= panel->alpha();
        if (panel->clipping()) {
            const Rect window = walk.placement.ToRoot(panel->LocalClipRect());
            // Nested windows narrow each other, so a child panel cannot show anything outside its
            // parent's window.
            walk.clip = walk.clipped ? RectIntersect(walk.clip, window) : window;
            walk.clipped = true;
        }
    }
    // A disabled widget neither fades its children nor lends its rectangle to a handler.
    if (widget && !widget->isActiveAndEnabled()) widget = nullptr;
    Rect widgetRect;
    if (widget) {
        // Alphas multiply down the tree: a widget at 0.5 in a panel at 0.5 draws at 0.25, and its
        // children start from there.
        walk.alpha *= widget->alpha();
        widgetRect = walk.placement.ToRoot(widget->LocalRect());
        _widgets.push_back(
            {widget, {widgetRect, walk.alpha, walk.panelDepth, walk.clipped, walk.clip}, widget->depth(), _order});
    }
    for (const auto& component : object.components()) {
        PointerHandler* handler = _parts.Of(*component).handler;
        if (!handler || !handler->isActiveAndEnabled()) continue;
        Rect area;
        // A handler's own area is taken as root points, since no placement is applied to it.
        // Without one it uses the widget's rectangle, and with neither it cannot be hit.
        if (!handler->OwnHitArea(area)) {
            if (!widget) continue;
            area = widgetRect;
        }
        _handlers.push_back(
            {handler, area, walk.clipped, walk.clip, walk.panelDepth, widget ? widget->depth() : 0, _order});
    }
    // The object's widget and handlers share one number, by which UiDump pairs them; parents get a
    // lower one than their children.
    ++_order;
    for (Transform* child : object.transform().children()) {
        Walk next = walk;
        next.placement = walk.placement.Child(*child);
        SceneObject& childObject = child->gameObject();
        Visit(childObject, next, lastChild);
        if (lastChild == kNotWalked) continue;
        // Steps over this child's old subtree to the next sibling's: a child at 3 with 4 nodes
        // puts the next at 7. After a mismatch the old places are unknown, so the remaining
        // siblings are walked in full.
        const bool followed = lastChild < _lastSubtrees.size() && _lastSubtrees[lastChild].object == &childObject;
        lastChild = followed ? lastChild + _lastSubtrees[lastChild].nodes : kNotWalked;
    }
    return true;
}

void UiRoot::Keep(uint32_t last) {
    const Subtree& kept = _lastSubtrees[last];
    // Shifts that move the kept entries to where this layout has got to (unsigned wrap-around
    // does the subtraction).
    const uint32_t widgetShift = static_cast<uint32_t>(_widgets.size()) - kept.widgets;
    const uint32_t handlerShift = static_cast<uint32_t>(_handlers.size()) - kept.handlers;
    const int orderShift = _order - kept.order;
    // A subtree's entries lie in one run, so one shift fits them all: if its widgets began at 12
    // and the new list holds 9, a descendant's 14 becomes 11.
    for (uint32_t i = last; i < last + kept.nodes; ++i) {
        Subtree s = _lastSubtrees[i];
        s.widgets += widgetShift;
        s.handlers += handlerShift;
        s.order += orderShift;
        _subtrees.push_back(s);
    }
    // Rectangles, alpha and clip can be copied as they are because the inherited walk was equal;
    // only the order differs.
    for (uint32_t i = kept.widgets; i < kept.widgets + kept.widgetCount; ++i) {
        _widgets.push_back(_lastWidgets[i]);
        _widgets.back().order += orderShift;
    }
    for (uint32_t i = kept.handlers; i < kept.handlers + kept.handlerCount; ++i) {
        _handlers.push_back(_lastHandlers[i]);
        _handlers.back().order += orderShift;
    }
    // Moves on as if the objects had been walked, so the numbers that follow stay unique.
    _order += kept.orderCount;
}

void UiRoot::CountHidden(SceneObject& object) {
    ++_hiddenObjects;
    _hiddenComponents += object.components().size();
    for (const auto& component : object.components()) _parts.Of(*component);
    for (Transform* child : object.transform().children()) CountHidden(child->gameObject());
}

void UiRoot::ReserveForHidden() {
    // Both buffers of a layout: the next walk fills the one this walk did not.
    const size_t objects = _subtrees.size() + _hiddenObjects;
    for (auto* list : {&_subtrees, &_lastSubtrees}) list->reserve(objects);
    // An object adds at most one widget and a component at most one handler, so the hidden
    // branches can be shown later without these lists growing.
    for (auto* list : {&_widgets, &_lastWidgets}) list->reserve(_widgets.size() + _hiddenObjects);
    for (auto* list : {&_handlers, &_lastHandlers}) list->reserve(_handlers.size() + _hiddenComponents);
    _drawOrder.reserve(_widgets.capacity());
}

const UiRoot::HandlerEntry* UiRoot::HitTest(Vec2 point, const SceneObject* exclude) const {
    const HandlerEntry* best = nullptr;
    const auto key = [](const HandlerEntry& e) { return StackKey(e, 0); };
    for (const HandlerEntry& e : _handlers) {
        // A clipped handler has to be hit inside its window too, so a part scrolled out of view
        // takes no pointer.
        if (!RectContainsClosed(e.rect, point) || (e.clipped && !RectContainsClosed(e.clip, point))) continue;
        // The layout is from the frame's start; a handler may have gone since.
        if (!e.handler->isActiveAndEnabled() || !e.handler->interactable()) continue;
        if (exclude && IsBelow(e.handler->gameObject(), *exclude)) continue;
        // On equal keys the later entry wins.
        if (!best || key(e) >= key(*best)) best = &e;
    }
    return best;
}

void UiRoot::BuildDrawList(DrawList& out) {
    Layout();
    out.SetCamera(&camera());
    if (_drawOrderSerial != _layoutSerial) {
        // The old order can be reused only if it was made for the layout directly before this one,
        // as that is what _lastWidgets holds. After two layouts without a draw the comparison
        // would be with the wrong list, so it sorts anew.
        if (!(_drawOrderSerial == _lastLayoutSerial && SameStacking(_widgets, _lastWidgets))) {
            _drawOrder.resize(_widgets.size());
            for (unsigned i = 0; i < _drawOrder.size(); ++i) _drawOrder[i] = i;
            // Sorts indices and leaves _widgets in tree order, which Keep's ranges and UiDump's
            // merge depend on.
            std::sort(_drawOrder.begin(), _drawOrder.end(),
                      [this](unsigned a, unsigned b) { return StackKey(_widgets[a], 0) < StackKey(_widgets[b], 0); });
        }
        _drawOrderSerial = _layoutSerial;
    }
    for (unsigned i : _drawOrder) FillWidget(i, out);
}

void UiRoot::FillWidget(unsigned index, DrawList& out) const {
    const WidgetEntry& e = _widgets[index];
    // Nothing to see: fully transparent or wholly outside its panel's window.
    if (e.draw.alpha <= 0.0f || (e.draw.clipped && !RectsOverlap(e.draw.clip, e.draw.rect))) return;
    e.widget->Fill(out, e.draw);
}

SceneObject* UiRoot::FindObject(World& world, std::string_view pathOrName) {
    if (pathOrName.find('/') != std::string_view::npos) {
        size_t start = 0;
        size_t slash = pathOrName.find('/');
        // A path may start at any object the world finds by its first part, while a bare name is
        // searched only below this world's enabled roots.
        SceneObject* object = world.Find(pathOrName.substr(0, slash));
        while (object && slash != std::string_view::npos) {
            start = slash + 1;
            slash = pathOrName.find('/', start);
            Transform* child = object->transform().Find(pathOrName.substr(start, slash - start));
            // For "A/B/C" this runs for B and then C; a missing or inactive step ends the search
            // with null.
            object = child && child->gameObject().activeSelf() ? &child->gameObject() : nullptr;
        }
        // The loop does not check the first object or its parents, so the whole chain is checked
        // here.
        return object && object->activeInHierarchy() ? object : nullptr;
    }
    for (UiRoot* root : Registry())
        if (&root->world() == &world)
            if (SceneObject* found = FindByName(root->gameObject(), pathOrName)) return found;
    return nullptr;
}

}  // namespace engine

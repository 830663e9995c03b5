#include "engine/ui/UiRoot.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

namespace {
std::vector<UiRoot*>& Registry() {
    static std::vector<UiRoot*> roots;
    return roots;
}

bool IsBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

SceneObject* FindByName(SceneObject& object, std::string_view name) {
    if (!object.activeSelf()) return nullptr;
    if (object.name() == name) return &object;
    for (Transform* child : object.transform().children())
        if (SceneObject* found = FindByName(child->gameObject(), name)) return found;
    return nullptr;
}
}  // namespace

const std::vector<UiRoot*>& UiRoot::Enabled() { return Registry(); }

UiCamera& UiRoot::camera() {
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
    const bool last =
        std::none_of(Registry().begin(), Registry().end(), [this](const UiRoot* r) { return &r->world() == &world(); });
    if (last) UiInput::Forget(world());
}

void UiRoot::Update() { UiInput::Process(world()); }

void UiRoot::Layout() {
    _widgets.clear();
    _handlers.clear();
    _order = 0;
    Visit(gameObject(), {UiPlacement{}, 1.0f, 0, false, {}});
}

void UiRoot::Visit(SceneObject& object, Walk walk) {
    if (!object.activeSelf()) return;
    // One pass, by exact type where the class is final, the rest from the cached parts: this
    // runs for every object each frame.
    const Panel* panel = nullptr;
    const Widget* widget = nullptr;
    for (const auto& component : object.components()) {
        const Component& c = *component;
        if (typeid(c) == typeid(UiRoot)) {
            if (&object != &gameObject()) return;  // a root of its own
        } else if (typeid(c) == typeid(Panel)) {
            if (!panel) panel = static_cast<const Panel*>(&c);
        } else if (!widget) {
            widget = _parts.Of(*component).widget;
        }
    }
    if (panel && panel->isActiveAndEnabled()) {
        walk.panelDepth = panel->depth();
        walk.alpha *= panel->alpha();
        if (panel->clipping()) {
            const Rect window = walk.placement.ToRoot(panel->LocalClipRect());
            walk.clip = walk.clipped ? RectIntersect(walk.clip, window) : window;
            walk.clipped = true;
        }
    }
    if (widget && !widget->isActiveAndEnabled()) widget = nullptr;
    Rect widgetRect;
    if (widget) {
        walk.alpha *= widget->alpha();
        widgetRect = walk.placement.ToRoot(widget->LocalRect());
        _widgets.push_back(
            {widget, {widgetRect, walk.alpha, walk.panelDepth, walk.clipped, walk.clip}, widget->depth(), _order});
    }
    for (const auto& component : object.components()) {
        PointerHandler* handler = _parts.Of(*component).handler;
        if (!handler || !handler->isActiveAndEnabled()) continue;
        Rect area;
        if (!handler->OwnHitArea(area)) {
            if (!widget) continue;
            area = widgetRect;
        }
        _handlers.push_back(
            {handler, area, walk.clipped, walk.clip, walk.panelDepth, widget ? widget->depth() : 0, _order});
    }
    ++_order;
    for (Transform* child : object.transform().children()) {
        Walk next = walk;
        next.placement = walk.placement.Child(*child);
        Visit(child->gameObject(), next);
    }
}

const UiRoot::HandlerEntry* UiRoot::HitTest(Vec2 point, const SceneObject* exclude) const {
    const HandlerEntry* best = nullptr;
    const auto key = [](const HandlerEntry& e) { return StackKey(e, 0); };
    for (const HandlerEntry& e : _handlers) {
        if (!RectContainsClosed(e.rect, point) || (e.clipped && !RectContainsClosed(e.clip, point))) continue;
        // The layout is from the frame's start; a handler may have gone since.
        if (!e.handler->isActiveAndEnabled() || !e.handler->interactable()) continue;
        if (exclude && IsBelow(e.handler->gameObject(), *exclude)) continue;
        if (!best || key(e) >= key(*best)) best = &e;
    }
    return best;
}

void UiRoot::BuildDrawList(DrawList& out) {
    Layout();
    out.SetCamera(&camera());
    _drawOrder.resize(_widgets.size());
    for (unsigned i = 0; i < _drawOrder.size(); ++i) _drawOrder[i] = i;
    std::sort(_drawOrder.begin(), _drawOrder.end(),
              [this](unsigned a, unsigned b) { return StackKey(_widgets[a], 0) < StackKey(_widgets[b], 0); });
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
        SceneObject* object = world.Find(pathOrName.substr(0, slash));
        while (object && slash != std::string_view::npos) {
            start = slash + 1;
            slash = pathOrName.find('/', start);
            Transform* child = object->transform().Find(pathOrName.substr(start, slash - start));
            object = child && child->gameObject().activeSelf() ? &child->gameObject() : nullptr;
        }
        return object && object->activeInHierarchy() ? object : nullptr;
    }
    for (UiRoot* root : Registry())
        if (&root->world() == &world)
            if (SceneObject* found = FindByName(root->gameObject(), pathOrName)) return found;
    return nullptr;
}

}  // namespace engine

#include "engine/ui/UiInput.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/trace/Trace.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRoot.h"

namespace engine {

namespace {
// The gesture in progress. One per process: one world runs at a time, and a handle to an
// object of an earlier world reads as null.
struct Gesture {
    const World* world = nullptr;
    uint64_t processedFrame = 0;
    Ref<PointerHandler> pressed;
    Ref<PointerHandler> dragTarget;
    bool dragging = false;
    Vec2 pressScreen;
    Vec2 lastScreen;
    double pressTime = 0.0;

    void End() {
        pressed.Reset();
        dragTarget.Reset();
        dragging = false;
    }
};

Gesture& Current() {
    static Gesture gesture;
    return gesture;
}

UiRoot* RootOf(const PointerHandler& handler) {
    for (const Transform* t = &handler.transform(); t; t = t->parent())
        if (auto* root = t->gameObject().GetComponent<UiRoot>()) return root;
    return nullptr;
}

PointerEventData EventFor(const PointerHandler& handler, const Gesture& g, Vec2 screen, World& world) {
    PointerEventData e;
    e.screenPosition = screen;
    e.heldSeconds = static_cast<float>(world.time().unscaledTime - g.pressTime);
    if (UiRoot* root = RootOf(handler)) {
        const UiCamera& cam = root->camera();
        e.position = cam.ScreenToUi(screen);
        e.pressPosition = cam.ScreenToUi(g.pressScreen);
        e.delta = e.position - cam.ScreenToUi(g.lastScreen);
    }
    return e;
}

// The first handler from the pressed one's object upward that takes this drag.
PointerHandler* FindDragTarget(PointerHandler& pressed, const Gesture& g, Vec2 screen, World& world) {
    for (Transform* t = &pressed.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && handler->isActiveAndEnabled() && handler->interactable() &&
                handler->TakesDrag(EventFor(*handler, g, screen, world)))
                return handler;
        }
        if (t->gameObject().GetComponent<UiRoot>()) break;
    }
    return nullptr;
}
}  // namespace

void UiInput::Forget(const World& world) {
    Gesture& g = Current();
    if (g.world != &world) return;
    g.End();
    g.world = nullptr;
    g.processedFrame = 0;
}

PointerHandler* UiInput::HitTest(World& world, Vec2 screen, const SceneObject* exclude) {
    const UiRoot::HandlerEntry* best = nullptr;
    UiStackKey bestKey;
    int rank = -1;
    for (UiRoot* root : UiRoot::Enabled()) {
        ++rank;  // counted over every root, as the window draws them (UiDrawOrder)
        if (&root->world() != &world) continue;
        const UiRoot::HandlerEntry* hit = root->HitTest(root->camera().ScreenToUi(screen), exclude);
        if (hit && (!best || UiRoot::StackKey(*hit, rank) >= bestKey)) {
            best = hit;
            bestKey = UiRoot::StackKey(*hit, rank);
        }
    }
    return best ? best->handler : nullptr;
}

void UiInput::Process(World& world) {
    Gesture& g = Current();
    if (g.world == &world && g.processedFrame == world.time().frameCount) return;
    if (g.world != &world) g.End();
    g.world = &world;
    g.processedFrame = world.time().frameCount;

    for (UiRoot* root : UiRoot::Enabled())
        if (&root->world() == &world) root->Layout();

    for (const PointerEvent& event : world.System<Input>().pointer().events()) {
        const Vec2 screen = event.position;
        if (event.phase == PointerPhase::Down) {
            g.End();
            g.pressScreen = g.lastScreen = screen;
            g.pressTime = world.time().unscaledTime;
            g.pressed = HitTest(world, screen);
            if (PointerHandler* p = g.pressed.Get()) p->OnPress(EventFor(*p, g, screen, world));
            continue;
        }
        // Either may go away mid-gesture (destroyed, hidden): the other still gets its part.
        const auto live = [](const Ref<PointerHandler>& ref) {
            PointerHandler* h = ref.Get();
            return h && h->isActiveAndEnabled() ? h : nullptr;
        };
        PointerHandler* pressed = live(g.pressed);
        if (!pressed && !(g.dragging && live(g.dragTarget))) {
            if (event.phase == PointerPhase::Up) g.End();
            continue;
        }
        if (event.phase == PointerPhase::Move || screen != g.lastScreen) {
            if (pressed) pressed->OnMove(EventFor(*pressed, g, screen, world));
            if (pressed && !g.dragging && (screen - g.pressScreen).Length() > Pointer::kDragThreshold) {
                g.dragging = true;
                g.dragTarget = FindDragTarget(*pressed, g, screen, world);
                if (PointerHandler* d = g.dragTarget.Get()) d->OnDragStart(EventFor(*d, g, screen, world));
            }
            if (PointerHandler* d = live(g.dragTarget); d && g.dragging) d->OnDrag(EventFor(*d, g, screen, world));
            g.lastScreen = screen;
        }
        if (event.phase != PointerPhase::Up) continue;

        if (pressed) pressed->OnRelease(EventFor(*pressed, g, screen, world));
        if (g.dragging) {
            if (PointerHandler* d = live(g.dragTarget)) {
                PointerHandler* surface = HitTest(world, screen, &d->gameObject());
                PointerEventData e = EventFor(*d, g, screen, world);
                e.surface = surface ? &surface->gameObject() : nullptr;
                d->OnDragEnd(e);
                if (surface && surface->isActiveAndEnabled())
                    surface->OnDrop(EventFor(*surface, g, screen, world), d->gameObject());
            }
        } else if (live(g.pressed) && HitTest(world, screen) == pressed) {
            Trace::Emit("click", {{"object", pressed->gameObject().name()}});
            pressed->OnClick(EventFor(*pressed, g, screen, world));
        }
        g.End();
    }
}

}  // namespace engine

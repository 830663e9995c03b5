/*
 * Turns pointer events into press, move, drag, drop, release and click calls on handlers. Process
 * lays out the world's roots, then runs each event through one static Gesture that remembers who
 * was pressed, who is dragged and where the pointer was last. A press picks its handler with
 * HitAt, a move past the threshold looks for a drag target from the pressed object upward, and a
 * release can end in a drop or a click but never both. Handlers are kept as Refs between events
 * because callbacks may destroy them.
 */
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
// A handler under the pointer and the root whose layout found it.
struct Hit {
    PointerHandler* handler = nullptr;
    UiRoot* root = nullptr;
};

// The gesture in progress. One per process: one world runs at a time, and a handle to an
// object of an earlier world reads as null.
struct Gesture {
    // Only compared by address and never read through, so it may outlast the world it points to.
    const World* world = nullptr;
    uint64_t processedFrame = 0;
    Ref<PointerHandler> pressed;
    Ref<UiRoot> root;  // the pressed handler's; its drag target is below the same root
    Ref<PointerHandler> dragTarget;
    bool dragging = false;
    Vec2 pressScreen;
    Vec2 lastScreen;
    double pressTime = 0.0;

    void End() {
        pressed.Reset();
        root.Reset();
        dragTarget.Reset();
        dragging = false;
    }
};

Gesture& Current() {
    static Gesture gesture;
    return gesture;
}

PointerEventData EventFor(UiRoot* root, const Gesture& g, Vec2 screen, World& world) {
    PointerEventData e;
    e.screenPosition = screen;
    e.heldSeconds = static_cast<float>(world.time().unscaledTime - g.pressTime);
    if (root) {
        const UiCamera& cam = root->camera();
        e.position = cam.ScreenToUi(screen);
        e.pressPosition = cam.ScreenToUi(g.pressScreen);
        // Measured from the last handled position, so lastScreen must move on only after the
        // callbacks. At a scale of 0.5, a move of 30 pixels gives 60 points.
        e.delta = e.position - cam.ScreenToUi(g.lastScreen);
    }
    return e;
}

// The first handler from the pressed one's object up to its root that takes this drag.
PointerHandler* FindDragTarget(PointerHandler& pressed, UiRoot* root, const Gesture& g, Vec2 screen, World& world) {
    if (!root) return nullptr;
    // Goes from the inside out, so a willing handler near the press wins over one further up.
    for (Transform* t = &pressed.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            PointerHandler* handler = root->PartsOf(*component).handler;
            if (handler && handler->isActiveAndEnabled() && handler->interactable() &&
                handler->TakesDrag(EventFor(root, g, screen, world)))
                return handler;
        }
        // The root's own components are still asked before the walk stops; objects above it are
        // not part of its layout.
        if (&t->gameObject() == &root->gameObject()) break;
    }
    return nullptr;
}

Hit HitAt(World& world, Vec2 screen, const SceneObject* exclude = nullptr) {
    Hit best;
    UiStackKey bestKey;
    int rank = -1;
    for (UiRoot* root : UiRoot::Enabled()) {
        ++rank;  // counted over every root, as the window draws them (UiDrawOrder)
        if (&root->world() != &world) continue;
        const UiRoot::HandlerEntry* hit = root->HitTest(root->camera().ScreenToUi(screen), exclude);
        // Each root offers its own best handler; on equal keys the later root wins.
        if (hit && (!best.handler || UiRoot::StackKey(*hit, rank) >= bestKey)) {
            best = {hit->handler, root};
            bestKey = UiRoot::StackKey(*hit, rank);
        }
    }
    return best;
}
}  // namespace

void UiInput::Forget(const World& world) {
    Gesture& g = Current();
    // A gesture that belongs to another world goes on undisturbed.
    if (g.world != &world) return;
    g.End();
    g.world = nullptr;
    g.processedFrame = 0;
}

PointerHandler* UiInput::HitTest(World& world, Vec2 screen, const SceneObject* exclude) {
    return HitAt(world, screen, exclude).handler;
}

void UiInput::Process(World& world) {
    Gesture& g = Current();
    // Every root calls this from its Update; without this check each event would be delivered once
    // per root.
    if (g.world == &world && g.processedFrame == world.time().frameCount) return;
    if (g.world != &world) g.End();
    g.world = &world;
    g.processedFrame = world.time().frameCount;

    // All roots are laid out before the first event, so a hit test never mixes new and old
    // positions across roots.
    for (UiRoot* root : UiRoot::Enabled())
        if (&root->world() == &world) root->Layout();

    for (const PointerEvent& event : world.System<Input>().pointer().events()) {
        const Vec2 screen = event.position;
        if (event.phase == PointerPhase::Down) {
            // A press that comes without a release before it drops the old gesture, and its
            // handlers are not told.
            g.End();
            g.pressScreen = g.lastScreen = screen;
            g.pressTime = world.time().unscaledTime;
            const Hit hit = HitAt(world, screen);
            g.pressed = hit.handler;
            g.root = hit.root;
            if (PointerHandler* p = g.pressed.Get()) p->OnPress(EventFor(hit.root, g, screen, world));
            continue;
        }
        // Either may go away mid-gesture (destroyed, hidden): the other still gets its part.
        const auto live = [](const Ref<PointerHandler>& ref) {
            PointerHandler* h = ref.Get();
            return h && h->isActiveAndEnabled() ? h : nullptr;
        };
        PointerHandler* pressed = live(g.pressed);
        UiRoot* root = g.root.Get();
        // With no live handler to tell, events are passed over; a release still clears the
        // gesture.
        if (!pressed && !(g.dragging && live(g.dragTarget))) {
            if (event.phase == PointerPhase::Up) g.End();
            continue;
        }
        // A release may bring a new position with no move before it. It then gets the same move
        // and drag calls first, so a quick swipe still counts as a drag.
        if (event.phase == PointerPhase::Move || screen != g.lastScreen) {
            if (pressed) pressed->OnMove(EventFor(root, g, screen, world));
            // Measured from the press and not from the last event, so slow movement adds up to a
            // drag too.
            if (pressed && !g.dragging && (screen - g.pressScreen).Length() > Pointer::kDragThreshold) {
                // Set even when nothing takes the drag: the search is not repeated, and the
                // release no longer counts as a click.
                g.dragging = true;
                g.dragTarget = FindDragTarget(*pressed, root, g, screen, world);
                if (PointerHandler* d = g.dragTarget.Get()) d->OnDragStart(EventFor(root, g, screen, world));
            }
            if (PointerHandler* d = live(g.dragTarget); d && g.dragging) d->OnDrag(EventFor(root, g, screen, world));
            g.lastScreen = screen;
        }
        if (event.phase != PointerPhase::Up) continue;

        if (pressed) pressed->OnRelease(EventFor(root, g, screen, world));
        if (g.dragging) {
            if (PointerHandler* d = live(g.dragTarget)) {
                // The dragged object lies under the pointer itself, so it and its children are
                // left out to find what is beneath.
                const Hit surface = HitAt(world, screen, &d->gameObject());
                PointerEventData e = EventFor(root, g, screen, world);
                e.surface = surface.handler ? &surface.handler->gameObject() : nullptr;
                d->OnDragEnd(e);
                if (surface.handler && surface.handler->isActiveAndEnabled())
                    surface.handler->OnDrop(EventFor(surface.root, g, screen, world), d->gameObject());
            }
        } else if (live(g.pressed) && HitTest(world, screen) == pressed) {
            // Reached only without a drag and with the pressed handler still topmost under the
            // pointer, so sliding onto a neighbour gives no click. It was checked as live once
            // more because OnRelease may have hidden it.
            Trace::Emit("click", {{"object", pressed->gameObject().name()}});
            pressed->OnClick(EventFor(root, g, screen, world));
        }
        g.End();
    }
}

}  // namespace engine

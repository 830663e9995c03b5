#include "engine/ui/UiInput.h"

#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRoot.h"

namespace engine {

namespace {
// The gesture in progress. One per process: one runtime runs at a time, and a handle to an
// object of an earlier runtime reads as null.
struct Gesture {
    const Runtime* runtime = nullptr;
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

PointerEventData EventFor(const PointerHandler& handler, const Gesture& g, Vec2 screen, Runtime& runtime) {
    PointerEventData e;
    e.screenPosition = screen;
    e.heldSeconds = static_cast<float>(runtime.time().unscaledTime - g.pressTime);
    if (UiRoot* root = RootOf(handler)) {
        const UiCamera& cam = root->camera();
        e.position = cam.ScreenToUi(screen);
        e.pressPosition = cam.ScreenToUi(g.pressScreen);
        e.delta = e.position - cam.ScreenToUi(g.lastScreen);
    }
    return e;
}

// The first handler from the pressed one's object upward that takes this drag.
PointerHandler* FindDragTarget(PointerHandler& pressed, const Gesture& g, Vec2 screen, Runtime& runtime) {
    for (Transform* t = &pressed.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && handler->isActiveAndEnabled() && handler->interactable() &&
                handler->TakesDrag(EventFor(*handler, g, screen, runtime)))
                return handler;
        }
        if (t->gameObject().GetComponent<UiRoot>()) break;
    }
    return nullptr;
}
}  // namespace

void UiInput::Forget(const Runtime& runtime) {
    Gesture& g = Current();
    if (g.runtime != &runtime) return;
    g.End();
    g.runtime = nullptr;
    g.processedFrame = 0;
}

PointerHandler* UiInput::HitTest(Runtime& runtime, Vec2 screen, const SceneObject* exclude) {
    const UiRoot::HandlerEntry* best = nullptr;
    UiStackKey bestKey;
    int rank = -1;
    for (UiRoot* root : UiRoot::Enabled()) {
        ++rank;  // counted over every root, as the window draws them (UiDrawOrder)
        if (&root->runtime() != &runtime) continue;
        const UiRoot::HandlerEntry* hit = root->HitTest(root->camera().ScreenToUi(screen), exclude);
        if (hit && (!best || UiRoot::StackKey(*hit, rank) >= bestKey)) {
            best = hit;
            bestKey = UiRoot::StackKey(*hit, rank);
        }
    }
    return best ? best->handler : nullptr;
}

void UiInput::Process(Runtime& runtime) {
    Gesture& g = Current();
    if (g.runtime == &runtime && g.processedFrame == runtime.time().frameCount) return;
    if (g.runtime != &runtime) g.End();
    g.runtime = &runtime;
    g.processedFrame = runtime.time().frameCount;

    for (UiRoot* root : UiRoot::Enabled())
        if (&root->runtime() == &runtime) root->Layout();

    for (const PointerEvent& event : runtime.input().pointer().events()) {
        const Vec2 screen = event.position;
        if (event.phase == PointerPhase::Down) {
            g.End();
            g.pressScreen = g.lastScreen = screen;
            g.pressTime = runtime.time().unscaledTime;
            g.pressed = HitTest(runtime, screen);
            if (PointerHandler* p = g.pressed.Get()) p->OnPress(EventFor(*p, g, screen, runtime));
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
            if (pressed) pressed->OnMove(EventFor(*pressed, g, screen, runtime));
            if (pressed && !g.dragging && (screen - g.pressScreen).Length() > Pointer::kDragThreshold) {
                g.dragging = true;
                g.dragTarget = FindDragTarget(*pressed, g, screen, runtime);
                if (PointerHandler* d = g.dragTarget.Get()) d->OnDragStart(EventFor(*d, g, screen, runtime));
            }
            if (PointerHandler* d = live(g.dragTarget); d && g.dragging) d->OnDrag(EventFor(*d, g, screen, runtime));
            g.lastScreen = screen;
        }
        if (event.phase != PointerPhase::Up) continue;

        if (pressed) pressed->OnRelease(EventFor(*pressed, g, screen, runtime));
        if (g.dragging) {
            if (PointerHandler* d = live(g.dragTarget)) {
                PointerHandler* surface = HitTest(runtime, screen, &d->gameObject());
                PointerEventData e = EventFor(*d, g, screen, runtime);
                e.surface = surface ? &surface->gameObject() : nullptr;
                d->OnDragEnd(e);
                if (surface && surface->isActiveAndEnabled())
                    surface->OnDrop(EventFor(*surface, g, screen, runtime), d->gameObject());
            }
        } else if (live(g.pressed) && HitTest(runtime, screen) == pressed) {
            Trace::Emit("click", {{"object", pressed->gameObject().name()}});
            pressed->OnClick(EventFor(*pressed, g, screen, runtime));
        }
        g.End();
    }
}

}  // namespace engine

/*
 * Turns "pointer" and "click" script lines into actions that feed the runner's pointer, and turns
 * pointer events back into the same text. Arguments are checked when a line is parsed, while a
 * click finds its widget when the action runs. ClickWidget goes from object to rectangle to screen
 * point, then asks the UI's hit test who would take a press there, and fails the script if that is
 * an unrelated object. Numbers are written so that ParseCoordinate reads back the same float,
 * which recordings rely on.
 */
#include "engine/script/PointerCommands.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/ScenarioScript.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiPlacement.h"
#include "engine/ui/UiRoot.h"

namespace engine {

namespace {
float ParseCoordinate(const std::string& text) {
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text such as "540px" is refused, and so are "inf" and "nan", which from_chars
    // accepts. Negative values pass.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw std::invalid_argument("bad coordinate: " + text);
    return value;
}

ScenarioRunner::Action ParsePointer(const std::vector<std::string>& args) {
    // The command word has already been removed, so args holds the phase, X and Y.
    if (args.size() != 3) throw std::invalid_argument("usage: pointer down|move|up X Y");
    const std::string& name = args[0];
    if (name != "down" && name != "move" && name != "up")
        throw std::invalid_argument("expected down, move or up, got: " + name);
    const PointerPhase phase = name == "down"   ? PointerPhase::Down
                               : name == "move" ? PointerPhase::Move
                                                : PointerPhase::Up;
    const Vec2 at{ParseCoordinate(args[1]), ParseCoordinate(args[2])};
    return [phase, at](ScenarioRunner& r) { r.FeedPointer(phase, at); };
}

// The rectangle the object takes input in (or shows, for a plain widget), in root points,
// and its own handler, if it has one. A disabled component takes no click, so it is no target.
bool TargetRect(const SceneObject& object, Rect& rect, const PointerHandler*& own) {
    own = nullptr;
    // The first active handler that reports a hit area decides the rectangle. The widget below is
    // the fallback, and then own stays null. On false, the caller must not use rect.
    for (const auto& component : object.components())
        if (const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
            handler && handler->isActiveAndEnabled() && handler->OwnHitArea(rect)) {
            own = handler;
            return true;
        }
    if (const auto* widget = object.GetComponent<Widget>(); widget && widget->isActiveAndEnabled()) {
        rect = widget->RootRect();
        return true;
    }
    return false;
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.name();
    // Each parent's name goes in front, so the result starts at the topmost object, as in "UI
    // Root/Lobby/GoBt".
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// One is the other or holds it: a press on a button's label is the button's.
bool OnOneLine(const SceneObject& a, const SceneObject& b) {
    const auto holds = [](const SceneObject& outer, const SceneObject& inner) {
        // The walk starts at inner itself, so an object counts as holding itself.
        for (const Transform* t = &inner.transform(); t; t = t->parent())
            if (&t->gameObject() == &outer) return true;
        return false;
    };
    return holds(a, b) || holds(b, a);
}

// Why a press at `at` would not reach `object`; empty when it would (or when a plain widget
// with nothing to take it is pressed, which does nothing).
std::string MissedPress(Runtime& runtime, const SceneObject& object, const PointerHandler* own, Vec2 at) {
    // Brings the layout up to date before the hit test, so that it doesn't work on old rectangles.
    // Enabled() may list roots of other runtimes, which are left alone.
    for (UiRoot* root : UiRoot::Enabled())
        if (&root->runtime() == &runtime) root->Layout();
    // Looks again without asking for a hit area, so a handler is found even where TargetRect fell
    // back to the plain widget. With several active handlers, the last one counts.
    for (const auto& component : object.components())
        if (const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
            handler && handler->isActiveAndEnabled())
            own = handler;
    const PointerHandler* taker = UiInput::HitTest(runtime, at);
    const std::string takes =
        taker ? "the press would go to " + PathOf(taker->gameObject()) : "nothing would take the press";
    // Disabled is tested first, so a widget both disabled and covered is reported as disabled.
    if (own && !own->interactable()) return "it is disabled; " + takes;
    if (taker && !OnOneLine(taker->gameObject(), object)) return "it is covered; " + takes;
    if (!taker && own) return "it takes no presses there; " + takes;
    return {};
}

ScenarioRunner::Action ParseClick(const std::vector<std::string>& args) {
    if (args.empty()) throw std::invalid_argument("usage: click PATH | click NAME");
    // Object names may hold spaces ("UI Root"): the rest of the line is the path.
    std::string path = args[0];
    for (size_t i = 1; i < args.size(); ++i) path += " " + args[i];
    // The path is looked up when the action runs, so a script can name a widget that doesn't exist
    // yet when it is loaded.
    return [path](ScenarioRunner& r) { ClickWidget(r, path); };
}
}  // namespace

void ClickWidget(ScenarioRunner& r, const std::string& path) {
    Runtime& runtime = r.runtime();
    SceneObject* object = UiRoot::FindObject(runtime, path);
    // A missing object and one without a UI root both end up as a null root, and fail the same way
    // below.
    UiRoot* root = object ? UiPlacement::Of(object->transform()).root : nullptr;
    Rect rect;
    const PointerHandler* own = nullptr;
    if (!root || !TargetRect(*object, rect, own)) {
        r.Fail("click: no active, enabled widget named " + path);
        return;
    }
    if (runtime.input().pointer().held()) {
        // Logged without Fail: the click is skipped and the script carries on.
        Log::Error("click: the pointer is already down; release it first (" + path + ")");
        return;
    }
    // The rectangle is in root points, while the pointer works in screen pixels.
    const Vec2 at = root->camera().UiToScreen(RectCenter(rect));
    if (const std::string missed = MissedPress(runtime, *object, own, at); !missed.empty()) {
        r.Fail("click: " + path + ": " + missed);
        return;
    }
    // Both events go in during the same frame, and nothing is fed unless every check above has
    // passed.
    r.FeedPointer(PointerPhase::Down, at);
    r.FeedPointer(PointerPhase::Up, at);
}

std::string ExactNumber(float value) {
    std::array<char, 32> text{};
    // to_chars without a precision gives the shortest exact form, so 0.1f becomes "0.1". The
    // longest float needs far fewer than 32 characters, so the error code isn't checked.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

std::string PointerCommandLine(PointerPhase phase, Vec2 screen) {
    const char* name = phase == PointerPhase::Down ? "down" : phase == PointerPhase::Move ? "move" : "up";
    // The word order matches what ParsePointer expects, for example "pointer down 540 500".
    return std::string("pointer ") + name + " " + ExactNumber(screen.x) + " " + ExactNumber(screen.y);
}

void AddPointerCommands(ScenarioRunner& runner) {
    runner.AddCommand("pointer", ParsePointer);
    runner.AddCommand("click", ParseClick);
}

}  // namespace engine

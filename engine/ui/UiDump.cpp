/*
 * Turns the laid-out entries of the enabled roots into JSON and appends a line when the result
 * differs from the last one written. Write merges each root's widget and handler lists by order
 * number, and WindowRect takes each rectangle from UI points through the root's camera to window
 * pixels.
 */
#include "engine/ui/UiDump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiRoot.h"

namespace engine {

namespace {
std::string PathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

nlohmann::ordered_json WindowRect(UiRoot& root, Rect points, const UiDump::ScreenToWindow& toWindow) {
    const UiCamera& camera = root.camera();
    const Vec2 a = toWindow(camera.UiToScreen({points.x, points.y}));
    const Vec2 b = toWindow(camera.UiToScreen({points.xMax(), points.yMax()}));
    // The window's y may run against the UI's, so min and max sort the corners again. Edges are
    // rounded before they are subtracted, so touching widgets still touch: 10.4 to 20.6 gives left
    // 10 and width 11.
    const float left = std::round(std::min(a.x, b.x));
    const float top = std::round(std::min(a.y, b.y));
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::round(std::max(a.x, b.x)) - left),
            static_cast<int>(std::round(std::max(a.y, b.y)) - top)};
}

}  // namespace

UiDump::UiDump(const std::string& path) : _out(path, std::ios::binary | std::ios::trunc) {
    if (!_out) throw std::runtime_error("cannot write the UI dump " + path);
}

void UiDump::Write(uint64_t frame, int windowWidth, int windowHeight, const ScreenToWindow& toWindow) {
    auto widgets = nlohmann::ordered_json::array();
    for (UiRoot* root : UiRoot::Enabled()) {
        // Both lists are in tree order, at most one widget per object: merge them by object.
        const auto& ws = root->widgets();
        const auto& hs = root->handlers();
        size_t i = 0;
        size_t j = 0;
        while (i < ws.size() || j < hs.size()) {
            // The lower order at the two heads is the next object; a list that has run out counts
            // as INT_MAX, so the other goes on alone.
            const int order = std::min(i < ws.size() ? ws[i].order : INT_MAX, j < hs.size() ? hs[j].order : INT_MAX);
            const UiRoot::WidgetEntry* w = i < ws.size() && ws[i].order == order ? &ws[i++] : nullptr;
            // An object may have several handlers: the first one stands for it, and the rest are
            // skipped so they do not become entries of their own.
            const UiRoot::HandlerEntry* h = j < hs.size() && hs[j].order == order ? &hs[j] : nullptr;
            while (j < hs.size() && hs[j].order == order) ++j;
            const SceneObject& object = w ? w->widget->gameObject() : h->handler->gameObject();
            nlohmann::ordered_json entry{{"name", object.name()}, {"path", PathOf(object)}};
            entry["rect"] = WindowRect(*root, h ? h->rect : w->draw.rect, toWindow);
            // Kept to hundredths, so a change from 0.501 to 0.502 does not produce a new line.
            if (w) entry["alpha"] = std::round(static_cast<double>(w->draw.alpha) * 100.0) / 100.0;
            if (h) entry["input"] = h->handler->interactable();
            widgets.push_back(std::move(entry));
        }
    }
    std::string text = "[";
    text += std::to_string(windowWidth);
    text += ',';
    text += std::to_string(windowHeight);
    text += "],\"widgets\":";
    text += widgets.dump();
    // The frame number is left out of the comparison, as it would make every text differ; the
    // window size is in it, so a resize alone writes a line.
    if (text == _last) return;
    _last = text;
    _out << "{\"f\":" << frame << ",\"window\":" << text << "}\n";
    _out.flush();
}

}  // namespace engine

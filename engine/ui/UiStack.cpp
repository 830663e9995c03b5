/*
 * Merges the widgets of the enabled roots into one sorted list and draws it in runs that share a
 * camera. The entries hold indexes into each root's widgets(), so they are good only while the
 * layout serials match and are rebuilt when one differs.
 */
#include "engine/ui/UiStack.h"

#include <algorithm>

#include "engine/ui/UiRoot.h"

namespace engine {

bool UiDrawOrder::SameLayouts() {
    const std::vector<UiRoot*>& roots = UiRoot::Enabled();
    bool same = roots.size() == _layouts.size();
    _layouts.resize(roots.size());
    // Runs to the end even after a mismatch, so that every serial is stored for the next
    // comparison.
    for (size_t i = 0; i < roots.size(); ++i) {
        // Serials are unique across roots: a root at a freed one's address cannot pass for it.
        same = same && _layouts[i] == roots[i]->layoutSerial();
        _layouts[i] = roots[i]->layoutSerial();
    }
    return same;
}

void UiDrawOrder::Draw(DrawList& list, const std::function<void(const DrawList&)>& draw) {
    for (UiRoot* root : UiRoot::Enabled()) root->Layout();
    if (!SameLayouts()) {
        _entries.clear();
        int rank = 0;
        for (UiRoot* root : UiRoot::Enabled()) {
            const auto& widgets = root->widgets();
            for (unsigned i = 0; i < widgets.size(); ++i)
                _entries.push_back({root, i, root->StackKey(widgets[i], rank)});
            ++rank;
        }
        std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }
    list.Clear();
    for (const Entry& e : _entries) {
        // A run ends where the camera changes: sorted widgets of roots A, A, B, A make up to three
        // draws.
        if (list.camera() != &e.root->camera()) {
            if (!list.items().empty()) draw(list);
            list.Clear();
            list.SetCamera(&e.root->camera());
        }
        e.root->FillWidget(e.widget, list);
    }
    if (!list.items().empty()) draw(list);
}

}  // namespace engine

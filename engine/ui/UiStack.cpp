#include "engine/ui/UiStack.h"

#include <algorithm>

#include "engine/ui/UiRoot.h"

namespace engine {

void UiDrawOrder::Draw(DrawList& list, const std::function<void(const DrawList&)>& draw) {
    _entries.clear();
    int rank = 0;
    for (UiRoot* root : UiRoot::Enabled()) {
        root->Layout();
        const auto& widgets = root->widgets();
        for (unsigned i = 0; i < widgets.size(); ++i) _entries.push_back({root, i, root->StackKey(widgets[i], rank)});
        ++rank;
    }
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    list.Clear();
    for (const Entry& e : _entries) {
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

#pragma once
// One stacking order across every enabled UI root, for both what the window draws and what
// takes a click (UiInput): panel depth first, then widget depth, then the root enabled later,
// then the order in the root's tree. A popup over the joystick's root is drawn over it where
// it takes the clicks, whichever root was switched on last.

#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

class UiRoot;

struct UiStackKey {
    int panelDepth = 0;
    int depth = 0;
    int rootRank = 0;  // the root's place among the enabled roots
    int order = 0;     // in the root's tree walk
    auto operator<=>(const UiStackKey&) const = default;
};

class UiDrawOrder {
public:
    // Lays out every enabled root, then fills `list` with their widgets back to front and
    // hands it to `draw` once per run of widgets of one root (so of one camera). The order is
    // sorted again only when a root's layout or the set of roots changed.
    void Draw(DrawList& list, const std::function<void(const DrawList&)>& draw);

private:
    struct Entry {
        UiRoot* root;
        unsigned widget;  // index in the root's widgets()
        UiStackKey key;
    };
    // Whether the enabled roots and their layouts are those _entries were made from; keeps
    // the new ones when not.
    bool SameLayouts();

    std::vector<Entry> _entries;
    std::vector<uint64_t> _layouts;  // each enabled root's layout serial, in their order
};

}  // namespace engine

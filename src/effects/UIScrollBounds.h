#pragma once
// Gives a recycling list its full scroll extent: a plain widget on its object, sized from
// the list's index range, so the scroll view scrolls as if every row existed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WrapContent.h"

namespace og {

class UIScrollBounds final : public engine::Component {
public:
    void SetParts(engine::WrapContent* wrapContent, engine::ScrollView* scrollView) {
        _wrapContent = wrapContent;
        _scrollView = scrollView;
    }
    // Sizes the bounds widget (adding it when missing); runs at start.
    void Refresh();

protected:
    void Start() override { Refresh(); }

private:
    engine::Ref<engine::WrapContent> _wrapContent;
    engine::Ref<engine::ScrollView> _scrollView;
};

}  // namespace og

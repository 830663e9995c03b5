// The layout walk's parts of a component: the same widget, handler, panel and root a dynamic_cast finds,
// for every kind of class, on first sight and from the cache, with a part away from the
// object's start.

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentParts.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"

namespace enginetest {
namespace {

using engine::Component;
using engine::PointerHandler;
using engine::Widget;

// A class whose component lies behind another base, so its parts sit away from its start.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
class TaggedSprite final : public Tagged, public engine::UiSprite {};
class TaggedButton final : public Tagged, public engine::Button {};

TEST(UiComponentPartsTest, PartsAreTheCastsOfEveryKindOfClassFirstAndFromTheCache) {
    engine::Runtime runtime;
    engine::SceneObject& object = runtime.CreateObject("Parts");
    Component* components[] = {&object.AddComponent<engine::Panel>(),    &object.AddComponent<engine::UiSprite>(),
                               &object.AddComponent<engine::Label>(),    &object.AddComponent<engine::Button>(),
                               &object.AddComponent<TaggedSprite>(),     &object.AddComponent<TaggedButton>(),
                               &object.AddComponent<engine::UiSprite>(), &object.AddComponent<engine::UiRoot>()};
    engine::ComponentParts parts;
    for (int pass = 0; pass < 2; ++pass)
        for (Component* c : components) {
            const auto found = parts.Of(*c);
            EXPECT_EQ(found.widget, dynamic_cast<const Widget*>(c)) << typeid(*c).name() << " pass " << pass;
            EXPECT_EQ(found.handler, dynamic_cast<PointerHandler*>(c)) << typeid(*c).name() << " pass " << pass;
            EXPECT_EQ(found.panel, dynamic_cast<const engine::Panel*>(c)) << typeid(*c).name() << " pass " << pass;
            EXPECT_EQ(found.root, dynamic_cast<engine::UiRoot*>(c) != nullptr) << typeid(*c).name() << " pass " << pass;
        }
}

}  // namespace
}  // namespace enginetest

// The UI shortcuts of CommonUtil: grid children, the scroll panel reset, images by path and
// the lookup of the UI root by its object name.

#include <gtest/gtest.h>

#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiTexture.h"
#include "util/CommonUtil.h"

namespace og {
namespace {

class CommonUtilUiTest : public ::testing::Test {
protected:
    CommonUtilUiTest() { engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR); }
    ~CommonUtilUiTest() override { engine::Resources::SetRoot(_previousRoot); }

    // Initialised before the constructor body runs, so it holds the root from before the switch to
    // the shipped assets, and the destructor can put that one back for later tests.
    std::filesystem::path _previousRoot = engine::Resources::root();
    engine::Runtime rt;
};

TEST_F(CommonUtilUiTest, AddGridChildPlacesTheChildAtTheGridsOrigin) {
    engine::SceneObject& gridObject = rt.CreateObject("Grid");
    // Grid and item both start away from the defaults so that a kept world pose would be noticed:
    // it would give the item a local position of (-175, -65, 0) and a scale of 1.5 instead of zero
    // and one.
    gridObject.transform().SetLocalPosition({300, 200, 0});
    gridObject.transform().SetLocalScale({2, 2, 2});
    auto& grid = gridObject.AddComponent<engine::Grid>();
    engine::SceneObject& item = rt.CreateObject("Item");
    item.transform().SetLocalPosition({-50, 70, 0});
    item.transform().SetLocalScale({3, 3, 3});
    CommonUtil::AddGridChild(item, grid);
    EXPECT_EQ(item.transform().parent(), &gridObject.transform());
    EXPECT_EQ(item.transform().localPosition(), engine::Vec3{});
    EXPECT_EQ(item.transform().localScale(), engine::Vec3::One());
}

TEST_F(CommonUtilUiTest, RemoveGridChildDetachesAtOnceAndDestroysAtTheEndOfTheFrame) {
    engine::SceneObject& gridObject = rt.CreateObject("Grid");
    auto& grid = gridObject.AddComponent<engine::Grid>();
    // Refs rather than plain pointers, since they turn false once the object is destroyed and can
    // still be tested after the step.
    engine::Ref<engine::SceneObject> a = &rt.CreateObject("A", &gridObject.transform());
    engine::Ref<engine::SceneObject> b = &rt.CreateObject("B", &gridObject.transform());
    CommonUtil::RemoveGridChild(grid);
    EXPECT_EQ(gridObject.transform().childCount(), 0u);
    // Detached but still alive: code running later in the same frame may hold the children, and
    // only the step below destroys them.
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->destroyRequested());
    rt.Step(1.0f / 60.0f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(CommonUtilUiTest, ResetDragPanelPositionZeroesPositionAndClipOffset) {
    auto& panel = rt.CreateObject("Scroll").AddComponent<engine::Panel>();
    // A scrolled panel: position and clip offset are opposite, 340 each way. Both have to return
    // to zero, so resetting only one of them fails the test.
    panel.transform().SetLocalPosition({0, -340, 0});
    panel.SetClipOffset({0, 340});
    CommonUtil::ResetDragPanelPosition(panel);
    EXPECT_EQ(panel.transform().localPosition(), engine::Vec3{});
    EXPECT_EQ(panel.clipOffset(), (engine::Vec2{0, 0}));
}

TEST_F(CommonUtilUiTest, LoadImgSetsAnImageAndClearsForAPathThatIsNone) {
    auto& texture = rt.CreateObject("Tex").AddComponent<engine::UiTexture>();
    CommonUtil::LoadImg(texture, "Sprites/Ui");
    EXPECT_EQ(texture.mainTexture(), "Sprites/Ui");
    CommonUtil::LoadImg(texture, "Json/setting");  // a resource, not an image
    EXPECT_EQ(texture.mainTexture(), "");
    // Sets up the early exit: the texture shows an image and its object already bears the
    // requested path as its name. Without the name check this missing path would clear the image,
    // as the non-image path did above.
    texture.SetMainTexture("Sprites/Ui");
    texture.gameObject().SetName("Sprites/Missing");
    CommonUtil::LoadImg(texture, "Sprites/Missing");  // already named so: left alone
    EXPECT_EQ(texture.mainTexture(), "Sprites/Ui");
}

TEST_F(CommonUtilUiTest, GetUiRootFindsTheEnabledRootNamedUiRoot) {
    EXPECT_EQ(CommonUtil::GetUiRoot(), nullptr);
    // An enabled root under another name must not be returned, so the lookup can't simply take the
    // first root it finds.
    rt.CreateObject("Other").AddComponent<engine::UiRoot>();
    EXPECT_EQ(CommonUtil::GetUiRoot(), nullptr);
    auto& root = rt.CreateObject("UI Root").AddComponent<engine::UiRoot>();
    EXPECT_EQ(CommonUtil::GetUiRoot(), &root);
    // The object still exists and keeps its name, but once inactive it no longer counts; a lookup
    // that remembered the earlier result would fail here.
    root.gameObject().SetActive(false);
    EXPECT_EQ(CommonUtil::GetUiRoot(), nullptr);
}

}  // namespace
}  // namespace og

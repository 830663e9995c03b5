// Runtime textures: registered for their lifetime, pixels copied in with their size checked,
// a version that moves with every content, and a texture widget that shows one by its id.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "UiFixture.h"
#include "engine/render/RuntimeTexture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiTexture.h"

namespace {

using engine::RuntimeTexture;
using engine::RuntimeTextureId;

const std::vector<uint8_t> kTwoPixels{255, 0, 0, 255, 0, 0, 255, 128};

TEST(RuntimeTexture, IsFoundByItsIdWhileItLives) {
    auto first = std::make_unique<RuntimeTexture>();
    RuntimeTexture second;
    const RuntimeTextureId id = first->id();
    EXPECT_TRUE(id);
    EXPECT_NE(id, second.id());
    EXPECT_EQ(RuntimeTexture::Find(id), first.get());
    EXPECT_EQ(RuntimeTexture::Find(RuntimeTextureId{}), nullptr);
    first.reset();
    EXPECT_EQ(RuntimeTexture::Find(id), nullptr);
    EXPECT_EQ(RuntimeTexture::Find(second.id()), &second);
    // A texture made after another is gone never takes its id.
    RuntimeTexture third;
    EXPECT_NE(third.id(), id);
}

TEST(RuntimeTexture, KeepsTheCopiedPixelsAndMovesItsVersion) {
    RuntimeTexture texture;
    EXPECT_TRUE(texture.empty());
    const uint64_t made = texture.version();
    std::vector<uint8_t> source = kTwoPixels;
    texture.SetPixels(2, 1, source);
    source[0] = 0;  // the texture holds its own copy
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_EQ(std::vector<uint8_t>(texture.pixels().begin(), texture.pixels().end()), kTwoPixels);
    const uint64_t filled = texture.version();
    EXPECT_NE(filled, made);
    texture.SetPixels(1, 2, kTwoPixels);  // same bytes, another content
    EXPECT_NE(texture.version(), filled);
    EXPECT_EQ(texture.width(), 1);
    texture.Clear();
    EXPECT_TRUE(texture.empty());
    EXPECT_EQ(texture.width(), 0);
    EXPECT_EQ(texture.height(), 0);
    // Versions are unique across textures, so a cache keyed by id cannot mistake one for another.
    RuntimeTexture other;
    EXPECT_NE(other.version(), texture.version());
}

TEST(RuntimeTexture, RefusesPixelsThatDoNotMatchTheSize) {
    const struct {
        int width, height;
        size_t bytes;
    } cases[] = {{2, 1, 7}, {2, 1, 9}, {1, 1, 8}, {-1, -2, 8}, {0, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " with " << c.bytes << " bytes");
        RuntimeTexture texture;
        texture.SetPixels(2, 1, kTwoPixels);
        const uint64_t before = texture.version();
        const std::vector<uint8_t> bytes(c.bytes, 7);
        EXPECT_THROW(texture.SetPixels(c.width, c.height, bytes), std::invalid_argument);
        // Nothing changed.
        EXPECT_EQ(texture.version(), before);
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(std::vector<uint8_t>(texture.pixels().begin(), texture.pixels().end()), kTwoPixels);
    }
    RuntimeTexture none;
    none.SetPixels(0, 5, {});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.height(), 0);
}

class UiRuntimeTextureTest : public enginetest::UiTest {};

TEST_F(UiRuntimeTextureTest, ATextureWidgetDrawsTheRuntimeTextureWhileItHasPixels) {
    auto& widget = AddWidget<engine::UiTexture>("Banner", {64, 32}, {10, 0, 0});
    auto texture = std::make_unique<RuntimeTexture>();
    engine::DrawList list;
    auto draw = [&] {
        list.Clear();
        root->BuildDrawList(list);
        return list.items().size();
    };
    widget.SetRuntimeTexture(texture->id());
    EXPECT_EQ(draw(), 0u) << "an empty texture draws nothing";
    texture->SetPixels(2, 1, kTwoPixels);
    ASSERT_EQ(draw(), 1u);
    const engine::DrawItem& item = list.items()[0];
    EXPECT_EQ(item.runtimeTexture, texture->id());
    EXPECT_TRUE(item.sprite.empty());
    EXPECT_TRUE(item.atlas.empty());
    EXPECT_EQ(item.rect, (engine::Rect{-22, -16, 64, 32}));

    // A resource path takes its place, and the other way round.
    widget.SetMainTexture("Textures/HouseAd");
    EXPECT_FALSE(widget.runtimeTexture());
    ASSERT_EQ(draw(), 1u);
    EXPECT_FALSE(list.items()[0].runtimeTexture);
    EXPECT_EQ(list.items()[0].sprite, "Textures/HouseAd");
    widget.SetRuntimeTexture(texture->id());
    EXPECT_EQ(widget.mainTexture(), "");
    ASSERT_EQ(draw(), 1u);
    EXPECT_EQ(list.items()[0].runtimeTexture, texture->id());

    texture.reset();
    EXPECT_EQ(draw(), 0u) << "a texture that is gone draws nothing";
}

}  // namespace

// Resource paths: found by extension under the root, never outside it.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/resource/Resources.h"
#include "support/TempDir.h"

namespace {

using engine::Resources;

// Each test gets a small asset tree under `assets`, with secret.json beside that root, so a path
// that climbs out would reach a real file.
class ResourcesTest : public ::testing::Test {
protected:
    og::test::TempDir dir;
    // Reads `dir`, so it must stay declared after it.
    std::filesystem::path assets = dir.path() / "assets";

    void SetUp() override {
        std::filesystem::create_directories(assets / "Json");
        std::ofstream(assets / "Json" / "planet.json") << "{\"planet\":{}}";
        std::ofstream(assets / "Json" / "notes.txt") << "plain";
        std::ofstream(dir.path() / "secret.json") << "outside";
        Resources::SetRoot(assets);
    }
    // The root is static state shared by the whole process; clearing it keeps one test's folder
    // from leaking into the next.
    void TearDown() override { Resources::SetRoot({}); }
};

TEST_F(ResourcesTest, TextIsFoundByExtensionInOrder) {
    EXPECT_EQ(Resources::LoadText("Json/planet"), "{\"planet\":{}}");
    EXPECT_EQ(Resources::LoadText("Json/notes"), "plain");
    EXPECT_EQ(Resources::LoadText("Json/notes.txt"), "plain");
    // No planet.wav exists, so the search moves on to .json.
    EXPECT_EQ(Resources::Find("Json/planet", {".wav", ".json"}), assets / "Json" / "planet.json");
}

TEST_F(ResourcesTest, MissingAndEscapingPathsAreNotFound) {
    // "Json" names a directory, not a file.
    for (const char* path : {"Json/ship", "", "Json", "../secret", "Json/../../secret", "/etc/passwd", "."})
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
    // Dots that stay inside the root are fine.
    EXPECT_EQ(Resources::LoadText("Json/../Json/planet"), "{\"planet\":{}}");
}

TEST_F(ResourcesTest, NothingIsFoundWithoutARoot) {
    Resources::SetRoot({});
    EXPECT_FALSE(Resources::LoadText("Json/planet").has_value());
}

}  // namespace

// Every test program reads the shipped assets, as the game does once it has found them.
#include <gtest/gtest.h>

#include "engine/resource/Resources.h"

namespace {
class ShippedAssets : public ::testing::Environment {
public:
    void SetUp() override { engine::Resources::SetRoot(ORBITGUARD_ASSETS_DIR); }
};

const auto* const kShippedAssets = ::testing::AddGlobalTestEnvironment(new ShippedAssets);
}  // namespace

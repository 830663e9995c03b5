#pragma once
// Effect and sound pairs by id, table "fx". No flow of the game reads it yet.

#include <string>

#include "data/ResKeyIdxLoader.h"

namespace og {

namespace Res {
class Fx final : public Data {
public:
    void Load(const JsonValue& obj) override;

    std::string _effect;
    std::string _sound;
};
}  // namespace Res

class FxLoader final : public ResKeyIdxLoaderOf<Res::Fx> {
public:
    static constexpr const char* kJsonName = "fx";
    FxLoader() : ResKeyIdxLoaderOf(kJsonName) {}
};

}  // namespace og

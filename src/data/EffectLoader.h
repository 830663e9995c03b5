#pragma once
// Effect templates by id, table "effect". No flow of the game reads it yet.

#include <string>

#include "data/ResKeyIdxLoader.h"

namespace og {

namespace Res {
class Effect final : public Data {
public:
    void Load(const JsonValue& obj) override;

    std::string _pfPath;  // object template path of the effect
    std::string _name;
};
}  // namespace Res

class EffectLoader final : public ResKeyIdxLoaderOf<Res::Effect> {
public:
    static constexpr const char* kJsonName = "effect";
    EffectLoader() : ResKeyIdxLoaderOf(kJsonName) {}
};

}  // namespace og

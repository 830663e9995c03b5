#pragma once
// The planets of the table "planet".

#include "data/ShopItemLoader.h"

namespace og {

namespace Res {
class Planet final : public ShopItem {};
}  // namespace Res

class PlanetLoader final : public ShopItemLoader<Res::Planet> {
public:
    static constexpr const char* kJsonName = "planet";
    PlanetLoader() : ShopItemLoader(kJsonName) {}
};

}  // namespace og

#pragma once
// The player's ships of the table "ship".

#include "data/ShopItemLoader.h"
#include "engine/core/Math.h"

namespace og {

namespace Res {
class Ship final : public ShopItem {
public:
    // "color" is six hexadecimal digits RRGGBB; absent, null or "" is white. Any other
    // text, or a value that is not text, is a data error.
    void Load(const JsonValue& obj) override;

    engine::Color _color = engine::Color::White();
};
}  // namespace Res

class ShipLoader final : public ShopItemLoader<Res::Ship> {
public:
    static constexpr const char* kJsonName = "ship";
    ShipLoader() : ShopItemLoader(kJsonName) {}
};

}  // namespace og

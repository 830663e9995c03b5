#pragma once
// How the ship and the turret move and shoot, table "ship-performance".

#include "data/IdListedLoader.h"

namespace og {

namespace Res {
class ShipPerformance final : public Data {
public:
    void Load(const JsonValue& obj) override;

    float _moveSpd = 0.0f;
    float _attackRate = 0.0f;  // seconds between shots
    float _bulletSpd = 0.0f;
    float _bulletSpread = 0.0f;  // largest random sideways speed of a bullet
};
}  // namespace Res

class ShipPerformanceLoader final : public IdListedLoader<Res::ShipPerformance> {
public:
    static constexpr const char* kJsonName = "ship-performance";
    ShipPerformanceLoader() : IdListedLoader(kJsonName) {}
};

}  // namespace og

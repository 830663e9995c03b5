#pragma once
// The kinds of pickup a player can shoot open near the planet.

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace og {

enum class PickupType : int32_t { Turret = 0, SpeedFire = 1, PlanetShield = 2 };

inline constexpr engine::EnumName<PickupType> kPickupTypeNames[] = {
    {PickupType::Turret, "Turret"}, {PickupType::SpeedFire, "SpeedFire"}, {PickupType::PlanetShield, "PlanetShield"}};

// The enumerator's name ("Turret"); "Unknown" for a value outside the enumeration.
constexpr std::string_view ToString(PickupType type) { return engine::NameIn(kPickupTypeNames, type, "Unknown"); }

}  // namespace og

#pragma once
// The kinds of pickup a player can shoot open near the planet.

#include <cstdint>
#include <string_view>

namespace og {

enum class PickupType : int32_t { Turret = 0, SpeedFire = 1, PlanetShield = 2 };

// The enumerator's name ("Turret"); "Unknown" for a value outside the enumeration.
inline std::string_view ToString(PickupType type) {
    switch (type) {
        case PickupType::Turret:
            return "Turret";
        case PickupType::SpeedFire:
            return "SpeedFire";
        case PickupType::PlanetShield:
            return "PlanetShield";
    }
    return "Unknown";
}

}  // namespace og

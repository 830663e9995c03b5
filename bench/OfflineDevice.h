#pragma once
// Benchmarks never reach the network: with the device offline every request the game
// starts fails at once without being sent, so no lookup or transfer runs inside (or just
// before) the timed frames and nothing depends on what the machine can reach.

#include "engine/app/Application.h"
#include "engine/runtime/Runtime.h"

namespace og::bench {

// The runtime's device reports no network.
inline void SetDeviceOffline(engine::Runtime& runtime) {
    runtime.application().reachability = engine::NetworkReachability::NotReachable;
}

}  // namespace og::bench

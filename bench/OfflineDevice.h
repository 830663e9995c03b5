#pragma once
// Benchmarks never reach the network: with the device offline every request the game
// starts fails at once without being sent, so no lookup or transfer runs inside (or just
// before) the timed frames and nothing depends on what the machine can reach.

#include "engine/app/Application.h"

namespace og::bench {

// A fresh device, reporting no network.
inline void ResetDeviceOffline() {
    engine::Application::Reset();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
}

}  // namespace og::bench

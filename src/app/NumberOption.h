#pragma once
// Checks of the command line's whole-number options, with messages a player can act on.

#include <CLI/CLI.hpp>

#include <cstdint>

namespace og {

// Accepts the digits of a whole number from `min` up to the largest 64-bit one; no sign,
// no fraction, no exponent.
CLI::Validator WholeNumber(uint64_t min);

}  // namespace og

/*
 * Reaches the manager through one process-wide function pointer, null until SetFinder stores one.
 */
#include "services/GameServices.h"

namespace og {

namespace {
GameServices* (*gFinder)() = nullptr;
}  // namespace

GameServices* GameServices::Find() { return gFinder ? gFinder() : nullptr; }

void GameServices::SetFinder(GameServices* (*finder)()) { gFinder = finder; }

}  // namespace og

// The one source of this program that takes over its allocations to count them.
#include "CountEveryAllocation.h"

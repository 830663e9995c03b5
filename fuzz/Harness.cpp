// One libFuzzer harness per target: ORBITGUARD_FUZZ_TARGET is the index into kTargets.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    og::fuzz::kTargets[ORBITGUARD_FUZZ_TARGET].run({data, size});
    return 0;
}

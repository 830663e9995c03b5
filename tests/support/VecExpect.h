#pragma once
// Component-wise closeness of vectors, for tests of geometry.

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace og::test {

inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace og::test

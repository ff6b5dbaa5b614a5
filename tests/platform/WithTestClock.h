#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <memory>

// Tests that move time themselves. The clock starts at round figures so
// that steps of binary fractions add up exactly.
class WithTestClock : public testing::Test {
protected:
    static constexpr double startWallTime = 1'700'000'000.0;
    static constexpr double startTime = 1000.0;

    void SetUp() override { Clock::setCurrent(clock); }
    void TearDown() override { Clock::setCurrent(nullptr); }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(startWallTime, startTime);
};

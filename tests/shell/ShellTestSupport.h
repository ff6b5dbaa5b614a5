#pragma once

#include "tests/foundation/DatabaseTestSupport.h"
#include "tests/support/TestBundle.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

// Settings tests: empty Documents, Caches and user defaults, a copy of the
// bundle to change, and a clock the test moves.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetDatabaseSandbox();
        Clock::setCurrent(clock);
    }

    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        DBConnection::closeSharedDatabase();
    }

    static Value stored(std::string_view key) { return NSUserDefaults::standardUserDefaults()->objectForKey(key); }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'433'000'000, 1000);
    TestBundle bundle;
};

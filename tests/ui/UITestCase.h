#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TestClock.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

#include <memory>

// A test with a TestClock installed and an empty screen: a shown window
// made by window() is hidden again at the end.
class UITestCase : public testing::Test {
protected:
    void SetUp() override
    {
        Clock::setCurrent(clock);
        UIScreen::mainScreen().reset();
    }

    void TearDown() override
    {
        UIWindow::hideAllWindows();
        RunLoop::main().runUntilIdle();
        Clock::setCurrent(nullptr);
    }

    std::shared_ptr<UIWindow> shownWindow()
    {
        auto window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        return window;
    }

    // Moves time on and runs what became due.
    void advance(double seconds)
    {
        clock->advance(seconds);
        RunLoop::main().runUntilIdle();
    }

    std::shared_ptr<TestClock> clock = std::make_shared<TestClock>(1'700'000'000.0, 1000.0);
};

#pragma once

#include "devportal/DevPortal.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ServiceSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// GoogleTest fixture for tests that talk to the portal: the stand-in runs
// in-process on a free port with its fixture routes, and every service
// address of ServiceSettings points at it for the length of the test.
// Header-only, for test programs that link GoogleTest, orvik_devportal and
// orvik_platform_net.
class PortalTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_portal.loadFixtures()) << testing::PrintToString(m_portal.errors());
        ASSERT_NE(m_portal.start(), 0);
        ASSERT_TRUE(ServiceSettings::shared().setPortal(m_portal.baseURL()));
    }

    void TearDown() override
    {
        m_portal.stop();
        ServiceSettings::shared().setPortal("");
    }

    DevPortal& portal() { return m_portal; }
    // The stand-in's address for a path ("/content/cms/v3/rest/activate").
    std::string url(std::string_view path) const { return m_portal.baseURL() + std::string(path); }

    // Runs the main loop until `condition` holds; false after `timeout`
    // seconds, which only a broken test ever waits for.
    static bool runUntil(const std::function<bool()>& condition, double timeout = 20)
    {
        return RunLoop::main().runUntil(condition, timeout);
    }

public:
    // Runs the main loop until no operation of any queue waits or runs (an
    // HTTP exchange is one) and what they posted to the loop has run. A
    // test that checks that something does not happen waits for this: by
    // then a request the program started has been answered and its answer
    // delivered, and a reply still on its way when its owner went has come.
    static bool runUntilQuiet()
    {
        for (;;) {
            if (!runUntil([] { return OperationQueue::unfinishedOperationCount() == 0; }))
                return false;
            // Tasks run in the order posted: this one runs after every
            // answer the ended operations posted.
            auto reached = std::make_shared<bool>(false);
            RunLoop::main().post([reached] { *reached = true; });
            if (!runUntil([reached] { return *reached; }))
                return false;
            if (OperationQueue::unfinishedOperationCount() == 0)
                return true;
        }
    }

private:
    DevPortal m_portal;
};

#pragma once

#include "tests/foundation/DatabaseTestSupport.h"
#include "tests/foundation/RequestTest.h"

#include "platform/foundation/NSNotificationCenter.h"

#include <memory>
#include <string>
#include <vector>

// Request tests of the shell: the foundation's request fixture (the real
// stand-in, credentials and certificate, a device on Wi-Fi) over empty
// Documents, Caches and user defaults.
class ShellRequestTest : public RequestTest {
protected:
    void SetUp() override
    {
        resetDatabaseSandbox();
        RequestTest::SetUp();
    }

    // A delegate the request may hold weakly while the test owns it.
    std::shared_ptr<RecordingDelegate> makeDelegate() { return std::make_shared<RecordingDelegate>(); }

    std::vector<Value> bodiesTo(std::string_view path)
    {
        std::vector<Value> bodies;
        for (const auto& request : requestsTo(path))
            bodies.push_back(JSON::parseOrNull(request.bodyText()));
        return bodies;
    }

    static Value stored(std::string_view key) { return NSUserDefaults::standardUserDefaults()->objectForKey(key); }
};

#pragma once

#include "tests/games/GameRequestTest.h"

#include <string>

// Strategy request tests: the stand-in's content API, a device with its user
// id, a fresh sandbox for the reply cache and the subscription store, and a
// clock the test moves.
class StrategyRequestTest : public GameRequestTest {
protected:
    // A reply for a content-API path; tests' routes come before the files.
    void addContentRoute(const std::string& name, const std::string& path, const std::string& body, const std::string& extra = "")
    {
        addRoute(R"({"name": ")" + name + R"(", "method": "*", "path": "/content/cms/v3/)" + path + R"(", "body": )" + body + extra + "}");
    }

    template<typename Start>
    RequestResult run(RecordingDelegate& delegate, Start start)
    {
        size_t before = delegate.outcomes();
        start();
        EXPECT_TRUE(waitForOutcomes(delegate, before + 1));
        return delegate.results.empty() ? RequestResult {} : delegate.results.back();
    }

    double now() const { return clock->wallTime(); }
};

#pragma once

#include "tests/shell/ShellRequestTest.h"

#include "platform/foundation/JSON.h"

#include <string>
#include <string_view>

// Requests of the news and picture screens against the stand-in, over an
// empty sandbox.
class NewsRequestTest : public ShellRequestTest {
protected:
    // A route of the content API answering `body` (JSON text).
    void answerContent(std::string_view name, std::string_view method, std::string_view path, std::string_view body)
    {
        addRoute(std::string(R"({"name": ")") + std::string(name) + R"(", "method": ")" + std::string(method) + R"(", "path": "/content/cms/v3/)"
            + std::string(path) + R"(", "body": )" + std::string(body) + "}");
    }

    // The query items of the last request to a path.
    std::string lastQuery(std::string_view path)
    {
        auto requests = requestsTo(path);
        if (requests.empty())
            return {};
        std::string query;
        for (const auto& [name, value] : requests.back().queryItems)
            query += (query.empty() ? "" : "&") + name + "=" + value;
        return query;
    }
};

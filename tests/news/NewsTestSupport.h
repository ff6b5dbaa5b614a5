#pragma once

#include "tests/shell/ShellRequestTest.h"

#include "Controller/ZRSDK/ZRSDK.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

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

// Screens of the news and picture features against the stand-in: a key
// window whose root is a navigation controller over a plain first screen,
// on the real clock, with the comment-service client set up as the launch
// does.
class NewsScreenTest : public NewsRequestTest {
protected:
    void SetUp() override
    {
        NewsRequestTest::SetUp();
        ZRSDK::clearInstance();
        ZRSDK::setUpWithSettings();
        UIScreen::mainScreen().reset();
        window = std::make_shared<UIWindow>();
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        root = std::make_shared<UIViewController>();
        navigation = std::make_shared<UINavigationController>(root);
        window->setRootViewController(navigation);
    }

    void TearDown() override
    {
        UIWindow::hideAllWindows();
        navigation.reset();
        window.reset();
        RunLoop::main().runUntilIdle();
        ZRSDK::clearInstance();
        NewsRequestTest::TearDown();
    }

    void push(const std::shared_ptr<UIViewController>& screen)
    {
        navigation->pushViewController_animated(screen, false);
        RunLoop::main().runUntilIdle();
    }

    UIViewController* top() const { return navigation->topViewController(); }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> root;
    std::shared_ptr<UINavigationController> navigation;
};

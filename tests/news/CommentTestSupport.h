#pragma once

#include "tests/foundation/RequestTest.h"

#include "Controller/ZRSDK/ZRBaseRequest.h"
#include "Controller/ZRSDK/ZROAuthAPI.h"
#include "Controller/ZRSDK/ZRSDK.h"
#include "Controller/ZRSDK/ZRShareAPI.h"
#include "Controller/ZRSDK/ZRUtil.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "shell/NavigationController.h"

#include <memory>
#include <string>
#include <vector>

// What the comment-service client told a delegate, in order.
class RecordingZRDelegate : public ZRRequestDelegate {
public:
    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData) override
    {
        onMainThread = onMainThread && RunLoop::isMainThread();
        answers.push_back(jsonData);
        requestKeys.push_back(request.requestKey);
        events.push_back("success");
    }

    void onZRRequestFailed_Error(ZRBaseRequest*, const NSError& error) override
    {
        onMainThread = onMainThread && RunLoop::isMainThread();
        errors.push_back(error);
        events.push_back("failure");
    }

    size_t outcomes() const { return events.size(); }

    std::vector<std::string> events;
    std::vector<Value> answers;
    std::vector<std::string> requestKeys;
    std::vector<NSError> errors;
    bool onMainThread = true;
};

// Tests of the comment-service client and its screens: the real client
// against the stand-in's comment service (which checks the signatures),
// set up as the launch does. The sandbox is new, so nothing is stored from
// an earlier run.
class CommentClientTest : public RequestTest {
protected:
    static constexpr const char* commentPath = "/comment/api/";

    void SetUp() override
    {
        RequestTest::SetUp();
        // Each test has a sandbox of its own under ctest; this keeps a run of
        // the whole program as clean.
        ZRUtil::deleteAccessToken();
        ZRUtil::deleteUserInfo();
        ZRSDK::clearInstance();
        ZRSDK::setUpWithSettings();
    }

    void TearDown() override
    {
        m_queue.cancelAllOperations();
        ZRSDK::clearInstance();
        RequestTest::TearDown();
    }

    static std::shared_ptr<ZRShareAPI> shareApi() { return ZRSDK::getInstance()->shareApi(); }
    static std::shared_ptr<ZROAuthAPI> oauthApi() { return ZRSDK::getInstance()->oauthApi(); }

    // Queues the request and waits for the delegate's one outcome.
    bool run(const std::shared_ptr<ZRBaseRequest>& request, RecordingZRDelegate& delegate)
    {
        size_t before = delegate.outcomes();
        m_queue.addOperation(request);
        return runUntil([&] { return delegate.outcomes() > before; });
    }

    std::vector<RecordedRequest> commentRequests(std::string_view apiPath)
    {
        return requestsTo(std::string(commentPath) + std::string(apiPath));
    }

    // A test route of the comment service, checking signatures as its
    // fixture routes do.
    void addCommentRoute(std::string_view name, std::string_view method, std::string_view apiPath, std::string_view reply)
    {
        addRoute(std::string(R"({"name": ")") + std::string(name) + R"(", "method": ")" + std::string(method) + R"(", "path": ")"
            + commentPath + std::string(apiPath)
            + R"(", "requireSignature": {"clientIdSetting": "commentClientId", "secretSetting": "commentClientSecret"}, )"
            + std::string(reply) + "}");
    }

    static std::string setting(std::string_view key) { return ServiceSettings::shared().string(key); }

    OperationQueue m_queue;
};

// The comment screens' tests: the client's set-up over a key window with
// the app's navigation controller, a finger and an eye on it.
class CommentScreenTest : public CommentClientTest {
protected:
    void SetUp() override
    {
        CommentClientTest::SetUp();
        UIScreen::mainScreen().reset();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->setBackgroundColor(UIColor::whiteColor());
        navigation = std::make_shared<NavigationController>(std::make_shared<UIViewController>());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        driver.runUntilIdle();
    }

    void TearDown() override
    {
        navigation.reset();
        UIWindow::hideAllWindows();
        window.reset();
        RunLoop::main().runUntilIdle();
        UIScreen::mainScreen().reset();
        CommentClientTest::TearDown();
    }

    void push(const std::shared_ptr<UIViewController>& screen)
    {
        navigation->pushViewController_animated(screen, false);
        driver.runUntilIdle();
    }

    // Types into the field being edited, as the keyboard does.
    static void type(UITextView& field, const std::string& text)
    {
        for (size_t offset = 0; offset < text.size();) {
            size_t next = offset;
            TextUtil::nextCodePoint(text, next);
            field.insertText(text.substr(offset, next - offset));
            offset = next;
        }
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<NavigationController> navigation;
    UITestDriver driver;
};

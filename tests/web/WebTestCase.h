#pragma once

#include "devportal/PortalTest.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/web/UIWebView.h"
#include "tests/support/NeedsDisplay.h"
#include "tests/support/PageScript.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a web view told its delegate, in order, and the delegate's answers
// to navigations (every navigation is allowed unless `decide` says no).
class RecordingWebDelegate : public UIWebViewDelegate {
public:
    struct Navigation {
        std::string address;
        UIWebViewNavigationType type;
    };

    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request, UIWebViewNavigationType type) override
    {
        navigations.push_back({ request.URL().absoluteString(), type });
        return !decide || decide(webView, request, type);
    }
    void webViewDidStartLoad(UIWebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(UIWebView&) override
    {
        events.push_back("finish");
        ++finishedLoads;
    }
    void webView_didFailLoadWithError(UIWebView&, const NSError& error) override
    {
        events.push_back("fail");
        errors.push_back(error);
    }

    bool askedFor(const std::string& address) const
    {
        for (const auto& navigation : navigations) {
            if (navigation.address == address)
                return true;
        }
        return false;
    }

    std::function<bool(UIWebView&, const NSURLRequest&, UIWebViewNavigationType)> decide;
    std::vector<Navigation> navigations;
    std::vector<std::string> events;
    std::vector<NSError> errors;
    int finishedLoads { 0 };
};

// A web page test against the portal stand-in, which serves the pages. The
// web engine needs a display: without one the test is skipped (scripts/test
// runs it under xvfb-run). Each test program starts the engine's processes
// once; the main loop runs on the real clock.
class WebTestCase : public PortalTest {
protected:
    static constexpr double kTimeout = NeedsDisplay::kWebPageTimeout;

    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        // The accessibility bridge keeps a D-Bus connection for the life of
        // the process, which the leak checker would report.
        setenv("NO_AT_BRIDGE", "1", 0);
        PortalTest::SetUp();
        ASSERT_TRUE(UIWebView::isAvailable());
        UIScreen::mainScreen().reset();
        window = std::make_shared<UIWindow>();
        window->setBackgroundColor(UIColor::whiteColor());
        window->makeKeyAndVisible();
        webView = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
        webView->setDelegate(delegate);
        window->addSubview(webView);
    }

    void TearDown() override
    {
        webView.reset();
        UIWindow::hideAllWindows();
        window.reset();
        RunLoop::main().runUntilIdle();
        PortalTest::TearDown();
    }

    // Serves `html` as a page at `path` of the stand-in.
    void servePage(const std::string& path, const std::string& html)
    {
        PortalRoute route;
        route.name = "page " + path;
        route.pathPattern = path;
        route.contentType = "text/html; charset=utf-8";
        route.body = html;
        portal().addRoute(route);
    }

    bool waitForLoads(int count) { return runUntil([&] { return delegate->finishedLoads >= count && !webView->isLoading(); }, kTimeout); }

    std::string script(const std::string& text) { return pageAnswer(*webView, text); }

    // The engine's widget inside `widget`, if any.
    static GtkWidget* findPageWidget(GtkWidget* widget)
    {
        if (std::strcmp(G_OBJECT_TYPE_NAME(widget), "WebKitWebView") == 0)
            return widget;
        if (!GTK_IS_CONTAINER(widget))
            return nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        GtkWidget* found = nullptr;
        for (GList* child = children; child && !found; child = child->next)
            found = findPageWidget(GTK_WIDGET(child->data));
        g_list_free(children);
        return found;
    }

    std::shared_ptr<RecordingWebDelegate> delegate = std::make_shared<RecordingWebDelegate>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIWebView> webView;
};

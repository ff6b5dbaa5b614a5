#pragma once

#include "platform/foundation/URL.h"
#include "platform/net/NSURLRequest.h"
#include "platform/ui/UIView.h"
#include "platform/web/UIWebViewDelegate.h"

#include <functional>
#include <memory>
#include <string>

class UIScrollView;
class WebContentView;
class WebPage;

// A web page in a view, on the engine of WebKitGTK (see WebPage for what
// loads and what never does). Its content sits in `scrollView`, a scroll
// view filling the web view: screens set its bouncing and background, and
// switching its scrolling off keeps the wheel from scrolling the page in
// the window; the page scrolls itself there, so the scroll view's offset
// and content size do not follow the page (read the page's sizes through
// scripts).
//
// In the desktop window the page is a live widget over the view's place
// (clicks, typing, the wheel); headless it is drawn from pictures the engine
// takes (see WebContentView). Not opaque with a clear background colour,
// the page's own background is see-through, as on the platform.
//
// Without a display there is no engine: loads fail on a later turn of the
// main loop (NSURLErrorDomain, -1), scripts answer "" and nothing is drawn.
//
// stringByEvaluatingJavaScriptFromString is synchronous as on the platform:
// it runs the main loop, nested, until the page answers or kScriptTimeout
// passes, so timers, posted tasks, input and other pages' events run
// meanwhile and may change anything, this view's delegate included. The
// view stays alive until the call returns. Main thread.
class UIWebView : public UIView {
public:
    static constexpr double kScriptTimeout = 5;

    UIWebView();
    explicit UIWebView(const CGRect& frame);
    ~UIWebView() override;

    // Whether pages can load here (the engine needs a display).
    static bool isAvailable();

    std::shared_ptr<UIWebViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIWebViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // An invalid address loads nothing. The delegate is asked at once; an
    // address it refuses is not loaded and never becomes `request`.
    void loadRequest(const NSURLRequest& request);
    // With an invalid base the page has none ("about:blank").
    void loadHTMLString_baseURL(const std::string& html, const URL& baseURL);
    void reload();
    void stopLoading();
    void goBack();
    void goForward();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const;
    // The page's address, as the app gave it (file addresses for the
    // bundle's content); an invalid URL before the first page.
    NSURLRequest request() const;

    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    // Runs the script in the page without waiting for it (nor running the
    // main loop nested). `answered`, when given, hears the script's value
    // as stringByEvaluatingJavaScriptFromString gives it, on a later turn
    // of the main loop however long the page takes, unless the view went
    // first. Scripts, these and the synchronous ones, run in the order they
    // were given.
    void runJavaScript(const std::string& script, std::function<void(const std::string&)> answered = {});

    // Pages laid out wider than the view are shown smaller to fit it.
    bool scalesPageToFit() const { return m_scalesPageToFit; }
    void setScalesPageToFit(bool scales);

    // Off: the page's own scripts do not run, while
    // stringByEvaluatingJavaScriptFromString still answers. On by default.
    bool pageScriptsEnabled() const { return m_pageScriptsEnabled; }
    void setPageScriptsEnabled(bool enabled);

    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }

    void setBackgroundColor(const std::optional<UIColor>& color) override;
    void layoutSubviews() override;

private:
    void makePage();
    void reportUnavailable();
    void updatePageBackground();

    std::weak_ptr<UIWebViewDelegate> m_delegate;
    std::shared_ptr<WebPage> m_page;
    std::shared_ptr<UIScrollView> m_scrollView;
    std::shared_ptr<WebContentView> m_contentView;
    bool m_scalesPageToFit { false };
    bool m_pageScriptsEnabled { true };
};

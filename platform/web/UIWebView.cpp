/*
 * Puts a web page behind the view interface: calls go down to a WebPage, and the page's events
 * come back through closures to the delegate. The constructor nests the page's content view in a
 * scroll view, both resizing with this view. The page may be missing when there is no engine, so
 * each call down checks for it first; loads and runJavaScript then still answer, on a later turn
 * of the main loop. Whether the page is see-through is sent to it again before new content loads,
 * at background changes and at layout.
 */
#include "platform/web/UIWebView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIScrollView.h"
#include "platform/web/WebContentView.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebPage.h"

UIWebView::UIWebView()
    : UIWebView(CGRectZero)
{
}

UIWebView::UIWebView(const CGRect& frame)
    : UIView(frame)
{
    // Comes first because the content view takes the page in its constructor.
    makePage();
    m_scrollView = std::make_shared<UIScrollView>(bounds());
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_contentView = std::make_shared<WebContentView>(m_page);
    m_contentView->setFrame(m_scrollView->bounds());
    m_contentView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_scrollView->addSubview(m_contentView);
    addSubview(m_scrollView);
}

UIWebView::~UIWebView()
{
    // The content view shares ownership of the page, so the page can outlast this body, while its
    // closures hold a bare pointer to this view.
    if (m_page)
        m_page->detach();
}

bool UIWebView::isAvailable()
{
    return WebEngine::shared() != nullptr;
}

// The page calls back through this view while it lives; the delegate is
// looked up at each call, and the view kept alive through it.
void UIWebView::makePage()
{
    WebPage::Client client;
    client.shouldStartLoad = [this](const NSURLRequest& request, UIWebViewNavigationType type) {
        auto self = sharedView();
        auto delegate = m_delegate.lock();
        // With no delegate, or one that is gone, the load is allowed.
        return !delegate || delegate->webView_shouldStartLoadWithRequest_navigationType(*this, request, type);
    };
    client.didStartLoad = [this] {
        auto self = sharedView();
        if (auto delegate = m_delegate.lock())
            delegate->webViewDidStartLoad(*this);
    };
    client.didFinishLoad = [this] {
        auto self = sharedView();
        if (auto delegate = m_delegate.lock())
            delegate->webViewDidFinishLoad(*this);
    };
    client.didFailLoad = [this](const NSError& error) {
        auto self = sharedView();
        if (auto delegate = m_delegate.lock())
            delegate->webView_didFailLoadWithError(*this, error);
    };
    client.needsDisplay = [this] { m_contentView->setNeedsDisplay(); };
    m_page = WebPage::create(std::move(client));
}

void UIWebView::reportUnavailable()
{
    // The closure uses the bare this only after locking weakSelf, so a view destroyed before the
    // posted task runs is not touched. The delegate is looked up then too, so one set after the
    // load call still hears the failure.
    std::weak_ptr<UIView> weakSelf = sharedView();
    RunLoop::main().post([this, weakSelf] {
        auto self = weakSelf.lock();
        auto delegate = m_delegate.lock();
        if (self && delegate)
            delegate->webView_didFailLoadWithError(*this, { NSURLErrorDomain, -1, "no web engine: web pages need a display" });
    });
}

void UIWebView::loadRequest(const NSURLRequest& request)
{
    if (!m_page) {
        reportUnavailable();
        return;
    }
    if (!request.URL().isValid())
        return;
    // Asked here rather than when the engine decides, so that a refused
    // address never becomes the page's address, not even for a moment.
    auto self = sharedView();
    // Held for the whole call, since the delegate may be replaced on this view while it answers.
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->webView_shouldStartLoadWithRequest_navigationType(*this, request, UIWebViewNavigationType::Other))
        return;
    updatePageBackground();
    m_page->loadRequest(request);
}

void UIWebView::loadHTMLString_baseURL(const std::string& html, const URL& baseURL)
{
    if (!m_page) {
        reportUnavailable();
        return;
    }
    updatePageBackground();
    m_page->loadHTMLString(html, baseURL);
}

void UIWebView::reload()
{
    if (m_page)
        m_page->reload();
}

void UIWebView::stopLoading()
{
    if (m_page)
        m_page->stopLoading();
}

void UIWebView::goBack()
{
    if (m_page)
        m_page->goBack();
}

void UIWebView::goForward()
{
    if (m_page)
        m_page->goForward();
}

bool UIWebView::canGoBack() const
{
    return m_page && m_page->canGoBack();
}

bool UIWebView::canGoForward() const
{
    return m_page && m_page->canGoForward();
}

bool UIWebView::isLoading() const
{
    return m_page && m_page->isLoading();
}

NSURLRequest UIWebView::request() const
{
    return NSURLRequest(m_page ? m_page->currentURL() : URL());
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script)
{
    if (!m_page)
        return {};
    auto self = sharedView();
    return m_page->evaluateScript(script, kScriptTimeout);
}

void UIWebView::runJavaScript(const std::string& script, std::function<void(const std::string&)> answered)
{
    if (m_page) {
        m_page->runScript(script, std::move(answered));
        return;
    }
    if (!answered)
        return;
    // Posted rather than called at once, so the answer comes after this call returns, as it does
    // with a page. If the view is gone by then, answered is dropped uncalled.
    std::weak_ptr<UIView> weakSelf = sharedView();
    RunLoop::main().post([weakSelf, answered = std::move(answered)] {
        if (weakSelf.lock())
            answered({});
    });
}

void UIWebView::setPageScriptsEnabled(bool enabled)
{
    m_pageScriptsEnabled = enabled;
    if (m_page)
        m_page->setPageScriptsEnabled(enabled);
}

void UIWebView::setScalesPageToFit(bool scales)
{
    m_scalesPageToFit = scales;
    if (m_page)
        m_page->setScalesPageToFit(scales);
}

void UIWebView::setBackgroundColor(const std::optional<UIColor>& color)
{
    UIView::setBackgroundColor(color);
    updatePageBackground();
}

void UIWebView::layoutSubviews()
{
    updatePageBackground();
}

void UIWebView::updatePageBackground()
{
    // Reads isOpaque() afresh, so a change of opacity reaches the page by the next layout,
    // background change or load of new content.
    if (m_page)
        m_page->setTransparent(!isOpaque());
}

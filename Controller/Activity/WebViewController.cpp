/*
 * Shows one web page and swaps it with a status view as loading proceeds. loadView makes the web
 * view, and viewDidLoad connects the delegate and starts the load. From then on the web view's
 * callbacks drive the display: start and failure cover the page with pictures and a text, finish
 * uncovers it.
 */
#include "Controller/Activity/WebViewController.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "UIHelper/StatusView.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Utility.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/net/ServiceSettings.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/NSURLRequest.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/web/UIWebView.h"

void WebViewController::loadView()
{
    auto view = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    m_webView = std::make_shared<UIWebView>(view->bounds());
    m_webView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view->addSubview(m_webView);
    setView(view);
}

void WebViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // The delegate is set before loadPage below, so that the start callback of the first load is
    // received.
    m_webView->setDelegate(std::dynamic_pointer_cast<UIWebViewDelegate>(sharedController()));
    m_webView->scrollView()->setBounces(false);
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&WebViewController::navigationBackItemPressed)));
    // The title is read once here, so it has to be set before the view loads.
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(title()));
    navigationItem()->setRightBarButtonItem(Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("activity_refresh_normal",
        "activity_refresh_hightlighted", CGRectMake(0, 0, 32, 32), whileAlive(&WebViewController::refresh)));
    loadPage();
    // Activity pages log in through frames of the portal's other sites.
    ActivityViewController::setCookie();
}

// Spaces and line breaks around the address are cut first, so an address made only of them also
// leads to the default page.
std::string WebViewController::pageAddress() const
{
    std::string address = TextUtil::trimWhitespaceAndNewlines(m_activityURL);
    if (address.empty())
        return ServiceSettings::shared().serviceAddress("activityPage");
    return address;
}

void WebViewController::loadPage()
{
    m_webView->loadRequest(NSURLRequest(URL(URLEncoding::encodeAddress(pageAddress()))));
}

void WebViewController::refresh()
{
    // With no address in the web view there is nothing to reload, so the page is loaded from
    // pageAddress(). Otherwise the page now shown is reloaded, which may be one reached through a
    // link.
    if (m_webView->request().URL().absoluteString().empty())
        loadPage();
    else
        m_webView->reload();
}

// Used for loading and for failure alike. A status view already on the page is stopped before it
// gets new pictures, as when a failure follows a start; one that was taken off is added again.
void WebViewController::showLoadingView(const std::vector<std::shared_ptr<UIImage>>& images, const std::string& message)
{
    if (!m_loadingView) {
        m_loadingView = std::make_shared<StatusView>(view()->frame());
        m_loadingView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    }
    if (m_loadingView->superview())
        m_loadingView->stopLoading();
    else
        view()->addSubview(m_loadingView);
    m_loadingView->setTipImages_withTipMessage(images, message);
    m_loadingView->startLoading();
    // The web view stays hidden after a failure too; only webViewDidFinishLoad shows it again.
    m_webView->setHidden(true);
}

void WebViewController::webViewDidStartLoad(UIWebView&)
{
    showLoadingView(StatusView::imagesNamed(StatusView::frameNames("load", 4)), m_message);
}

void WebViewController::webView_didFailLoadWithError(UIWebView&, const NSError&)
{
    showLoadingView(StatusView::imagesNamed(StatusView::frameNames("fail_gif_", 7)), kFailureMessage);
}

void WebViewController::webViewDidFinishLoad(UIWebView&)
{
    // The status view is first made by a start or failure callback, so it may still be null here.
    if (m_loadingView) {
        m_loadingView->stopLoading();
        m_loadingView->removeFromSuperview();
    }
    m_webView->setHidden(false);
}

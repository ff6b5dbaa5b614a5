/*
 * Loads an HTML file from the app bundle into a web view that fills the screen. viewDidLoad reads
 * the file, passes it through filledIn, keeps the result in m_html and loads it. Appearing and
 * disappearing report the start and end of the page under the same page name.
 */
#include "Controller/Personal/Setting/InformationPageViewController.h"

#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Category/UIWebView+Extension.h"
#include "foundation/Utility.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/web/UIWebView.h"
#include "shell/Analytics/DataReporter.h"

InformationPageViewController::InformationPageViewController(const Page& page)
    : m_page(page)
{
}

void InformationPageViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // The page's body is transparent: the screen gives it its ground, over
    // the screen it was pushed on.
    view()->setBackgroundColor(UIColor::whiteColor());
    m_webView = std::make_shared<UIWebView>(view()->bounds());
    m_webView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_webView);
    makeBodyBackgoundTransparent(*m_webView);
    auto path = NSBundle::mainBundle()->pathForResource_ofType(m_page.fileName, "html");
    auto bytes = path ? FileSystem::readFile(*path) : std::nullopt;
    // Without the file both m_html and the web view's content stay empty; the screen still opens
    // with its title and back item.
    if (!bytes)
        return;
    // Called here and not in the constructor, where a subclass's override would not yet be
    // reached.
    m_html = filledIn(std::string(bytes->begin(), bytes->end()));
    // The file's own URL is the base, so relative links in the HTML resolve against its folder.
    m_webView->loadHTMLString_baseURL(m_html, URL::fileURLWithPath(*path));
}

void InformationPageViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(m_page.pageName);
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(m_page.title));
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&InformationPageViewController::backToMoreView)));
}

void InformationPageViewController::viewDidDisappear(bool animated)
{
    BaseUIViewController::viewDidDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(m_page.pageName);
}

void InformationPageViewController::backToMoreView()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

/*
 * Shows a web page above a back, forward and refresh bar, and answers commands the page gives by
 * trying to open special addresses. loadActivityWebView builds the address, checks it and starts
 * the request; the web view's callbacks then drive the loading view and the bar. Each navigation
 * first passes webView_shouldStartLoadWithRequest_navigationType, which handles app links, page
 * commands and store links itself. m_np, read from the address when the view loads, chooses
 * between loading once and loading at each appearance. m_pageShown tells whether a page has
 * finished since the last load started here.
 */
#include "Controller/FrontPage/ActivityViewController.h"

#include "Controller/FrontPage/ActivityLoginState.h"
#include "Controller/FrontPage/ActivityViewDelegate.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/Strategy/CategoryView.h"
#include "UIHelper/StatusView.h"
#include "foundation/Category/UINavigationItem+margin.h"
#include "foundation/Category/UIWebView+Extension.h"
#include "foundation/Utility.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/net/NSURLRequest.h"
#include "platform/net/SecureDestination.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/web/UIWebView.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/PushModel.h"
#include "shell/PushAndSchemeManager.h"
#include "shell/Window.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr double kBarHeight = 44;
constexpr const char* kPageName = "H5页";

std::shared_ptr<UIButton> barButton(const std::string& title, const CGRect& frame)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle_forState(title, UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.2, 1), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.75, 1), UIControlStateDisabled);
    return button;
}

// A call of the page's function with one text, or without argument when
// there is none to give. The text goes in as a string literal, so that no
// value can end the call and add script of its own.
std::string callOf(const std::string& callback, const std::optional<std::string>& argument)
{
    // With the callback "show", no argument gives show() and the text a"b gives show("a\"b"). A
    // text that cannot be written as JSON is passed as an empty string.
    if (!argument)
        return callback + "()";
    return callback + "(" + JSON::write(Value(*argument)).value_or("\"\"") + ")";
}

// A dotted name of a page function, and nothing else that could run.
bool isCallbackName(const std::string& callback)
{
    // The cast matters: std::isalpha and std::isdigit are undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    auto starts = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
    auto continues = [&](char c) { return starts(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.'; };
    // "app.show" passes; an empty name, "1show" and "show()" do not. The empty test comes first
    // because front() needs at least one character.
    return !callback.empty() && starts(callback.front()) && std::all_of(callback.begin() + 1, callback.end(), continues);
}

} // namespace

ActivityViewController::ActivityViewController()
{
    setTitle("活动详情");
}

void ActivityViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    auto view = std::make_shared<UIView>(screen);
    view->setBackgroundColor(UIColor::whiteColor());
    m_activityWebView = std::make_shared<UIWebView>(CGRectMake(0, 0, screen.size.width, screen.size.height - kBarHeight));
    m_activityWebView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view->addSubview(m_activityWebView);
    m_operationBar = std::make_shared<UIView>(CGRectMake(0, screen.size.height - kBarHeight, screen.size.width, kBarHeight));
    m_operationBar->setBackgroundColor(UIColor::colorWithWhite_alpha(0.96, 1));
    m_operationBar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    view->addSubview(m_operationBar);
    // Three equal buttons fill the bar: on a screen 320 wide each takes about 106.7, starting at
    // 0, 106.7 and 213.3.
    double width = screen.size.width / 3;
    m_backBtn = barButton("后退", CGRectMake(0, 0, width, kBarHeight));
    m_frontBtn = barButton("前进", CGRectMake(width, 0, width, kBarHeight));
    m_refreshBtn = barButton("刷新", CGRectMake(2 * width, 0, width, kBarHeight));
    m_backBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { m_activityWebView->goBack(); }, UIControlEventTouchUpInside);
    m_frontBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { m_activityWebView->goForward(); }, UIControlEventTouchUpInside);
    m_refreshBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { refresh(); }, UIControlEventTouchUpInside);
    for (const auto& button : { m_backBtn, m_frontBtn, m_refreshBtn })
        m_operationBar->addSubview(button);
    setView(view);
}

void ActivityViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    m_activityWebView->setDelegate(std::dynamic_pointer_cast<UIWebViewDelegate>(sharedController()));
    // Must exist before the first load, because a refused address shows the failure state in this
    // view at once.
    m_loadingView = std::make_shared<StatusView>(m_activityWebView->frame());
    m_loadingView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_activityWebView->scrollView()->setBounces(false);
    makeBodyBackgoundTransparent(*m_activityWebView);
    // Decides who starts the first load: with 0 it happens once, below; with another value
    // viewWillAppear does it, so that the page is not loaded twice on opening.
    m_np = loginParameterFlag(m_activityURL);
    if (m_np == 0)
        loadActivityWebView();
    Window::hideKeyWindowOverlays();
    setCookie();
}

void ActivityViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // A page that asks for the login state gets the current one each time.
    if (m_np != 0)
        loadActivityWebView();
    setLeftBarButtonItem(*navigationItem(), Utility::navigationBackItemWithTarget_Selector(whileAlive(&ActivityViewController::navigationBackItemPressed)));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(title()));
    navigationItem()->setRightBarButtonItem(GiftMenuItems::moreItem(32, whileAlive(&ActivityViewController::returnBackItemPressed)));
    // Paired with the stop in viewWillDisappear, so the watch runs only while this screen is
    // showing.
    m_menuWatch.start();
    hidenOperationBar(true);
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void ActivityViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    m_menuWatch.stop();
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void ActivityViewController::viewDidDisappear(bool animated)
{
    BaseUIViewController::viewDidDisappear(animated);
    Window::showKeyWindowSubviews();
}

void ActivityViewController::returnBackItemPressed()
{
    CategoryView::closeShared(true);
    GiftMenuItems::toggleHomeMenu(*this, m_menuWatch, "  首页 ");
}

// Reads the number after "np=" in the query: "np=1&x=2" gives 1. Without a query, without the
// parameter or with a value that does not start with a number the result is 0. If the parameter is
// repeated, the last one counts.
int ActivityViewController::loginParameterFlag(const std::string& address)
{
    URL url(TextUtil::trimWhitespaceAndNewlines(address));
    int flag = 0;
    if (!url.query())
        return flag;
    for (const auto& piece : TextUtil::componentsSeparatedByString(*url.query(), "&")) {
        // A piece must split into exactly a name and a value, so "np" alone and "np=1=2" are
        // passed over.
        auto parts = TextUtil::componentsSeparatedByString(piece, "=");
        if (parts.size() == 2 && parts[0] == "np")
            flag = std::atoi(parts[1].c_str());
    }
    return flag;
}

std::string ActivityViewController::requestAddress() const
{
    std::string text = m_activityURL;
    std::string channel = Config::appChannelID().value_or("");
    // A non-zero flag means the address already has a query, which is why the additions can start
    // with "&". For a logged-in user on a page outside the portal they are "&login=1&channal=" and
    // the channel.
    if (m_np != 0) {
        const ActivityLoginState& login = ActivityLoginState::shared();
        if (login.isLoggedIn()) {
            text += "&login=1";
            // Who the user is goes only to the portal's own pages.
            if (isPortalPage(URL(TextUtil::trimWhitespaceAndNewlines(m_activityURL)))) {
                // Encoded so that an "&" or "=" in the nickname cannot be read as a further
                // parameter. A provider that is not installed gives an empty name here and 0 on
                // the next line.
                text += "&username=" + URLEncoding::encodeComponent(login.masterNick ? login.masterNick() : std::string());
                text += "&consume=" + std::to_string(login.money ? login.money() : 0);
            }
        } else {
            text += "&login=0";
        }
        text += "&channal=" + channel;
    }
    // Only reached with an empty text when no address was given: the configured activity page is
    // used instead.
    if (text.empty())
        return ServiceSettings::shared().serviceAddress("activityPage");
    // Removes blanks everywhere in the address, not just at its ends.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

void ActivityViewController::registerUserAgentWithSuffix(const std::string& suffix)
{
    // A throwaway web view is the source of the current agent text; the visible one is left alone.
    auto probe = std::make_shared<UIWebView>(CGRectMake(0, 0, 1, 1));
    std::string agent = probe->stringByEvaluatingJavaScriptFromString("navigator.userAgent");
    // Without a base text nothing is registered, as the suffix alone would replace the whole
    // agent.
    if (agent.empty())
        return;
    // The probe already carries the agent registered last.
    for (std::string_view registered : { std::string_view(kAgentSuffix), std::string_view(kTradeAgentSuffix) }) {
        // Taking off an earlier suffix keeps the agent from growing with each load. For a base "A"
        // and a registered suffix "x", asking for "y" gives "Ay" and not "Axy".
        if (agent.ends_with(registered))
            agent.resize(agent.size() - registered.size());
    }
    NSUserDefaults::standardUserDefaults()->registerDefaults(Dictionary { { "UserAgent", agent + suffix } });
}

void ActivityViewController::setCookie()
{
    HttpCookieStorage::shared().setCookieAcceptPolicy(HTTPCookieAcceptPolicy::Always);
}

void ActivityViewController::loadActivityWebView()
{
    // Done before the request is started, so that the agent is registered by the time the page is
    // asked for.
    registerUserAgentWithSuffix(kAgentSuffix);
    URL address(URLEncoding::encodeAddress(requestAddress()));
    // Reset before the address check, so a refused address also counts as not shown. The store
    // branch of the navigation filter relies on this.
    m_pageShown = false;
    // The address comes from outside (ads, activity lists, links): only a
    // web page loads.
    if (!PushModel::isWebAddress(address.absoluteString())) {
        Log::warn("ActivityViewController: refused to load an address that is not a web address");
        showWebLoadingWithWebState(3);
        return;
    }
    m_activityWebView->loadRequest(NSURLRequest(address));
}

void ActivityViewController::refresh()
{
    // An empty address means the web view has no request to repeat, so the load starts from the
    // activity address. Otherwise the page now open is reloaded, which may be one the user has
    // moved on to.
    std::string current = m_activityWebView->request().URL().absoluteString();
    if (current.empty())
        loadActivityWebView();
    else
        m_activityWebView->reload();
}

void ActivityViewController::reloadPushURL(const std::string& address)
{
    // Stored as well as loaded, because later refreshes and appearances build their request from
    // this member.
    m_activityURL = address;
    loadActivityWebView();
}

void ActivityViewController::showWebLoadingWithWebState(int state)
{
    // State 1 is loading and 3 is failure; any other value, such as the 2 sent when a page
    // finishes, takes the loading view away and shows the page again.
    if (state != 1 && state != 3) {
        m_loadingView->stopLoading();
        m_loadingView->removeFromSuperview();
        m_activityWebView->setHidden(false);
        return;
    }
    // The view is added only once. If it is already up, as when a failure follows loading, its
    // running animation is stopped before the images change.
    if (!m_loadingView->superview()) {
        m_loadingView->setFrame(m_activityWebView->frame());
        view()->addSubview(m_loadingView);
    } else {
        m_loadingView->stopLoading();
    }
    if (state == 1) {
        std::vector<std::shared_ptr<UIImage>> frames;
        for (int i = 1; i <= 9; ++i)
            frames.push_back(UIImage::imageNamed("loadState" + std::to_string(i)));
        m_loadingView->setTipImages_withTipMessage(frames, m_message);
    } else {
        m_loadingView->setTipImages_withTipMessage({ UIImage::imageNamed("emptyOrFailState") }, "失败乃成功之母，刷新再试试~");
        // Shows the bar so that the refresh button named by the failure message can be reached.
        hidenOperationBar(false);
    }
    m_loadingView->startLoading();
    m_activityWebView->setHidden(true);
}

void ActivityViewController::hidenOperationBar(bool hidden)
{
    m_operationBar->setHidden(hidden);
    CGRect frame = m_activityWebView->frame();
    // With a view 480 high the page gets 480 when the bar is hidden and 480 - 44 = 436 when it
    // shows. The loading view takes the same frame, so it covers the page without covering the
    // buttons.
    frame.size.height = view()->bounds().size.height - (hidden ? 0 : m_operationBar->frame().size.height);
    m_activityWebView->setFrame(frame);
    m_loadingView->setFrame(frame);
}

void ActivityViewController::navigationBackItemPressed()
{
    CategoryView::closeIfOpen();
    auto* navigation = navigationController();
    // A screen at the bottom of its stack cannot be popped, so it is dismissed instead. Only that
    // second way tells the delegate.
    if (navigation && navigation->viewControllers().size() > 1) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    dismissViewControllerAnimated_completion(true, nullptr);
    if (auto listener = delegate.lock())
        listener->dismissActivityViewWithActivityViewController(*this);
}

bool ActivityViewController::isPortalHost(const std::string& host)
{
    if (host.empty())
        return false;
    // The hosts come from the settings; if the value is not a list, no host matches.
    const Value& hosts = ServiceSettings::shared().value("portalWebHosts");
    if (!hosts.isArray())
        return false;
    for (const Value& entry : hosts.asArray()) {
        const std::string& allowed = entry.asString();
        if (allowed.empty())
            continue;
        // The host itself or one of its subdomains.
        if (host == allowed || (host.size() > allowed.size() && host.ends_with("." + allowed)))
            return true;
    }
    return false;
}

bool ActivityViewController::isPortalPage(const URL& page)
{
    // Both conditions are needed: a listed host reached without https does not pass this test.
    if (TextUtil::equalsIgnoringASCIICase(page.scheme(), "https") && isPortalHost(page.host()))
        return true;
    // A stand-in portal on this machine, as given on the command line.
    std::string portal = ServiceSettings::shared().portal();
    if (portal.empty())
        return false;
    URL base(portal);
    // Host, port and scheme must all equal the configured portal's, and that portal must itself be
    // a loopback host. A configured portal elsewhere is not accepted by this path.
    return isLoopbackHost(base.host()) && page.host() == base.host() && page.port() == base.port()
        && TextUtil::equalsIgnoringASCIICase(page.scheme(), base.scheme());
}

bool ActivityViewController::isAskedByPage(const NSURLRequest& request, const URL& page)
{
    // Compares scheme, host and port and ignores the path, so another page of the same site counts
    // as the same asker. A request without a Referer has an empty host and gives false.
    URL asking(request.valueForHTTPHeaderField("Referer"));
    return !asking.host().empty() && TextUtil::equalsIgnoringASCIICase(asking.scheme(), page.scheme())
        && TextUtil::equalsIgnoringASCIICase(asking.host(), page.host()) && asking.port() == page.port();
}

// Joins the pairs with "&" and drops the last one: a to 1 and b to 2 give "a＝1&b＝2". The sign
// between name and value is the full-width one, which a reader of the text must split on. No
// tokens give an empty text.
std::string ActivityViewController::passportTokenText(const Dictionary& tokens)
{
    std::string text;
    for (const auto& [name, value] : tokens)
        text += name + "＝" + value.stringValue() + "&";
    if (!text.empty())
        text.pop_back();
    return text;
}

std::optional<ActivityViewController::Command> ActivityViewController::commandInAddress(const std::string& address)
{
    // Decoded before the search, so a command is also found when the page has percent-encoded it.
    std::string text = TextUtil::trimWhitespaceAndNewlines(URLEncoding::decode(address));
    // The names are tried in this order and the first one found anywhere in the address wins,
    // wherever it stands.
    for (const char* name : { kPassportTokenCommand, kAppTokenCommand, kChannelCommand, kSubscribeAnchorCommand }) {
        size_t found = text.find(name);
        if (found == std::string::npos)
            continue;
        Command command { name, {}, 0 };
        auto pieces = TextUtil::componentsSeparatedByString(text.substr(found + std::string_view(name).size()), "&");
        // Counts all pieces after the name, known or not; the subscribe command is later checked
        // against this number.
        command.pieces = pieces.size();
        bool subscribe = command.name == kSubscribeAnchorCommand;
        for (const auto& piece : pieces) {
            for (const char* parameter : { "anchorid", "subscribe", "callback" }) {
                // The other commands take a callback only, so their "anchorid" and "subscribe"
                // pieces are ignored.
                if (!subscribe && std::string_view(parameter) != "callback")
                    continue;
                if (!piece.starts_with(parameter))
                    continue;
                // The extra 1 skips the "=". For "callback=show" the value starts at 8 + 1 = 9 and
                // is "show"; a bare "callback" and "callback=" both give an empty text. A repeated
                // parameter keeps its last value.
                size_t start = std::string_view(parameter).size() + 1;
                command.parameters.set(parameter, piece.size() > start ? piece.substr(start) : std::string());
                break;
            }
        }
        return command;
    }
    return std::nullopt;
}

std::optional<std::string> ActivityViewController::answerForCommand(const std::string& command, const Dictionary& parameters,
    const URL& page)
{
    std::string callback = parameters["callback"].stringValue();
    // The name becomes part of a script, so an unsuitable one gets no answer at all, not even an
    // empty call.
    if (!isCallbackName(callback))
        return std::nullopt;
    const ActivityLoginState& login = ActivityLoginState::shared();
    if (command == kPassportTokenCommand) {
        // The callback is still called when the tokens are withheld, just without argument, so the
        // page is not left waiting for a reply.
        if (!login.isLoggedIn() || !isPortalPage(page))
            return callOf(callback, std::nullopt);
        return callOf(callback, passportTokenText(login.currentTokenDictionary ? login.currentTokenDictionary() : Dictionary {}));
    }
    if (command == kAppTokenCommand) {
        std::string uid = Config::currentUid();
        if (uid.empty() || !isPortalPage(page))
            return callOf(callback, std::nullopt);
        return callOf(callback, uid);
    }
    // The channel says nothing about the user, so this answer depends on neither the login nor the
    // page.
    if (command == kChannelCommand)
        return callOf(callback, Config::appChannelID().value_or(""));
    return std::nullopt;
}

bool ActivityViewController::webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request, UIWebViewNavigationType)
{
    const URL& url = request.URL();
    // Returning false cancels the navigation. The tests run from the most specific kind of address
    // to the general one, since the last line would let a command or store link through if it is a
    // web address.
    if (URLEncoding::decode(url.scheme()) == "app.orvik") {
        if (auto router = PushAndSchemeManager::sharePushAndSchemeManager())
            router->dealOpenUrlWithUrl(url);
        return false;
    }
    if (auto command = commandInAddress(url.absoluteString())) {
        if (command->name == kSubscribeAnchorCommand) {
            // The pieces and the three values must all be there before anything happens. The login
            // screen then opens only when nobody is logged in and a provider for it is installed;
            // the navigation is cancelled in every case.
            bool complete = command->pieces >= 3 && !command->parameters["anchorid"].stringValue().empty()
                && !command->parameters["subscribe"].stringValue().empty() && !command->parameters["callback"].stringValue().empty();
            const ActivityLoginState& login = ActivityLoginState::shared();
            if (complete && !login.isLoggedIn() && login.goToLoginViewController)
                login.goToLoginViewController();
            return false;
        }
        // The page now shown is what counts, not the address asked for. If the request does not
        // name that page's site as its Referer, an empty address goes on instead, and token
        // commands are then answered without a value.
        URL page = webView.request().URL();
        if (auto answer = answerForCommand(command->name, command->parameters, isAskedByPage(request, page) ? page : URL()))
            webView.runJavaScript(*answer);
        return false;
    }
    std::string text = TextUtil::trimWhitespaceAndNewlines(URLEncoding::decode(url.absoluteString()));
    std::string storePrefix = ServiceSettings::shared().string("appStoreChinaPrefix");
    // The prefix is tested for being empty first, because every text starts with an empty one and
    // each link would be taken for a store link.
    if ((!storePrefix.empty() && text.starts_with(storePrefix)) || SKStoreProductManger::haveIDInAPPStore(text)) {
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(text);
        // A page whose own address leads to the store would come back here
        // from its reload for ever: it has nothing else to show, so it goes.
        if (m_pageShown)
            reloadPushURL(m_activityURL);
        else
            leaveForTheStore();
        return false;
    }
    // The pages are the outside's: they go on to web pages only.
    return PushModel::isWebAddress(url.absoluteString());
}

void ActivityViewController::webViewDidStartLoad(UIWebView&)
{
    showWebLoadingWithWebState(1);
}

void ActivityViewController::leaveForTheStore()
{
    // Held weakly because the work runs on a later turn of the main loop, when the screen may
    // already be gone.
    std::weak_ptr<UIViewController> weakSelf = sharedController();
    // Not from inside the load that a push may have started.
    RunLoop::main().performAfterDelay(std::weak_ptr<void>(weakSelf), 0, [weakSelf] {
        auto self = weakSelf.lock();
        auto* navigation = self ? self->navigationController() : nullptr;
        // Checked again at that later time: the user may have left or another screen may be on
        // top, and popping would then remove the wrong one. A screen that is alone in its stack
        // stays.
        if (navigation && navigation->viewControllers().size() > 1 && navigation->topViewController() == self.get())
            navigation->popViewControllerAnimated(false);
    });
}

void ActivityViewController::webViewDidFinishLoad(UIWebView& webView)
{
    // From now on a store link reloads the activity page instead of closing the screen.
    m_pageShown = true;
    m_backBtn->setEnabled(webView.canGoBack());
    m_frontBtn->setEnabled(webView.canGoForward());
    showWebLoadingWithWebState(2);
    // The bar appears once there is somewhere to go back or forward to. It is not hidden again
    // here, so a bar already shown stays.
    if (webView.canGoBack() || webView.canGoForward())
        hidenOperationBar(false);
}

void ActivityViewController::webView_didFailLoadWithError(UIWebView&, const NSError&)
{
    showWebLoadingWithWebState(3);
}

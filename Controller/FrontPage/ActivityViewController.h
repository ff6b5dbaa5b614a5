#pragma once

#include "UIHelper/PopMenuWatch.h"
#include "platform/web/UIWebViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ActivityViewDelegate;
class StatusView;
class UIButton;
class UIView;
class UIWebView;
class URL;

// The in-app browser of the portal's web activity pages. It loads the page
// when its address is a web page (with login parameters for pages whose
// address asks for them with "np"), goes on to web pages only,
// hands links of the app's scheme to the router and App Store links to the
// in-app sheet, and answers the pages' script bridge: a page navigates to
// an address holding a command text, the navigation is cancelled and the
// answer is a call of the page's callback. Tokens go only to pages on the
// portal's own pages (https on a host of "portalWebHosts", a setting).
class ActivityViewController : public BaseUIViewController, public UIWebViewDelegate {
public:
    static constexpr const char* kPassportTokenCommand = "apporvik.activity.webGetPassportToken?";
    static constexpr const char* kAppTokenCommand = "apporvik.activity.webGetAppToken?";
    static constexpr const char* kChannelCommand = "apporvik.activity.webGetChannal?";
    static constexpr const char* kSubscribeAnchorCommand = "apporvik.activity.subscribeAnchor?";
    static constexpr const char* kAgentSuffix = " orvikAPP";

    ActivityViewController();

    const std::string& activityURL() const { return m_activityURL; }
    void setActivityURL(std::string address) { m_activityURL = std::move(address); }
    const std::string& message() const { return m_message; }
    void setMessage(std::string message) { m_message = std::move(message); }
    std::weak_ptr<ActivityViewDelegate> delegate;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void loadActivityWebView();
    void refresh();
    void reloadPushURL(const std::string& address);
    void showWebLoadingWithWebState(int state);
    void hidenOperationBar(bool hidden);
    void navigationBackItemPressed() override;
    // Opens or closes the "more" menu, whose one entry leads home.
    void returnBackItemPressed();
    bool menuPoped() const { return m_menuWatch.menuPoped(); }

    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request, UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void webView_didFailLoadWithError(UIWebView& webView, const NSError& error) override;

    // The address a load asks for, login parameters included.
    std::string requestAddress() const;
    // The login-parameter flag of an address ("np" of its query).
    static int loginParameterFlag(const std::string& address);
    // The answer script of a bridge command, or nothing (no answer, also
    // for a callback that is not a plain function name). Tokens go out
    // only to a portal page.
    static std::optional<std::string> answerForCommand(const std::string& command, const Dictionary& parameters, const URL& page);
    // The command found in a navigated address and its parameters;
    // nothing when the address holds none.
    struct Command {
        std::string name;
        Dictionary parameters;
        size_t pieces = 0;
    };
    static std::optional<Command> commandInAddress(const std::string& address);
    static bool isPortalHost(const std::string& host);
    // An https page on a portal host, or a page of the stand-in portal on
    // this machine given on the command line: where the user's tokens and
    // name may go.
    static bool isPortalPage(const URL& page);
    // Whether a navigation comes from the page shown: its asking document
    // (the "Referer" the engine sends) has the page's scheme, host and port.
    // The engine names no frame, so a foreign frame inside the page, or a
    // document that hides where it is, does not count as the page.
    static bool isAskedByPage(const NSURLRequest& request, const URL& page);
    // The passport tokens as name＝value pairs joined by "&".
    static std::string passportTokenText(const Dictionary& tokens);

    int np() const { return m_np; }
    const std::shared_ptr<UIWebView>& activityWebView() const { return m_activityWebView; }
    const std::shared_ptr<UIView>& operationBar() const { return m_operationBar; }
    const std::shared_ptr<StatusView>& loadingView() const { return m_loadingView; }

    // Registers the web engine's own agent followed by `suffix` as the
    // agent of the next loads (the activity and trade pages each mark
    // their requests); a suffix registered before is replaced, not added to.
    static void registerUserAgentWithSuffix(const std::string& suffix);
    // Lets web pages set every cookie, those of frames from other sites
    // too (the portal's pages log in through such frames).
    static void setCookie();
    static constexpr const char* kTradeAgentSuffix = "_appjiaoyi";

private:

    // Leaves a page whose own address is a store link once the store opens.
    void leaveForTheStore();

    std::string m_activityURL;
    std::string m_message;
    // The page loaded since the last load of the screen's own address.
    bool m_pageShown = false;
    int m_np = 0;
    std::shared_ptr<UIWebView> m_activityWebView;
    std::shared_ptr<UIView> m_operationBar;
    std::shared_ptr<UIButton> m_backBtn;
    std::shared_ptr<UIButton> m_frontBtn;
    std::shared_ptr<UIButton> m_refreshBtn;
    std::shared_ptr<StatusView> m_loadingView;
    PopMenuWatch m_menuWatch;
};

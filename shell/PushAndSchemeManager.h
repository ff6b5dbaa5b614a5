#pragma once

#include "foundation/Protocol/RequestDelegate.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"
#include "platform/ui/UIAlertView.h"
#include "shell/RouteScreenRequest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AlertView;
class DeleteVAndC;
class LocalPush;
class PushModel;
class RoutingHost;
class UIApplication;
class UIViewController;
class XGPushBindRequest;

// The app's one router for everything that asks to open a screen from
// outside the current one: push notifications, links of the app's own
// scheme "app.orvik", ad clicks, menu entries and push-centre messages.
//
// Push side: registers the device with the push service (PushService) and
// the portal's push server, keeps the device's tags, turns payloads into
// routing requests (PushModel), queues requests that arrive before the
// app's screens exist, announces pushes that arrive in the foreground with
// an alert, never interrupts a player, and keeps the server's local-push
// settings.
//
// Routing side: opens the screen of a request's route type, or of a link's
// host and path, by pushing what the feature's factory makes
// (RouteScreenRegistry) on the host's navigation controller. Web pages and
// the App Store sheet open only http and https addresses; anything else is
// refused with a log line, as are payloads and links of the wrong shape.
//
// One shared instance, main thread. The application delegate makes itself
// the host (RoutingHost) at launch and hands the router every launch
// option, token, payload and link.
class PushAndSchemeManager : public RequestDelegate,
                             public UIAlertViewDelegate,
                             public std::enable_shared_from_this<PushAndSchemeManager> {
public:
    // Route types (PushModel::pushType).
    enum RouteType : int32_t {
        Web = 0,
        Video = 1,
        FunnyPictures = 2,
        News = 3,
        Live = 9,
        Strategy = 11,
        Gift = 13,
        Feedback = 16,
        Show = 28,
        GameGiftList = 1001,
        Passport = 1003,
        Purchase = 1004,
        VersionCheck = 40002,
        MobileGame = 40004,
        PCGame = 40005,
        AppStore = 40007,
    };

    static constexpr int32_t firstAlertTag = 5000;
    // The button index with which the other alerts are closed when a video
    // or live push is opened.
    static constexpr long dismissAllButtonIndex = 100;
    static constexpr const char* firstLaunchTagsKey = "kFirstLauched3_0Key+sfasd";
    static constexpr const char* deviceTokenKey = "deviceToken";

    static std::shared_ptr<PushAndSchemeManager> sharePushAndSchemeManager();
    // A router of its own, for tests.
    static std::shared_ptr<PushAndSchemeManager> create();

    void setHost(std::weak_ptr<RoutingHost> host) { m_host = std::move(host); }

    // --- Push intake and registration ---

    // Launch intake and push start, once at launch: routes or queues the
    // push that launched the app, starts the push service, sets missing
    // tags, binds the token, registers for remote notifications when
    // needed and asks for fresh local-push settings.
    void initApplicationPush_withLaunchOptions(UIApplication& application, const Value& launchOptions);
    void didRegisterForRemoteNotificationsWithDeviceToken(const Bytes& token);
    // A push received while the app runs: announced by an alert, or dropped
    // while a player is on top.
    void application_didReceiveRemoteNotification(UIApplication& application, const Value& payload);
    // The stored token text.
    std::optional<std::string> isHasDeviceToken() const;
    // The payload's alert text ("aps"."alert", or its "body").
    static std::optional<std::string> getPushContentWithPushDictionary(const Value& payload);
    // Marks the topic tags done once all six have been confirmed.
    void isTagSetSuccess();

    bool respondsToSelector(std::string_view selector) const override;
    void alertView_didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper&, int32_t) override { }

    // --- Routing ---

    // Opens the screen of the model's route type (nothing for an unknown
    // type or a closed switch).
    void dealPushWithPushModel(const PushModel& model);
    // A link of the app's scheme: an entry screen or web page at once, or a
    // routing request, dispatched when launched and queued before.
    void dealOpenUrlWithUrl(const URL& url);
    // The path table of the hosts that have one; the host is not read.
    void parseSchemePathWithUrl_host(const URL& url, const std::string& host);
    // Handles the first request queued before launch; the rest stay.
    void dealPushOrSchemeWhenAppLaunched();
    // The activity web page for an http or https address.
    void showActivityWithURL(const std::string& address);

    int32_t pushLocalTag() const { return m_pushLocalTag; }
    const std::vector<std::shared_ptr<PushModel>>& pushModelArray() const { return m_pushModelArray; }
    const std::vector<std::shared_ptr<AlertView>>& alertArray() const { return m_alertArray; }

private:
    PushAndSchemeManager() = default;

    std::shared_ptr<RoutingHost> host() const { return m_host.lock(); }
    bool isLaunched() const;
    UIViewController* topViewController() const;
    bool isPlayerOnTop() const;

    // Push intake.
    void takeLaunchPayload(const Value& payload);
    std::shared_ptr<PushModel> takeForegroundPayload(const Value& payload);
    // The new-message alert, tagged with pushLocalTag, which then grows.
    void showAlert(const std::string& message);
    void showNewMessageAlert(const std::shared_ptr<PushModel>& model);
    void dispatchOrQueue(const std::shared_ptr<PushModel>& model);
    void forgetAlert(const UIAlertView& alert, const std::shared_ptr<PushModel>& model);

    // Registration.
    void tokenRegistered(const Bytes& token);
    void setVersionAndChannelTags();
    void setTopicTags();
    void bindTokenIfNeeded();
    void registerForRemoteNotifications(UIApplication& application);
    void applyLocalPushSettings(const Dictionary& settings);

    // Routing.
    void openScreen(const RouteScreenRequest& request);
    // False, with a log line, for an address that is not a web address.
    bool openActivityPage(const std::string& address);
    void openShowApp();
    void openWebPage(RouteScreen screen, const URL& link);
    bool openEntryPath(const URL& link, const std::string& path);
    // Opens the screen of an app link, or keeps the link for the launch.
    void openLinkedScreen(const URL& link, const RouteScreenRequest& request);
    std::shared_ptr<PushModel> modelForQueryPath(const std::string& path, const std::string& query);
    std::shared_ptr<PushModel> modelForGameLink(const QueryItems& items);

    XGPushBindRequest& pushBindRequest();
    LocalPush& pushSettingRequest();
    DeleteVAndC& deleteTagsRequest();

    std::weak_ptr<RoutingHost> m_host;
    int32_t m_pushLocalTag { firstAlertTag };
    std::vector<std::shared_ptr<PushModel>> m_pushModelArray;
    std::vector<std::shared_ptr<AlertView>> m_alertArray;
    std::optional<Dictionary> m_pushCacheSetting;
    // The topic tags the push service confirmed in this run.
    std::set<std::string> m_confirmedTopicTags;
    std::shared_ptr<XGPushBindRequest> m_pushBindRequest;
    std::shared_ptr<LocalPush> m_pushSettingRequest;
    std::shared_ptr<DeleteVAndC> m_request;
};

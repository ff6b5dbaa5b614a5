/*
 * Takes remote pushes and app links, turns them into PushModels or screen requests, and opens the
 * matching screens. Until the host has launched, models wait in m_pushModelArray for
 * dealPushOrSchemeWhenAppLaunched; afterwards links are followed at once, while foreground pushes
 * first show an alert that is paired with its model by tag. The manager also registers the device,
 * sets its tags and binds its token, with stored flags deciding which steps are still due. It has
 * to be owned by a shared_ptr, because its callbacks and delegates hold it through weak_from_this.
 */
#include "shell/PushAndSchemeManager.h"

#include "UIHelper/AlertView.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/TextUtil.h"
#include "platform/net/ServiceSettings.h"
#include "platform/services/PushService.h"
#include "platform/services/RemoteNotificationService.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/DataProtocolManager.h"
#include "shell/Model/PushModel.h"
#include "shell/Protocol/DeleteVAndC.h"
#include "shell/Protocol/LocalPush.h"
#include "shell/Protocol/XGPushBindRequest.h"
#include "shell/PushTagService.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/RoutingHost.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

using RouteType = PushAndSchemeManager::RouteType;

constexpr const char* kAppScheme = "app.orvik";
constexpr const char* kShowAppAddress = "app.orvik.show://";
constexpr const char* kFixedActivityPath = "rest/sr/8pj9Sx";
constexpr const char* kGiftRedPointKey = "GameGiftRedPointStatus";
constexpr long kLiveSourceType = 1;

// The topic tags of the device, in the order they are set, with the switch
// that records each.
struct TopicTag {
    const char* tag;
    // setTopicTags writes the outcome through record, and isTagSetSuccess reads it back through
    // isOn, so both must point at the same switch.
    bool (*isOn)();
    void (*record)(bool);
};

constexpr TopicTag kTopicTags[] = {
    { "3_", &Config::isNewsPush, &Config::setNewsPush },
    { "1_", &Config::isVideoPush, &Config::setVideoPush },
    { "2_", &Config::isEmbarrassedPicPush, &Config::setEmbarrassedPicPush },
    { "28_", &Config::isShowPush, &Config::setShowPush },
    { "9_", &Config::isLivePush, &Config::setLivePush },
    { "24_", &Config::isGameCorrelationPush, &Config::setGameCorrelationPush },
};

bool hasServiceMarker(const Value& payload)
{
    // The type is checked before the key is read, and a marker of 0 counts as absent.
    return payload.isDictionary() && payload[PushService::kServiceMarkerKey].longValue() != 0;
}

bool isWebPush(const Value& payload)
{
    // Only the presence of the key counts. A payload with an empty "URL" is still a web push and
    // skips the checks by type in both intake methods.
    return payload.isDictionary() && payload.asDictionary().contains("URL");
}

// Requests the push intake drops while their feature is switched off. The
// App Store push follows the ad switch at launch and the app-download
// switch in the foreground.
bool isSwitchedOff(int32_t type, bool appStoreSwitch)
{
    // Types not listed pass. A new type behind a feature switch needs a case here, and a check in
    // dealPushWithPushModel as well, because links do not come through this function.
    switch (type) {
    case RouteType::FunnyPictures:
    case RouteType::Gift:
    case RouteType::GameGiftList:
    case RouteType::PCGame:
        return !Config::enableQita();
    case RouteType::MobileGame:
        return !Config::enableGame();
    case RouteType::AppStore:
        return !appStoreSwitch;
    default:
        return false;
    }
}

long videoSourceType(const std::string& source)
{
    // The match is exact. A link without a source has an empty one and so gets 8.
    if (source == "/cont/strategy/video/")
        return 6;
    if (source == "/cont/popgame/video/")
        return 7;
    return 8;
}

// The leading integer of a text, as the platform reads one ("12abc" is 12,
// "abc" 0); nothing when it does not fit in 64 bits.
std::optional<int64_t> leadingInteger(std::string_view text)
{
    size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n'))
        ++start;
    size_t end = start;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    size_t digits = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    // Text without digits is 0 and not a failure, so "abc", "-" and the empty text all give 0.
    // This return also keeps from_chars from seeing an empty range.
    if (end == digits)
        return 0;
    // from_chars takes "-" but not "+".
    if (text[start] == '+')
        ++start;
    // For "+12abc" the range handed over is just "12". For 9223372036854775808, one above the
    // largest int64_t, from_chars reports an error and the result is empty.
    int64_t number = 0;
    auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, number);
    if (error != std::errc())
        return std::nullopt;
    return number;
}

// The query pairs that decode as UTF-8.
QueryItems queryItems(const std::string& query)
{
    // Pairs are checked one by one, so a bad pair costs only itself and then reads as missing.
    QueryItems items;
    for (auto& [name, value] : URLEncoding::parseQuery(query)) {
        if (TextUtil::isValidUTF8(name) && TextUtil::isValidUTF8(value))
            items.emplace_back(std::move(name), std::move(value));
        else
            Log::info("PushAndSchemeManager: skipped a query pair that is not UTF-8");
    }
    return items;
}

// The value of the first pair whose name is one of `names`.
std::optional<std::string> firstValue(const QueryItems& items, std::initializer_list<std::string_view> names)
{
    // The order of the query decides, not the order of the names: for "source=a&s=b", asking for
    // "s" and "source" gives "a".
    for (const auto& [name, value] : items) {
        if (std::find(names.begin(), names.end(), name) != names.end())
            return value;
    }
    return std::nullopt;
}

std::string textValue(const QueryItems& items, std::string_view name)
{
    return firstValue(items, { name }).value_or("");
}

// The leading integer of the pair's value (0 without one); false, with a
// log line, when it is outside [minimum, maximum].
template<typename Integer>
bool readNumber(const QueryItems& items, std::string_view name, Integer minimum, Integer& into)
{
    // A missing pair reads as the empty text and so as 0, which passes a minimum of 0. For
    // int32_t, 2147483647 is accepted and 2147483648 refused; the comparison is made in 64 bits,
    // before the cast could cut the number.
    std::optional<int64_t> number = leadingInteger(textValue(items, name));
    if (!number || *number < minimum || *number > std::numeric_limits<Integer>::max()) {
        Log::warn("PushAndSchemeManager: refused a link whose \"{}\" is out of range", name);
        return false;
    }
    into = static_cast<Integer>(*number);
    return true;
}

bool readId32(const QueryItems& items, std::string_view name, int64_t& into)
{
    // The target is 64 bits wide, so the number goes through an int32_t to get the narrower limit.
    // On a refusal the target keeps its value.
    int32_t id = 0;
    if (!readNumber<int32_t>(items, name, 0, id))
        return false;
    into = id;
    return true;
}

bool readId64(const QueryItems& items, std::string_view name, int64_t& into)
{
    return readNumber<int64_t>(items, name, 0, into);
}

std::shared_ptr<PushModel> linkModel(int32_t type)
{
    auto model = std::make_shared<PushModel>();
    model->pushType = type;
    return model;
}

// The title of the front-page entry whose address is the whole link, the
// last one when several are.
std::string entryTitleForLink(const std::string& link)
{
    std::string title;
    // Missing entry data counts as an empty list. Without an exact match of the whole link the
    // title stays empty.
    for (const Value& entry : Config::getEightEntryData().value_or(Array {})) {
        if (entry["url"].isString() && entry["url"].asString() == link && entry["name"].isString())
            title = entry["name"].asString();
    }
    return title;
}

void report(const std::string& messageTitle, const std::string& pushType)
{
    DataReporter::trackEventPushNotificationWithMessageTilet_withPushType(messageTitle, pushType);
}

} // namespace

std::shared_ptr<PushAndSchemeManager> PushAndSchemeManager::sharePushAndSchemeManager()
{
    // The shared_ptr itself is on the heap and never deleted, so the manager is not destroyed
    // while the process exits, when late callbacks might still reach it.
    static auto* shared = new std::shared_ptr<PushAndSchemeManager>(create());
    return *shared;
}

std::shared_ptr<PushAndSchemeManager> PushAndSchemeManager::create()
{
    // showAlert calls shared_from_this, which throws std::bad_weak_ptr for an object without a
    // shared owner, and weak_from_this would hand out empty pointers. Every instance therefore has
    // to start its life in a shared_ptr.
    return std::shared_ptr<PushAndSchemeManager>(new PushAndSchemeManager);
}

bool PushAndSchemeManager::isLaunched() const
{
    // A host that is gone counts as not launched, so models are queued instead of opened on
    // nothing.
    auto host = m_host.lock();
    return host && host->isLaunched();
}

UIViewController* PushAndSchemeManager::topViewController() const
{
    auto host = m_host.lock();
    return host ? host->topViewController() : nullptr;
}

bool PushAndSchemeManager::isPlayerOnTop() const
{
    // With no top screen known, nothing is held back.
    UIViewController* top = topViewController();
    if (!top)
        return false;
    const RouteScreenRegistry& registry = RouteScreenRegistry::shared();
    for (RouteScreen player : { RouteScreen::VideoPlayerViewController, RouteScreen::PhotoViewController,
             RouteScreen::LivePlayingViewController, RouteScreen::NewsVideoViewController }) {
        if (registry.isScreen(*top, player))
            return true;
    }
    return false;
}

// Push intake ---------------------------------------------------------------

std::optional<std::string> PushAndSchemeManager::getPushContentWithPushDictionary(const Value& payload)
{
    if (!payload.isDictionary() || payload.asDictionary().empty())
        return std::nullopt;
    // The alert is either plain text or a dictionary with a "body". With neither, the result is
    // empty and the intake methods fall back to an empty message.
    const Value& alert = payload["aps"]["alert"];
    if (alert.isString())
        return alert.asString();
    // The push network's longer form.
    if (alert["body"].isString())
        return alert["body"].asString();
    return std::nullopt;
}

void PushAndSchemeManager::initApplicationPush_withLaunchOptions(UIApplication& application, const Value& launchOptions)
{
    // A start that did not come from a push has no payload here, and only the registration and
    // settings steps below run.
    const Value& payload = launchOptions[UIApplicationLaunchOptionsRemoteNotificationKey];
    if (hasServiceMarker(payload))
        PushService::shared().handleLaunching(launchOptions);
    if (!payload.isNull())
        takeLaunchPayload(payload);

    const ServiceSettings& settings = ServiceSettings::shared();
    PushService::shared().startApp(settings.string("pushAccessId"), settings.string("pushAccessKey"));

    // Read once, so tags and registration decide on the same answer. Without a token both tag
    // steps are left to tokenRegistered, which performs them when the registration succeeds.
    bool hasToken = isHasDeviceToken().has_value();
    if (hasToken)
        setVersionAndChannelTags();
    if (hasToken && !NSUserDefaults::standardUserDefaults()->boolForKey(firstLaunchTagsKey))
        setTopicTags();
    bindTokenIfNeeded();
    application.setApplicationIconBadgeNumber(0);
    // A stored token alone does not end the registration: until tokenRegistered has recorded a
    // success, each launch asks again.
    if (!hasToken || !Config::isBindXGPushSuccess())
        registerForRemoteNotifications(application);

    // The archive has to be read before the request goes out. A successful reply overwrites it,
    // and applyLocalPushSettings would then compare the fresh settings with themselves and find no
    // change.
    m_pushCacheSetting = pushSettingRequest().getLocalPushSettingCache();
    pushSettingRequest().getLocalPushSetting();
}

void PushAndSchemeManager::takeLaunchPayload(const Value& payload)
{
    auto model = PushModel::createWithPushPayload(payload);
    if (!model)
        return;
    model->content = getPushContentWithPushDictionary(payload).value_or("");
    // Web pushes are sorted out first, because their "URL" key decides and not their type. They
    // follow one switch of their own.
    if (isWebPush(payload)) {
        if (!Config::enableQita()) {
            Log::info("PushAndSchemeManager: web push dropped, the switch is off");
            return;
        }
        // Before the launch has finished there is no stack to open the page on, so the model waits
        // for dealPushOrSchemeWhenAppLaunched.
        if (!isLaunched()) {
            m_pushModelArray.push_back(model);
            return;
        }
        // The report depends on the result, so an address that was refused is not counted as an
        // opened push.
        if (openActivityPage(model->url))
            report(model->content, "URL");
        return;
    }
    // A version check is not worth a launch.
    if (model->pushType == RouteType::VersionCheck || isSwitchedOff(model->pushType, Config::enableAD())) {
        Log::info("PushAndSchemeManager: launch push of type {} dropped", model->pushType);
        return;
    }
    dispatchOrQueue(model);
}

void PushAndSchemeManager::application_didReceiveRemoteNotification(UIApplication& application, const Value& payload)
{
    // The badge is cleared and the push service informed before the player check, so both happen
    // for a push that is then dropped. The feedback mark, set in takeForegroundPayload, does not.
    application.setApplicationIconBadgeNumber(0);
    if (hasServiceMarker(payload))
        PushService::shared().handleReceiveNotification(payload);
    if (isPlayerOnTop()) {
        Log::info("PushAndSchemeManager: push dropped while a player is on top");
        return;
    }
    if (payload.isNull())
        return;
    if (auto model = takeForegroundPayload(payload))
        showNewMessageAlert(model);
}

// A returned model still needs its alert. nullptr means that the push was dropped or has been
// dealt with completely here.
std::shared_ptr<PushModel> PushAndSchemeManager::takeForegroundPayload(const Value& payload)
{
    auto model = PushModel::createWithPushPayload(payload);
    if (!model)
        return nullptr;
    model->content = getPushContentWithPushDictionary(payload).value_or("");
    if (isWebPush(payload)) {
        if (Config::enableQita())
            return model;
        Log::info("PushAndSchemeManager: web push dropped, the switch is off");
        return nullptr;
    }
    if (model->pushType == RouteType::Feedback) {
        // With the feedback screen already on top, refreshing it takes the place of an alert.
        // Otherwise the new-feedback mark is set and the push goes on to the normal alert.
        UIViewController* top = topViewController();
        if (top && RouteScreenRegistry::shared().isScreen(*top, RouteScreen::FeedBackViewController)) {
            RouteScreenRegistry::shared().refreshScreen(*top, RouteScreen::FeedBackViewController);
            return nullptr;
        }
        Config::setHasNewFeedback(true);
    }
    if (isSwitchedOff(model->pushType, Config::enableAppDownLoad())) {
        Log::info("PushAndSchemeManager: push of type {} dropped, its switch is off", model->pushType);
        return nullptr;
    }
    return model;
}

void PushAndSchemeManager::showAlert(const std::string& message)
{
    // This manager is the delegate, so the answer arrives in alertView_didDismissWithButtonIndex.
    // The second button, "查看", is the one that opens something.
    auto alert = AlertView::create("消息", message, shared_from_this(), "取消", "查看");
    // Taking the tag and moving the counter on in one step gives each alert a tag of its own.
    alert->setTag(m_pushLocalTag++);
    alert->show();
    // Kept so that opening a live or video screen can put away the alerts still showing.
    m_alertArray.push_back(alert);
}

void PushAndSchemeManager::showNewMessageAlert(const std::shared_ptr<PushModel>& model)
{
    // The tag has to be copied before showAlert, which uses the counter and then raises it. With
    // the counter at N, model and alert both get N and the counter moves to N + 1; in the other
    // order the model would get N + 1 and the alert would find no partner.
    model->localTag = m_pushLocalTag;
    m_pushModelArray.push_back(model);
    showAlert(model->content);
}

void PushAndSchemeManager::dispatchOrQueue(const std::shared_ptr<PushModel>& model)
{
    // Queued models keep their order of arrival, and dealPushOrSchemeWhenAppLaunched takes them
    // from the front.
    if (isLaunched())
        dealPushWithPushModel(*model);
    else
        m_pushModelArray.push_back(model);
}

bool PushAndSchemeManager::respondsToSelector(std::string_view selector) const
{
    // A caller that asks first learns of this one method only; a further delegate method has to be
    // named here to be called.
    return selector == "alertView_didDismissWithButtonIndex";
}

void PushAndSchemeManager::alertView_didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex)
{
    // A tag below firstAlertTag belongs to no message alert, so the lists stay as they are.
    if (alert.tag() < firstAlertTag)
        return;
    auto found = std::find_if(m_pushModelArray.begin(), m_pushModelArray.end(),
        [&](const auto& model) { return model->localTag == alert.tag(); });
    // A reference of its own keeps the model alive: the dismissals below can come back into this
    // method and change the array, which would also make the iterator useless.
    std::shared_ptr<PushModel> model = found == m_pushModelArray.end() ? nullptr : *found;
    // An alert put away unread, or with nothing to open, leaves nothing
    // behind.
    if (buttonIndex != alert.firstOtherButtonIndex() || !model) {
        forgetAlert(alert, model);
        return;
    }
    bool closesEveryAlert = model->pushType == RouteType::Live || model->pushType == RouteType::Video;
    if (closesEveryAlert) {
        // The loop runs over a copy because a dismissal can call back into this method, where
        // forgetAlert erases from m_alertArray. The button index passed is meant to match no
        // opening button, so the other messages are put away unread.
        for (const auto& other : std::vector(m_alertArray))
            other->dismissWithClickedButtonIndex_animated(dismissAllButtonIndex, false);
    }
    // Only a model of type Web with an address takes the page route directly; the others are
    // chosen by type in dealPushWithPushModel.
    if (model->url.empty() || model->pushType != RouteType::Web)
        dealPushWithPushModel(*model);
    else if (openActivityPage(model->url))
        report(model->content, "URL");
    if (closesEveryAlert) {
        // Opening a live or video screen discards the other waiting messages too, not just the one
        // answered.
        m_alertArray.clear();
        m_pushModelArray.clear();
    } else {
        forgetAlert(alert, model);
    }
}

void PushAndSchemeManager::forgetAlert(const UIAlertView& alert, const std::shared_ptr<PushModel>& model)
{
    // Alerts are matched by address, not by tag. Erasing may release the last reference to the
    // alert, so callers must not touch it after this call.
    std::erase_if(m_alertArray, [&](const auto& shown) { return shown.get() == &alert; });
    if (model)
        std::erase(m_pushModelArray, model);
}

// Registration --------------------------------------------------------------

std::optional<std::string> PushAndSchemeManager::isHasDeviceToken() const
{
    auto token = NSUserDefaults::standardUserDefaults()->stringForKey(deviceTokenKey);
    // An empty stored text counts as no token, which makes the launch ask for registration again.
    if (!token || token->empty())
        return std::nullopt;
    return token;
}

void PushAndSchemeManager::didRegisterForRemoteNotificationsWithDeviceToken(const Bytes& token)
{
    PushService& service = PushService::shared();
    service.registerDevice(token);
    // The answer may come after the manager is gone; the weak pointer neither keeps it alive nor
    // lets the callback touch a destroyed object.
    std::weak_ptr<PushAndSchemeManager> weak = weak_from_this();
    service.registerDevice(token, [weak, token] {
        if (auto self = weak.lock())
            self->tokenRegistered(token);
    }, {});
    bindTokenIfNeeded();
}

void PushAndSchemeManager::tokenRegistered(const Bytes& token)
{
    // An empty token leaves an earlier stored one in place, while the steps below still run.
    if (!token.empty()) {
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->setObject_forKey(Value(Crypto::hexString(token)), deviceTokenKey);
    }
    // Together with a stored token this flag lets the next launch skip
    // registerForRemoteNotifications.
    Config::setBindXGPushSuccess(true);
    setVersionAndChannelTags();
    if (!NSUserDefaults::standardUserDefaults()->boolForKey(firstLaunchTagsKey))
        setTopicTags();
    bindTokenIfNeeded();
}

void PushAndSchemeManager::setVersionAndChannelTags()
{
    // With the tag request on record as done, the tags are added directly. Otherwise deleteVandC
    // goes first, but only for a bound device; an unbound one gets it from requestSuccessed_result
    // once the binding succeeds.
    if (Config::isPushTagRequestOK())
        DeleteVAndC::addTag();
    else if (pushBindRequest().isBinded())
        deleteTagsRequest().deleteVandC();
}

void PushAndSchemeManager::setTopicTags()
{
    std::weak_ptr<PushAndSchemeManager> weak = weak_from_this();
    for (const TopicTag& topic : kTopicTags) {
        std::string tag = topic.tag;
        auto record = topic.record;
        // The switch is recorded even when the manager is gone by then, and only the bookkeeping
        // of this run needs it alive. A failure records false, so firstLaunchTagsKey stays unset
        // and a later launch sets the tags again.
        PushTagService::shared().setTag(tag, [weak, tag, record] {
            record(true);
            if (auto self = weak.lock()) {
                self->m_confirmedTopicTags.insert(tag);
                self->isTagSetSuccess();
            }
        }, [record] { record(false); });
    }
}

// Called after each confirmed tag. With six topics the first five calls return early, and the flag
// is written only when the last one is confirmed and all switches still read on.
void PushAndSchemeManager::isTagSetSuccess()
{
    // The switches read on when never set, so only the tags confirmed in
    // this run tell that every one went through.
    for (const TopicTag& topic : kTopicTags) {
        if (!m_confirmedTopicTags.contains(topic.tag) || !topic.isOn())
            return;
    }
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool_forKey(true, firstLaunchTagsKey);
}

void PushAndSchemeManager::bindTokenIfNeeded()
{
    // Launch, device registration and token registration all end up here. The stored flag makes
    // the repeated calls harmless after the first success.
    if (!pushBindRequest().isBinded())
        pushBindRequest().xgPushBind();
}

void PushAndSchemeManager::registerForRemoteNotifications(UIApplication& application)
{
    application.registerUserNotificationSettings(UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert);
    RemoteNotificationService::shared().registerForRemoteNotifications();
}

void PushAndSchemeManager::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Replies are told apart by the identity of the request object. Those of other requests, such
    // as the tag deletion, match neither test and are ignored.
    if (&request == m_pushBindRequest.get()) {
        if (!Config::isPushTagRequestOK())
            deleteTagsRequest().deleteVandC();
        return;
    }
    // An empty reply produces a result without a dictionary, and the settings in use then stay as
    // they are.
    if (&request == m_pushSettingRequest.get() && result.value.isDictionary())
        applyLocalPushSettings(result.value.asDictionary());
}

void PushAndSchemeManager::applyLocalPushSettings(const Dictionary& fresh)
{
    // Without an archive the comparison runs against an empty dictionary, so the first settings
    // ever fetched count as changed.
    const Value cached = m_pushCacheSetting ? Value(*m_pushCacheSetting) : Value(Dictionary {});
    const Value settings(fresh);

    int32_t reviewTimes = settings["GoodFeedback"].intValue();
    const Value& reviewText = settings["GoodFeedback_text"];
    // Either change is enough here. Going from 3 to 5 resets the review setting, 3 to 0 with the
    // same text does not, and a new text does so even with a count of 0.
    if ((reviewTimes != 0 && reviewTimes != cached["GoodFeedback"].intValue()) || reviewText != cached["GoodFeedback_text"]) {
        std::optional<std::string> text;
        if (reviewText.isString())
            text = reviewText.asString();
        DataProtocolManager::shareDataProtocolManager()->resetReviewSettingWithTimes_text(reviewTimes, text);
    }

    int32_t absentDays = settings["NotLogin"].intValue();
    // Stricter than the review check: the days must be set and changed, and the text changed as
    // well. Going from 7 to 14 days with the same text schedules nothing.
    if (absentDays != cached["NotLogin"].intValue() && absentDays != 0 && settings["NotLogin_text"] != cached["NotLogin_text"]) {
        if (auto host = m_host.lock())
            host->scheduleNotification();
    }

    // An entry that is absent or not text leaves the stored one alone; the same holds for the
    // activity text.
    if (settings["GIFT"].isString())
        Config::setLocalPushForGiftText(settings["GIFT"].asString());
    if (settings["ACT_CENTER"].isString())
        Config::setLocalPushForActivityText(settings["ACT_CENTER"].asString());
}

XGPushBindRequest& PushAndSchemeManager::pushBindRequest()
{
    // Created on first use and then kept, because requestSuccessed_result recognises the request
    // by its address. The delegate is set weakly, as this manager owns the request. The next two
    // methods work the same way.
    if (!m_pushBindRequest) {
        m_pushBindRequest = std::make_shared<XGPushBindRequest>();
        m_pushBindRequest->delegate = weak_from_this();
    }
    return *m_pushBindRequest;
}

LocalPush& PushAndSchemeManager::pushSettingRequest()
{
    if (!m_pushSettingRequest) {
        m_pushSettingRequest = std::make_shared<LocalPush>();
        m_pushSettingRequest->delegate = weak_from_this();
    }
    return *m_pushSettingRequest;
}

DeleteVAndC& PushAndSchemeManager::deleteTagsRequest()
{
    if (!m_request) {
        m_request = std::make_shared<DeleteVAndC>();
        m_request->delegate = weak_from_this();
    }
    return *m_request;
}

// Routing -------------------------------------------------------------------

void PushAndSchemeManager::openScreen(const RouteScreenRequest& request)
{
    // The host may be gone or have no navigation controller yet; the request is then dropped and
    // not queued, so callers check isLaunched first where the screen must not be lost.
    auto host = m_host.lock();
    UINavigationController* navigation = host ? host->navigationControllerForRouting() : nullptr;
    if (!navigation) {
        Log::warn("PushAndSchemeManager: no navigation controller to open a screen on");
        return;
    }
    if (auto screen = RouteScreenRegistry::shared().makeScreen(request))
        navigation->pushViewController_animated(screen, true);
}

void PushAndSchemeManager::showActivityWithURL(const std::string& address)
{
    openActivityPage(address);
}

bool PushAndSchemeManager::openActivityPage(const std::string& address)
{
    // The single check for pages from pushes and links; the address can come from outside, so a
    // new way of opening a page should come through here.
    if (!PushModel::isWebAddress(address)) {
        Log::warn("PushAndSchemeManager: refused to open a page that is not a web address");
        return false;
    }
    openScreen({ .screen = RouteScreen::ActivityViewController, .address = address });
    // True says that the address was accepted, not that a screen was pushed: openScreen gives no
    // result.
    return true;
}

void PushAndSchemeManager::dealPushWithPushModel(const PushModel& model)
{
    // Reports only models marked isPush, so the same type can be opened from a link without
    // counting as a push. Cases that call report directly count either way.
    auto reportPush = [&](const char* pushType) {
        if (model.isPush)
            report(model.content, pushType);
    };
    switch (model.pushType) {
    case RouteType::Web:
        if (openActivityPage(model.url))
            report(model.content, "URL");
        return;
    case RouteType::Video:
        openScreen({ .screen = RouteScreen::VideoPlayerViewController, .contentId = model.detailId, .sourceType = videoSourceType(model.source) });
        reportPush("视频通知");
        return;
    case RouteType::FunnyPictures:
        // The switch is read again although the intake has checked it: links do not pass the
        // intake, and it may have changed while the model waited.
        if (!Config::enableQita())
            return;
        openScreen({ .screen = RouteScreen::PhotosDetailViewController, .contentId = model.detailId, .title = model.detailTitle, .navTitle = "内涵囧图" });
        reportPush("囧图通知");
        return;
    case RouteType::News:
        // The article is marked as read by its id, whether or not a screen can then be pushed.
        DatabaseManager::sharedDatabaseManager()->setNewsReadedWithNewsId(model.detailId);
        openScreen({ .screen = RouteScreen::NewsDetialViewController, .contentId = model.detailId, .source = model.source });
        reportPush("新闻通知");
        return;
    case RouteType::Live:
        openScreen({ .screen = RouteScreen::LivePlayingViewController, .contentId = model.detailId, .sourceType = kLiveSourceType });
        reportPush("直播通知");
        return;
    case RouteType::Strategy:
        openScreen({ .screen = RouteScreen::StrategyHomeViewController, .contentId = model.detailId, .title = model.detailTitle });
        reportPush("攻略通知");
        return;
    case RouteType::Gift:
        if (!Config::enableQita())
            return;
        openScreen({ .screen = RouteScreen::GiftDetailViewController, .contentId = model.detailId, .title = model.detailTitle });
        reportPush("礼包");
        return;
    case RouteType::Feedback:
        openScreen({ .screen = RouteScreen::FeedBackViewController });
        reportPush("意见反馈");
        return;
    case RouteType::Show:
    case RouteType::Passport:
    case RouteType::Purchase:
        openShowApp();
        return;
    case RouteType::GameGiftList:
        if (Config::enableQita())
            openScreen({ .screen = RouteScreen::PopGameGiftListViewController, .contentId = model.detailId });
        return;
    case RouteType::VersionCheck:
        DataProtocolManager::shareDataProtocolManager()->updateVersionByType(DataProtocolManager::manualCheck);
        report(model.content, "应用更新通知");
        return;
    case RouteType::MobileGame:
        if (Config::enableGame())
            openScreen({ .screen = RouteScreen::QGGameDetailViewController, .contentId = model.detailId });
        reportPush("游戏相关通知");
        return;
    case RouteType::PCGame:
        if (Config::enableQita())
            openScreen({ .screen = RouteScreen::PCGameDetailsViewController, .contentId = model.detailId });
        reportPush("游戏相关通知");
        return;
    case RouteType::AppStore:
        // The sheet answers an empty address itself.
        if (!model.url.empty() && !PushModel::isWebAddress(model.url)) {
            Log::warn("PushAndSchemeManager: refused an App Store address that is not a web address");
            return;
        }
        RouteScreenRegistry::shared().showAppInApp(model.url);
        report(model.content, "应用下载通知");
        return;
    }
    // Each case above returns, so only a type without a case gets here. The type is a plain number
    // from a payload and need not be a known one.
    Log::info("PushAndSchemeManager: route type {} opens nothing", model.pushType);
}

void PushAndSchemeManager::openShowApp()
{
    URL address(TextUtil::trimWhitespaceAndNewlines(kShowAppAddress));
    UIApplication& application = UIApplication::sharedApplication();
    // When no app answers to the address, nothing is opened and nothing reported.
    if (!application.canOpenURL(address)) {
        Log::info("PushAndSchemeManager: the show app cannot be opened");
        return;
    }
    application.openURL(address);
    report("打开秀场", "秀场相关通知");
}

void PushAndSchemeManager::dealOpenUrlWithUrl(const URL& url)
{
    // Schemes are compared in lower case because they are case-insensitive by the URL standard.
    // The hosts below are compared exactly, so "h5" is not taken for "H5".
    if (!url.isValid() || TextUtil::toLowerASCII(url.scheme()) != kAppScheme) {
        Log::info("PushAndSchemeManager: ignored a link that is not of the app's scheme");
        return;
    }
    std::optional<std::string> host = URLEncoding::decodeUTF8(url.host());
    if (!host) {
        Log::warn("PushAndSchemeManager: refused a link whose host is not UTF-8");
        return;
    }
    // "gl" and longer hosts that begin with it, such as "gl2", share the path handling with the
    // three named ones.
    if (*host == "webshare" || *host == "topic" || *host == "activity" || *host == "gl" || (host->size() > 2 && host->starts_with("gl"))) {
        parseSchemePathWithUrl_host(url, *host);
        return;
    }
    if (*host == "H5") {
        openWebPage(RouteScreen::ActivityViewController, url);
        return;
    }
    if (*host == "JiaoYi") {
        openWebPage(RouteScreen::JYViewController, url);
        return;
    }
    Log::info("PushAndSchemeManager: ignored a link of host {}", *host);
}

void PushAndSchemeManager::openWebPage(RouteScreen screen, const URL& link)
{
    std::string path = link.path();
    std::string address;
    // The address is carried in the path, right after the host, so its leading slash has to go. A
    // path of another form leaves the address empty, and the screen is opened all the same.
    if (path.starts_with("/http://")) {
        address = TextUtil::replaceOccurrences(path, "/http://", "http://");
        if (!PushModel::isWebAddress(address)) {
            Log::warn("PushAndSchemeManager: a web-page link without a usable address opens an empty page");
            address.clear();
        }
    }
    // The title is looked up with the link as received, since the front-page entries store whole
    // links and not the address inside them.
    openLinkedScreen(link, { .screen = screen, .title = entryTitleForLink(link.absoluteString()), .address = address });
}

void PushAndSchemeManager::openLinkedScreen(const URL& link, const RouteScreenRequest& request)
{
    if (isLaunched()) {
        openScreen(request);
        return;
    }
    // Pushed now, the screen would be lost when the launch replaces the
    // navigation stack: the link is followed again once launched.
    auto model = std::make_shared<PushModel>();
    // The link is kept instead of the request, so after the launch dealOpenUrlWithUrl reads its
    // path and the switches anew.
    model->appLink = link.absoluteString();
    m_pushModelArray.push_back(model);
}

void PushAndSchemeManager::parseSchemePathWithUrl_host(const URL& url, const std::string&)
{
    std::string path = url.path();
    if (!TextUtil::isValidUTF8(path)) {
        Log::warn("PushAndSchemeManager: refused a link whose path is not UTF-8");
        return;
    }
    // Entry paths open a list or page and need no query, so they are tried first. What remains is
    // turned into a model, and a null model ends the matter without a screen.
    if (openEntryPath(url, path))
        return;
    if (auto model = modelForQueryPath(path, url.query().value_or("")))
        dispatchOrQueue(model);
}

// True means that the path was recognised, whether its screen was opened now or queued. False
// hands it on to modelForQueryPath.
bool PushAndSchemeManager::openEntryPath(const URL& link, const std::string& path)
{
    static const std::pair<const char*, RouteScreen> plainEntries[] = {
        { "/newsentry", RouteScreen::NewsListViewController },
        { "/videoentry", RouteScreen::LiveAndHotViewController },
        { "/rankentry", RouteScreen::GTopViewController },
        { "/gametestentry", RouteScreen::ServerTestViewController },
        { "/jiongentry", RouteScreen::PhotosViewController },
    };
    for (const auto& [entryPath, screen] : plainEntries) {
        // The whole path has to be equal: "/newsentry/" or "/NewsEntry" is no match.
        if (path == entryPath) {
            openLinkedScreen(link, { .screen = screen });
            return true;
        }
    }
    if (path == "/giftentry") {
        auto defaults = NSUserDefaults::standardUserDefaults();
        // Following the link counts as having seen the gifts, so the red point goes off even when
        // the screen itself has to wait for the launch.
        defaults->setBool_forKey(false, kGiftRedPointKey);
        openLinkedScreen(link, { .screen = RouteScreen::GiftListViewController });
        return true;
    }
    if (path == "/gamelibraryentry") {
        // The same screen as "/rankentry", opened with index 1.
        openLinkedScreen(link, { .screen = RouteScreen::GTopViewController, .index = 1 });
        return true;
    }
    // While local ads are hidden this entry is not refused but falls through to the fixed page
    // that "/H5Page" opens.
    bool activityList = path == "/activityentry" && !Config::isLocalAdHidden();
    if (activityList) {
        openLinkedScreen(link, { .screen = RouteScreen::ActivityListViewController });
        return true;
    }
    if (path == "/activityentry" || path == "/H5Page") {
        std::string address = ServiceSettings::shared().serviceAddress("contentApi") + kFixedActivityPath;
        openLinkedScreen(link, { .screen = RouteScreen::ActivityViewController, .address = address });
        return true;
    }
    return false;
}

// Returns nullptr for a path that is unknown or switched off, or for a number that is refused; the
// caller then neither opens nor queues anything.
std::shared_ptr<PushModel> PushAndSchemeManager::modelForQueryPath(const std::string& path, const std::string& query)
{
    if (path == "/passport")
        return linkModel(RouteType::Passport);
    if (path == "/purchase")
        return linkModel(RouteType::Purchase);
    // The others read the query and need one.
    if (query.empty())
        return nullptr;
    QueryItems items = queryItems(query);
    std::shared_ptr<PushModel> model;
    if (path == "/news" || path == "/video") {
        model = linkModel(path == "/news" ? RouteType::News : RouteType::Video);
        if (!readId32(items, "id", model->detailId))
            return nullptr;
        // Both spellings are accepted, and the first in the query wins. For a video the source
        // later selects the source type in videoSourceType.
        model->source = firstValue(items, { "s", "source" }).value_or("");
        if (model->pushType == RouteType::Video)
            model->detailTitle = "视频";
        return model;
    }
    if (path == "/strategy") {
        model = linkModel(RouteType::Strategy);
        model->detailTitle = textValue(items, "name");
        // A refused id discards the whole model, title included, so no screen opens with a wrong
        // id.
        return readId32(items, "id", model->detailId) ? model : nullptr;
    }
    // With the switch off the condition fails, and the path runs down to the log line at the end
    // like an unknown one. The other switched paths do the same.
    if (path == "/gift" && Config::enableQita()) {
        model = linkModel(RouteType::Gift);
        model->detailTitle = textValue(items, "name");
        // Unlike an id, the gift type may be negative; it only has to fit in 32 bits, and a
        // missing one is 0.
        return readId32(items, "id", model->detailId) && readNumber<int32_t>(items, "gtype", std::numeric_limits<int32_t>::min(), model->giftType) ? model : nullptr;
    }
    if (path == "/game")
        return modelForGameLink(items);
    if (path == "/giftlist" && Config::enableQita()) {
        model = linkModel(RouteType::GameGiftList);
        return readId32(items, "gamecode", model->detailId) ? model : nullptr;
    }
    if (path == "/liveshow" || path == "/gamelive") {
        bool show = path == "/liveshow";
        model = linkModel(show ? RouteType::Show : RouteType::Live);
        // Room ids use the full 64-bit range, and each path has its own name for them: "roomid"
        // for shows, "liveroomid" for live games.
        return readId64(items, show ? "roomid" : "liveroomid", model->detailId) ? model : nullptr;
    }
    if (path == "/jpic" && Config::enableQita()) {
        model = linkModel(RouteType::FunnyPictures);
        model->detailTitle = textValue(items, "name");
        return readId32(items, "id", model->detailId) ? model : nullptr;
    }
    if (path == "/activity" && Config::enableQita()) {
        model = linkModel(RouteType::Web);
        // Stored unchecked; openActivityPage tests the address when the model is dealt with, now
        // or after the launch.
        model->url = textValue(items, "url");
        return model;
    }
    Log::info("PushAndSchemeManager: link path {} opens nothing", path);
    return nullptr;
}

std::shared_ptr<PushModel> PushAndSchemeManager::modelForGameLink(const QueryItems& items)
{
    int64_t gameCode = 0;
    int32_t gameType = 0;
    if (!readId32(items, "gamecode", gameCode) || !readNumber<int32_t>(items, "gametype", std::numeric_limits<int32_t>::min(), gameType))
        return nullptr;
    std::shared_ptr<PushModel> model;
    // For "gamecode=42&gametype=2" with its switch on, the result is a PCGame model with detailId
    // 42. A missing type reads as 0 and opens nothing, as does a known type whose switch is off.
    if (gameType == 1 && Config::enableGame())
        model = linkModel(RouteType::MobileGame);
    else if (gameType == 2 && Config::enableQita())
        model = linkModel(RouteType::PCGame);
    if (!model) {
        Log::info("PushAndSchemeManager: game link of type {} opens nothing", gameType);
        return nullptr;
    }
    model->detailId = gameCode;
    return model;
}

void PushAndSchemeManager::dealPushOrSchemeWhenAppLaunched()
{
    if (m_pushModelArray.empty())
        return;
    // One call deals with the front model only. The copy of the pointer keeps the model alive
    // after it leaves the queue.
    std::shared_ptr<PushModel> model = m_pushModelArray.front();
    if (!model->appLink.empty()) {
        // Removed before the link is followed. Should the host still not be launched,
        // openLinkedScreen queues a new model for the same link, and that one stays.
        std::erase(m_pushModelArray, model);
        dealOpenUrlWithUrl(URL(model->appLink));
        return;
    }
    if (!model->url.empty())
        openActivityPage(model->url);
    else if (model->pushType == RouteType::AppStore)
        // Without an address there is nothing to open: the alert only
        // announces the message.
        showAlert(model->content);
    else
        dealPushWithPushModel(*model);
    // Removed by identity, not by position, because the steps above may have changed the queue. An
    // alert shown for an App Store message finds no model afterwards, so its buttons only close
    // it.
    std::erase(m_pushModelArray, model);
}

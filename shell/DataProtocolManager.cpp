/*
 * Decides when to ask for a rating, when to offer an update and whether the start-up ad may show.
 * Application notifications drive it: launch starts a version check, activation repeats a forced
 * prompt, and the arrival of the configuration counts a launch. Check results come back through
 * the request delegate methods, which fill curVersion and versionNew, and handleVersion chooses
 * the prompt from them. Rating and update alerts share one dismissal handler, told apart by
 * updateAlert. Counters, dates and the last version record live in the user defaults, so they
 * outlast the run.
 */
#include "shell/DataProtocolManager.h"

#include "UIHelper/AlertView.h"
#include "foundation/Category/NSDate+Extension.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/URL.h"
#include "platform/net/ServiceSettings.h"
#include "platform/services/SKStoreProductViewController.h"
#include "platform/ui/UIApplication.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"
#include "shell/AppPropertyApplier.h"
#include "shell/Config.h"
#include "shell/Model/Version.h"
#include "shell/Model/VersionList.h"
#include "shell/Protocol/UpdateVersion.h"

namespace {

constexpr const char* kLaunchCountKey = "kReViewForLanuchKey-dasdfas";
constexpr const char* kReviewTimesKey = "kReviewTimesWithSettingKey+asdfd";
constexpr const char* kReviewTextKey = "kReviewTextWithSettingKey+sfasd";
constexpr const char* kLastVersionKey = "kLastUpdateVersionObjectKey-adfasf";
constexpr const char* kLastUpdateTimeKey = "kLastUpdateTimeStampKey-dfalfda";
constexpr const char* kAlertAdDayKey = "alertADViewsShow";
// Used while no threshold, or a threshold of 0, is stored.
constexpr long kDefaultReviewTimes = 5;
constexpr double kSecondsPerDay = 86400;

std::shared_ptr<NSUserDefaults> defaults()
{
    return NSUserDefaults::standardUserDefaults();
}

void storeSetting(const char* key, Value value)
{
    auto userDefaults = defaults();
    userDefaults->setObject_forKey(std::move(value), key);
}

// 0 stands for no record and matches none of the remind modes, so callers need no null test of
// their own.
int32_t remindOf(const std::shared_ptr<Version>& version)
{
    return version ? version->remind : 0;
}

} // namespace

std::shared_ptr<DataProtocolManager> DataProtocolManager::shareDataProtocolManager()
{
    // The pointer itself is on the heap and never freed, so the shared manager is not destroyed
    // during process exit.
    static auto* shared = new std::shared_ptr<DataProtocolManager>(create());
    return *shared;
}

std::shared_ptr<DataProtocolManager> DataProtocolManager::create()
{
    std::shared_ptr<DataProtocolManager> manager(new DataProtocolManager);
    // Observing waits until a shared_ptr owns the manager, because weak_from_this gives an empty
    // pointer inside the constructor and the handlers would then never run.
    manager->observeApplication();
    return manager;
}

DataProtocolManager::~DataProtocolManager()
{
    // Drops a rating prompt still waiting for its delay, whose block holds a plain this.
    RunLoop::main().cancelPreviousPerformRequests(this);
    if (updateTimer)
        updateTimer->invalidate();
}

void DataProtocolManager::observeApplication()
{
    // The handlers hold the manager weakly, so that being registered does not keep it alive.
    std::weak_ptr<DataProtocolManager> weakSelf = weak_from_this();
    auto observe = [&](const char* name, void (DataProtocolManager::*handler)()) {
        m_observers.push_back(NSNotificationCenter::defaultCenter().addObserver(name, nullptr, [weakSelf, handler](const NSNotification&) {
            if (auto self = weakSelf.lock())
                ((*self).*handler)();
        }));
    };
    observe(UIApplicationDidFinishLaunchingNotification, &DataProtocolManager::didFinishLanuch);
    observe(UIApplicationDidBecomeActiveNotification, &DataProtocolManager::didReActive);
    observe(UIApplicationWillTerminateNotification, &DataProtocolManager::willTerminate);
    observe(AppPropertyApplier::refreshAfterConfigRequestNotification, &DataProtocolManager::refreshAfterConfigRequest);
}

void DataProtocolManager::didFinishLanuch()
{
    updateVersionByType(automaticCheck);
}

void DataProtocolManager::didReActive()
{
    // A forced update comes back on each activation until the user has updated; handleVersion
    // ignores the call while an alert is still up.
    if (versionNew && remindOf(curVersion) == Version::remindForced)
        handleVersion();
}

void DataProtocolManager::willTerminate()
{
}

// --- Rating prompt ---

void DataProtocolManager::refreshAfterConfigRequest()
{
    if (!Config::isAppScoreHidden() || !isAppLanuch)
        return;
    // Cleared only after the test above has passed, so a configuration that fails it leaves a
    // later one in the same run free to count the launch.
    isAppLanuch = false;
    storeSetting(kLaunchCountKey, defaults()->integerForKey(kLaunchCountKey) + 1);
    RunLoop::main().performAfterDelay(std::weak_ptr<void>(weak_from_this()), reviewDelay, [this] { handleReView(); });
}

void DataProtocolManager::handleReView()
{
    // integerForKey gives 0 for a missing key. With the default of 5, a count of 4 returns here
    // and a count of 5 shows the prompt.
    long threshold = defaults()->integerForKey(kReviewTimesKey);
    if (threshold == 0)
        threshold = kDefaultReviewTimes;
    if (defaults()->integerForKey(kLaunchCountKey) < threshold)
        return;
    std::string message = defaults()->stringForKey(kReviewTextKey).value_or("给个五星评价呗～");
    // This alert is not kept in updateAlert, which is how the dismissal handler recognises it as
    // the rating prompt.
    AlertView::create("", message, shared_from_this(), "残忍的拒绝", "马上去评论")->show();
    // Starting again from -1, the next counted launch stores 0 and the sixth stores 5, which meets
    // the default threshold.
    storeSetting(kLaunchCountKey, -1);
}

// A missing text leaves the stored message in place, and times of 0 brings back the default
// threshold when handleReView reads it.
void DataProtocolManager::resetReviewSettingWithTimes_text(int32_t times, const std::optional<std::string>& text)
{
    auto userDefaults = defaults();
    userDefaults->setInteger_forKey(-1, kLaunchCountKey);
    userDefaults->setInteger_forKey(times, kReviewTimesKey);
    if (text)
        userDefaults->setObject_forKey(*text, kReviewTextKey);
}

void DataProtocolManager::openReviewPage()
{
    UIApplication::sharedApplication().openURL(URL(ServiceSettings::shared().string("appStoreReviewAddress")));
}

// --- Version check ---

UpdateVersion& DataProtocolManager::versionRequest()
{
    if (!updateRequest) {
        updateRequest = std::make_shared<UpdateVersion>();
        updateRequest->delegate = weak_from_this();
    }
    return *updateRequest;
}

// The flag is raised before sending and lowered at the end of both result callbacks. A manual
// check made while an automatic one runs is dropped, and the running check keeps its type.
void DataProtocolManager::updateVersionByType(int32_t type)
{
    if (isUpdateRequesting)
        return;
    isUpdateRequesting = true;
    updateType = type;
    UpdateVersion& request = versionRequest();
    if (type == automaticCheck)
        request.isSilenceRequest = true;
    request.updateVersion();
}

// Sorts the records into one newer version and one current version; a later record of the same
// kind replaces the earlier one. The remind mode comes from the current record, so a new version
// without it prompts only on a manual check.
void DataProtocolManager::requestSuccessed_result(RequestHelper&, const RequestResult& result)
{
    versionNew = nullptr;
    curVersion = nullptr;
    bool hasStatusZero = false;
    if (auto versions = result.modelAs<VersionList>()) {
        for (const auto& element : *versions) {
            auto version = std::dynamic_pointer_cast<Version>(element);
            if (!version)
                continue;
            hasStatusZero = hasStatusZero || version->status == 0;
            (version->isNewVersion() ? versionNew : curVersion) = version;
        }
    }
    // Kept for requestFailed_errorCode, which rebuilds the current version from it when the server
    // cannot be reached.
    if (curVersion)
        storeSetting(kLastVersionKey, Value(curVersion->dictionary()));
    if (versionNew)
        handleVersion();
    // A prompt already on screen answers a manual check by itself.
    if (!hasStatusZero && updateType == manualCheck && !updateAlert)
        showLatestVersionAlert();
    isUpdateRequesting = false;
}

// Falls back on the last stored record. In the cycle mode this keeps the timer going, so a later
// tick can try the check again.
void DataProtocolManager::requestFailed_errorCode(RequestHelper&, int32_t)
{
    auto stored = defaults()->dictionaryForKey(kLastVersionKey);
    curVersion = stored ? ModelBase::createWithDictionary<Version>(Value(*stored)) : nullptr;
    if (remindOf(curVersion) == Version::remindEveryCycle)
        scheduleUpdateTimer();
    isUpdateRequesting = false;
}

// The old timer is stopped first in every case, so there is at most one, and a repeated call
// starts the interval afresh.
void DataProtocolManager::scheduleUpdateTimer()
{
    if (updateTimer) {
        updateTimer->invalidate();
        updateTimer = nullptr;
    }
    if (remindOf(curVersion) != Version::remindEveryCycle)
        return;
    std::weak_ptr<DataProtocolManager> weakSelf = weak_from_this();
    updateTimer = Timer::scheduledTimer(updateCheckInterval, true, [weakSelf](Timer&) {
        if (auto self = weakSelf.lock())
            self->checkUpdateVersion();
    });
}

// Compares whole seconds since 1970: a remindCycle of 2 asks for 172800 seconds since the last
// dismissed alert. With no stored time the subtraction starts from 0, so any ordinary cycle counts
// as passed.
bool DataProtocolManager::remindCycleHasPassed() const
{
    double lastPrompt = static_cast<double>(defaults()->integerForKey(kLastUpdateTimeKey));
    double cycle = curVersion ? curVersion->remindCycle * kSecondsPerDay : 0;
    return Date::now().timeIntervalSince1970() - lastPrompt >= cycle;
}

void DataProtocolManager::handleVersion()
{
    // One update alert at a time; this also stops activation from stacking a second forced prompt.
    if (updateAlert)
        return;
    scheduleUpdateTimer();
    int32_t remind = remindOf(curVersion);
    bool isNew = versionNew && versionNew->isNewVersion();
    if (isNew && remind == Version::remindForced) {
        showUpdatePrompt(true);
        return;
    }
    if (isNew && remind == Version::remindEveryCheck) {
        showUpdatePrompt(false);
        return;
    }
    // Only automatic checks wait for the cycle. A manual check in this mode falls through to the
    // last branch and is answered at once.
    if (updateType == automaticCheck && isNew && remind == Version::remindEveryCycle) {
        if (remindCycleHasPassed())
            showUpdatePrompt(false);
        return;
    }
    if (updateType == manualCheck) {
        if (isNew)
            showUpdatePrompt(false);
        else
            showLatestVersionAlert();
    }
}

// Called by the timer each minute, but asks the server only once the cycle has run out.
void DataProtocolManager::checkUpdateVersion()
{
    if (curVersion && remindCycleHasPassed())
        updateVersionByType(automaticCheck);
}

// Needs versionNew, which handleVersion tests before each call. A forced prompt has no cancel
// title, leaving the upgrade button alone.
void DataProtocolManager::showUpdatePrompt(bool forced)
{
    auto alert = AlertView::create("更新提示", versionNew->remark, shared_from_this(), forced ? std::nullopt : std::optional<std::string>("取消"), "升级");
    alert->setViewType(AlertView::Update);
    showUpdateAlert(std::move(alert));
}

void DataProtocolManager::showLatestVersionAlert()
{
    showUpdateAlert(AlertView::create("更新提示", "您当前使用的是最新版本！", shared_from_this(), "确定", std::nullopt));
}

void DataProtocolManager::showUpdateAlert(std::shared_ptr<AlertView> alert)
{
    // Stored before showing, so that the dismissal can be matched to it.
    updateAlert = std::move(alert);
    updateAlert->show();
}

// Of the alert delegate's methods only the dismissal is announced, the one implemented here.
bool DataProtocolManager::respondsToSelector(std::string_view selector) const
{
    return selector == "alertView_didDismissWithButtonIndex";
}

void DataProtocolManager::alertView_didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex)
{
    if (updateAlert && &alert == updateAlert.get()) {
        if (buttonIndex != alert.cancelButtonIndex() && versionNew && versionNew->isNewVersion())
            UIApplication::sharedApplication().openURL(URL(versionNew->url));
        // Any dismissal restarts the remind cycle, whichever button was used, and so does closing
        // the latest-version notice.
        storeSetting(kLastUpdateTimeKey, static_cast<int64_t>(Date::now().timeIntervalSince1970()));
        alert.setDelegate(nullptr);
        // Released last, since this may drop the final owner and alert is not touched afterwards.
        updateAlert = nullptr;
        return;
    }
    if (buttonIndex == alert.cancelButtonIndex())
        return;
    openStoreSheet();
}

void DataProtocolManager::openStoreSheet()
{
    auto app = AppDelegate::getAppDelegate();
    if (!app || !app->navigationConroller()) {
        openReviewPage();
        return;
    }
    auto sheet = std::make_shared<SKStoreProductViewController>();
    sheet->setDelegate(weak_from_this());
    // Stored before loading so the completion can tell whether its sheet is still the current one;
    // a second call replaces it and the first completion then does nothing.
    m_storeSheet = sheet;
    std::weak_ptr<DataProtocolManager> weakSelf = weak_from_this();
    std::weak_ptr<SKStoreProductViewController> weakSheet = sheet;
    Dictionary parameters;
    parameters.set(SKStoreProductParameterITunesItemIdentifier, Value(ServiceSettings::shared().string("appStoreId")));
    sheet->loadProductWithParameters_completionBlock(parameters, [weakSelf, weakSheet](bool loaded, const std::optional<NSError>&) {
        auto self = weakSelf.lock();
        auto sheet = weakSheet.lock();
        if (!self || !sheet || self->m_storeSheet != sheet)
            return;
        // Looked up again because the navigation may have changed while the product loaded.
        auto app = AppDelegate::getAppDelegate();
        if (!loaded || !app || !app->navigationConroller()) {
            self->m_storeSheet = nullptr;
            self->openReviewPage();
            return;
        }
        app->navigationConroller()->presentViewController_animated_completion(sheet, true, nullptr);
    });
}

void DataProtocolManager::productViewControllerDidFinish(SKStoreProductViewController& sheet)
{
    std::weak_ptr<DataProtocolManager> weakSelf = weak_from_this();
    // Used only as an address to compare, never followed. The sheet stays owned until the
    // animation ends, and a newer sheet stored meanwhile is left alone.
    UIViewController* shown = &sheet;
    sheet.dismissViewControllerAnimated_completion(true, [weakSelf, shown] {
        auto self = weakSelf.lock();
        if (self && self->m_storeSheet.get() == shown)
            self->m_storeSheet = nullptr;
    });
}

// --- Alert-ad gate ---

bool DataProtocolManager::isEnableDisplayAlertAD()
{
    Date today = Date::now();
    // The day is written without padding, so 4 July is stored as "7-4".
    std::string monthAndDay = std::to_string(month(today)) + "-" + std::to_string(day(today));
    if (defaults()->stringForKey(kAlertAdDayKey) == monthAndDay)
        return false;
    storeSetting(kAlertAdDayKey, monthAndDay);
    return true;
}

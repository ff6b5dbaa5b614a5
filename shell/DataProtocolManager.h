#pragma once

#include "foundation/Protocol/RequestDelegate.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/services/SKStoreProductViewControllerDelegate.h"
#include "platform/ui/UIAlertView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AlertView;
class Timer;
class UpdateVersion;
class Version;

// Three pieces of start-up policy, one instance per process:
// - the rating prompt, offered after a number of launches in which the app
//   properties arrived, while the server allows it;
// - the version check, which prompts for an update as the remind mode of
//   the installed version's record says (8 every check, 9 once per cycle of
//   days, 10 forced until the user updates);
// - the once-a-day gate of the start-up alert ad.
// Main thread.
class DataProtocolManager : public UIAlertViewDelegate,
                            public SKStoreProductViewControllerDelegate,
                            public RequestDelegate,
                            public std::enable_shared_from_this<DataProtocolManager> {
public:
    static constexpr int32_t automaticCheck = 0;
    static constexpr int32_t manualCheck = 1;
    static constexpr double reviewDelay = 5.0;
    static constexpr double updateCheckInterval = 60.0;

    static std::shared_ptr<DataProtocolManager> shareDataProtocolManager();
    // A manager observing the application's launch, activation and
    // termination and "refreshAfterConfigRequest".
    static std::shared_ptr<DataProtocolManager> create();
    ~DataProtocolManager() override;

    void didFinishLanuch();
    void didReActive();
    void willTerminate();

    // Counts one launch toward the rating prompt, once per run.
    void refreshAfterConfigRequest();
    void handleReView();
    // The counter starts again and `times` launches show the prompt; a
    // text, when given, becomes its message.
    void resetReviewSettingWithTimes_text(int32_t times, const std::optional<std::string>& text);

    // Nothing while a check runs. Automatic checks make the request silent
    // for good.
    void updateVersionByType(int32_t type);
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void handleVersion();
    void checkUpdateVersion();

    bool respondsToSelector(std::string_view selector) const override;
    void alertView_didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

    // The store sheet of the rating prompt: dismissed, animated.
    void productViewControllerDidFinish(SKStoreProductViewController& sheet) override;
    // The store sheet on screen, null when none.
    const std::shared_ptr<SKStoreProductViewController>& storeSheet() const { return m_storeSheet; }

    // True once per calendar day (month and day): asking uses up the day.
    bool isEnableDisplayAlertAD();

    int32_t updateType = automaticCheck;
    bool isAppLanuch = true;
    bool isUpdateRequesting = false;
    std::shared_ptr<AlertView> updateAlert;
    std::shared_ptr<Version> versionNew;
    std::shared_ptr<Version> curVersion;
    std::shared_ptr<Timer> updateTimer;
    std::shared_ptr<UpdateVersion> updateRequest;

private:
    DataProtocolManager() = default;

    void observeApplication();
    UpdateVersion& versionRequest();
    // Starts the 60-second check timer for remind mode 9, stops it for any
    // other mode.
    void scheduleUpdateTimer();
    bool remindCycleHasPassed() const;
    void showUpdatePrompt(bool forced);
    void showLatestVersionAlert();
    void showUpdateAlert(std::shared_ptr<AlertView> alert);
    // The app's product in the store sheet over the navigation; the
    // store's review page, opened outside, when there is no screen to
    // present it on or the product cannot be loaded.
    void openStoreSheet();
    void openReviewPage();

    std::vector<NotificationObserver> m_observers;
    std::shared_ptr<SKStoreProductViewController> m_storeSheet;
};

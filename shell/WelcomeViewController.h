#pragma once

#include "foundation/imageloader/KVWebImageManagerDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

class HyAd;
class UIButton;
class UIImageView;

// The splash: the first thing the user sees, laid over the window at
// launch. It shows the local ad picture, or the server's start-up ad when
// an earlier run left both its reply and its picture (at this screen's
// pixel size) in the caches, with a countdown; a tap on the server ad
// follows it. Then it hands over (AppDelegate showAppView, and the alert ad
// unless the ad was tapped), fades out and is released. An ad whose picture
// is missing is downloaded for a later launch instead.
class WelcomeViewController : public BaseUIViewController, public KVWebImageManagerDelegate {
public:
    static constexpr const char* lastShownAdvertisementKey = "LastShownAdvertisementKey-asfga";
    static constexpr const char* startupAdPosition = "home_full_AD_0009";
    static constexpr const char* reportPosition = "开机广告/全屏";
    static constexpr long localAdSeconds = 3;
    static constexpr long longestAdSeconds = 9;
    static constexpr double countdownDelay = 1.0;
    static constexpr double fadeOutDuration = 0.5;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void hiddenAdElement(bool hidden);
    void getAllAdvertisementAndSort();
    std::shared_ptr<HyAd> getEffectiveAdByTurns();
    // Whether the image cache holds the address's picture at the screen's
    // pixel size.
    bool isImageFileExistsAtPath(const std::string& address) const;
    void durationTimer();
    void buttonPressed();
    void closeWithAnimation();

    bool haveToShowAdImage() const { return m_haveToShowAdImage; }
    long adShowTime() const { return m_adShowTime; }
    bool isAdvertisementTapped() const { return m_isAdvertisementTapped; }
    const std::vector<std::shared_ptr<HyAd>>& advertisementArray() const { return m_advertisementArray; }
    const std::shared_ptr<HyAd>& effectiveAdvertisement() const { return m_effectiveAdvertisement; }

    const std::shared_ptr<UIImageView>& bgImageView() const { return m_bgImageView; }
    const std::shared_ptr<UIImageView>& adImageView() const { return m_adImageView; }
    const std::shared_ptr<UIImageView>& durationImageView() const { return m_durationImageView; }
    const std::shared_ptr<UIImageView>& durationImageBackView() const { return m_durationImageBackView; }
    const std::shared_ptr<UIImageView>& tapImageView() const { return m_tapImageView; }
    const std::shared_ptr<UIButton>& tapButton() const { return m_tapButton; }

private:
    // The interface file's views: the ad picture under the background, the
    // countdown at the top right and the tap hint at the bottom.
    void buildViews();
    void chooseServerAd();
    void scheduleTick();
    void cancelTick();
    void reportTap();

    bool m_haveToShowAdImage { false };
    long m_adShowTime { 0 };
    std::vector<std::shared_ptr<HyAd>> m_advertisementArray;
    bool m_isAdvertisementTapped { false };
    bool m_closing { false };
    std::shared_ptr<UIImageView> m_bgImageView;
    std::shared_ptr<UIImageView> m_adImageView;
    std::shared_ptr<UIImageView> m_durationImageView;
    std::shared_ptr<UIImageView> m_durationImageBackView;
    std::shared_ptr<UIImageView> m_tapImageView;
    std::shared_ptr<UIButton> m_tapButton;
    std::shared_ptr<HyAd> m_effectiveAdvertisement;
};

#pragma once

#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class HyAd;
class UIButton;
class UIImageView;

// The start-up alert ad: the ad's picture in a rounded box over a dimmed
// screen. It stays hidden until the ad's picture is in the box. A tap on
// the box reports the tap, fades the view out and then hands the ad to
// `completeBlock` (which follows it); the close control fades it out
// without following or reporting.
class AdvertisementAlertView : public UIView {
public:
    static constexpr const char* kReportPosition = "开机广告/消息弹框";
    static constexpr CGFloat kBoxWidth = 270;
    static constexpr CGFloat kBoxHeight = 360;
    static constexpr double kBounceDuration = 0.2;
    static constexpr double kFadeDuration = 0.3;

    explicit AdvertisementAlertView(const CGRect& frame = CGRectZero);
    // The view as its layout file makes it, for the frame (the key
    // window's), with its look applied.
    static std::shared_ptr<AdvertisementAlertView> loadFromXibWithFrame(const CGRect& frame);

    void awakeFromNib();
    void loadAdvertiseData(const std::shared_ptr<HyAd>& ad);
    void showWithBounceAnimation();
    void showAdvertisement();
    void closeAdvertiseView();
    void dismissWithCompletionBlock();
    void layoutSubviews() override;

    const std::shared_ptr<HyAd>& advertisement() const { return m_advertisement; }
    bool isRedirect() const { return m_isRedirect; }
    const std::shared_ptr<UIView>& advertisementView() const { return m_advertisementView; }
    const std::shared_ptr<UIImageView>& advertisementImageView() const { return m_advertisementImageView; }
    const std::shared_ptr<UIButton>& closeButton() const { return m_closeButton; }
    void setCompleteBlock(std::function<void(const std::shared_ptr<HyAd>&)> block) { m_completeBlock = std::move(block); }

private:
    void adPictureDidLoad();

    std::shared_ptr<HyAd> m_advertisement;
    bool m_isRedirect = false;
    std::shared_ptr<UIView> m_advertisementView;
    std::shared_ptr<UIImageView> m_advertisementImageView;
    std::shared_ptr<UIButton> m_closeButton;
    std::function<void(const std::shared_ptr<HyAd>&)> m_completeBlock;
};

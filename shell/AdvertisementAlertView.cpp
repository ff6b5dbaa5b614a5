/*
 * Builds the start-up ad view in code, fetches the ad's picture and runs the entrance, tap and
 * close paths. The view starts hidden, and here only the picture's arrival unhides it. A tap and
 * the close control both end in dismissWithCompletionBlock and differ by m_isRedirect, which is
 * set just before the call and read for the reports at once and for the completion block after the
 * fade. Closures kept by the parts or the picture request hold the view weakly, while those of the
 * fade hold it strongly until it has left the screen.
 */
#include "shell/AdvertisementAlertView.h"

#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/CABasicAnimation.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIViewAnimator.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/HyAd.h"

namespace {

constexpr CGFloat kCloseSize = 30;

} // namespace

AdvertisementAlertView::AdvertisementAlertView(const CGRect& frame)
    : UIView(frame)
{
}

std::shared_ptr<AdvertisementAlertView> AdvertisementAlertView::loadFromXibWithFrame(const CGRect& frame)
{
    // The parts are made here and not in the constructor, so a view constructed directly has null
    // parts, which awakeFromNib and layoutSubviews would use without a check.
    auto view = std::make_shared<AdvertisementAlertView>(frame);
    view->m_advertisementView = std::make_shared<UIView>(CGRectMake(0, 0, kBoxWidth, kBoxHeight));
    view->m_advertisementImageView = std::make_shared<UIImageView>(view->m_advertisementView->bounds());
    view->m_advertisementView->addSubview(view->m_advertisementImageView);
    view->addSubview(view->m_advertisementView);
    view->m_closeButton = UIButton::buttonWithType(UIButtonType::Custom);
    view->m_closeButton->setImage_forState(UIImage::imageNamed("advertisement_close"), UIControlStateNormal);
    view->m_closeButton->setTitle_forState("×", UIControlStateNormal);
    // The button belongs to the view and keeps this closure, so a strong pointer in it would form
    // a cycle and the view would not be freed.
    std::weak_ptr<AdvertisementAlertView> weakView = view;
    view->m_closeButton->addTarget_action_forControlEvents(view.get(), [weakView](UIControl&) {
        if (auto self = weakView.lock())
            self->closeAdvertiseView();
    }, UIControlEventTouchUpInside);
    // The button goes on the outer view because it sticks out of the box by half its size, and the
    // box clips its children.
    view->addSubview(view->m_closeButton);
    view->awakeFromNib();
    view->layoutIfNeeded();
    return view;
}

void AdvertisementAlertView::awakeFromNib()
{
    setBackgroundColor(UIColor(0, 0, 0, 0.6));
    m_advertisementView->setCornerRadius(5);
    m_advertisementView->setClipsToBounds(true);
    m_advertisementView->setUserInteractionEnabled(true);
    std::weak_ptr<UIView> weakSelf = sharedView();
    m_advertisementView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weakSelf](UIGestureRecognizer&) {
        if (auto self = std::static_pointer_cast<AdvertisementAlertView>(weakSelf.lock()))
            self->showAdvertisement();
    }));
    setNeedsLayout();
    setHidden(true);
}

void AdvertisementAlertView::layoutSubviews()
{
    UIView::layoutSubviews();
    CGRect area = bounds();
    // Centring moves the box but keeps its size, so its frame is read afterwards. In a 375 by 667
    // view the box spans x 52.5 to 322.5 from y 153.5, which puts the button at (307.5, 138.5),
    // centred on the box's top right corner.
    m_advertisementView->setCenter(CGPointMake(CGRectGetMidX(area), CGRectGetMidY(area)));
    CGRect box = m_advertisementView->frame();
    m_closeButton->setFrame(CGRectMake(CGRectGetMaxX(box) - kCloseSize / 2, box.origin.y - kCloseSize / 2, kCloseSize, kCloseSize));
}

void AdvertisementAlertView::loadAdvertiseData(const std::shared_ptr<HyAd>& ad)
{
    m_advertisement = ad;
    // A null ad, or one without custom data, gives an empty address, and the picture request is
    // still made with it.
    std::string address = ad && ad->custom ? ad->custom->ad_url : std::string();
    std::weak_ptr<UIView> weakSelf = sharedView();
    // Shown only once the ad's own picture (not the placeholder) is in the
    // box; a memory hit calls back before this returns.
    setImageWithURL_placeholderImage_success_failure(*m_advertisementImageView, address, UIImage::imageNamed("placeholder_alview_image"),
        [weakSelf](const std::shared_ptr<UIImage>&, bool) {
            if (auto self = std::static_pointer_cast<AdvertisementAlertView>(weakSelf.lock()))
                self->adPictureDidLoad();
        },
        nullptr);
}

void AdvertisementAlertView::adPictureDidLoad()
{
    setHidden(false);
}

void AdvertisementAlertView::showWithBounceAnimation()
{
    // Each call with an ad loaded reports it as seen (false means not tapped); without one only
    // the animations run. The hidden flag is left alone.
    if (m_advertisement) {
        m_advertisement->show();
        std::string title = m_advertisement->custom ? m_advertisement->custom->ad_title : std::string();
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, m_advertisement->originalityId, title, kReportPosition);
    }
    auto bounce = CAKeyframeAnimation::animationWithKeyPath("transform.scale");
    // Four values make three equal steps over 0.2 seconds, about 0.067 each: 1.2, 1.1, 0.9, then
    // 1.0. Ending on the resting scale avoids a jump when the animation is removed.
    bounce->values = { CGFloat(1.2), CGFloat(1.1), CGFloat(0.9), CGFloat(1.0) };
    bounce->duration = kBounceDuration;
    bounce->timingFunction = CAMediaTimingFunction::Linear;
    m_advertisementView->addAnimation_forKey(bounce, "bounce");
    auto appear = CABasicAnimation::animationWithKeyPath("opacity");
    appear->fromValue = CGFloat(0);
    appear->toValue = CGFloat(1);
    appear->duration = kBounceDuration;
    addAnimation_forKey(appear, "appear");
}

void AdvertisementAlertView::showAdvertisement()
{
    m_isRedirect = true;
    dismissWithCompletionBlock();
}

void AdvertisementAlertView::closeAdvertiseView()
{
    m_isRedirect = false;
    dismissWithCompletionBlock();
}

void AdvertisementAlertView::dismissWithCompletionBlock()
{
    if (m_isRedirect && m_advertisement) {
        const HyAd& ad = *m_advertisement;
        std::string title = ad.custom ? ad.custom->ad_title : std::string();
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, ad.originalityId, title, kReportPosition);
        // An ad without a game id sends no download report. Type 2 is the one value reported as
        // not being a game.
        if (!ad.gameId.empty())
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad.gameId, ad.gameName, ad.type != 2, kReportPosition);
    }
    // The strong pointer keeps the view alive through removeFromSuperview, which may drop the last
    // other owner, so that the members read after it are still valid. After a tap with no ad
    // loaded the block is still called, with a null ad.
    auto self = std::static_pointer_cast<AdvertisementAlertView>(sharedView());
    UIView::animateWithDuration_delay_options_animations_completion(kFadeDuration, 0, UIViewAnimationOptionCurveEaseIn,
        [self] { self->setAlpha(0); },
        [self](bool) {
            self->removeFromSuperview();
            if (self->m_isRedirect && self->m_completeBlock)
                self->m_completeBlock(self->m_advertisement);
        });
}

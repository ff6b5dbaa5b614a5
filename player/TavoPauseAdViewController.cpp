/*
 * Shows the pause ad through a second player that draws into a view kept off screen until there is
 * something to see. create() links the controller to itself weakly and opens the address; the
 * player's events then hop to the main loop, where the first end of buffering builds the box. Taps
 * on the box go out as events to the delegate, which is the one to close it. uninit() cuts the
 * delegate and shuts the player down.
 */
#include "player/TavoPauseAdViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "player/PlayerEvents.h"
#include "player/iOSPlayer_FFmpegSoftware.h"

#include <algorithm>
#include <cmath>

namespace {

// The box's limit and the close button, in pixels of a 1136 x 640 screen.
constexpr double boxWidth = 580;
constexpr double boxHeight = 390;
constexpr double closeSide = 50;
constexpr double closeInset = 8;

constexpr unsigned flexibleSize = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
constexpr unsigned allMargins = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleTopMargin
    | UIViewAutoresizingFlexibleBottomMargin;

}

std::shared_ptr<TavoPauseAdViewController> TavoPauseAdViewController::create(const URL& url, const std::shared_ptr<UIView>& carrierView, std::weak_ptr<NotifyDelegate> delegate)
{
    auto controller = std::make_shared<TavoPauseAdViewController>(carrierView, std::move(delegate));
    // Must be set before setUp starts the ad player: its events are posted through this weak
    // pointer, and an empty one would drop them.
    controller->m_weakSelf = controller;
    controller->setUp(url);
    return controller;
}

TavoPauseAdViewController::TavoPauseAdViewController(const std::shared_ptr<UIView>& carrierView, std::weak_ptr<NotifyDelegate> delegate)
    : m_delegate(std::move(delegate))
    , m_carrierView(carrierView)
{
}

TavoPauseAdViewController::~TavoPauseAdViewController()
{
    uninit();
}

void TavoPauseAdViewController::setUp(const URL& url)
{
    view()->setBackgroundColor(UIColor::clearColor());
    view()->setAutoresizingMask(flexibleSize | allMargins);
    view()->setFrame(CGRectZero);
    std::shared_ptr<UIView> carrier = m_carrierView.lock();
    // Without a player, start() and pause() only change the flag and no box is ever built.
    if (!url.isValid() || !carrier) {
        m_failed = true;
        return;
    }
    m_playerView = std::make_shared<UIView>(carrier->bounds());
    m_playerView->setBackgroundColor(UIColor::clearColor());
    auto player = std::make_shared<iOSPlayer_FFmpegSoftware>();
    // The ad player gets a bare pointer to this object, so the destructor runs uninit() to shut
    // the player down first.
    player->setupPlayerWithCarrierView_withDelegate(m_playerView, this);
    m_mediaplayer = player;
    m_mediaplayer->setDataSource_andIsLive(url, false);
    m_mediaplayer->prepareAsync();
}

void TavoPauseAdViewController::start()
{
    if (m_mediaplayer)
        m_mediaplayer->start();
    m_paused = false;
}

void TavoPauseAdViewController::pause()
{
    if (m_mediaplayer)
        m_mediaplayer->pause();
    // Remembered for a pause that comes before the ad player is prepared: MEDIA_PREPARED then does
    // not start it.
    m_paused = true;
}

void TavoPauseAdViewController::uninit()
{
    // Cut first, so that nothing during the shutdown reaches the delegate. A second call, such as
    // the destructor's after an explicit one, finds nothing left to do.
    m_delegate.reset();
    if (m_mediaplayer) {
        m_mediaplayer->unSetupPlayer();
        m_mediaplayer.reset();
    }
    if (!m_isSubviewAdded)
        m_playerView.reset();
}

void TavoPauseAdViewController::post(int event)
{
    if (std::shared_ptr<NotifyDelegate> delegate = m_delegate.lock())
        delegate->postEvent_arg1_arg2(event, 0, 0);
}

void TavoPauseAdViewController::postEvent_arg1_arg2(int event, int arg1, int)
{
    RunLoop::main().post([weakSelf = m_weakSelf, event, arg1] {
        if (auto self = weakSelf.lock())
            self->handleAdPlayerEvent(event, arg1);
    });
}

// Errors are not reported: the box is then never built.
void TavoPauseAdViewController::handleAdPlayerEvent(int event, int arg1)
{
    // Events already queued on the main loop when uninit() ran arrive here without a player and
    // are dropped.
    if (!m_mediaplayer)
        return;
    if (event == MEDIA_ERROR) {
        m_failed = true;
        return;
    }
    if (event == MEDIA_PREPARED && !m_paused) {
        m_mediaplayer->start();
        return;
    }
    // Only the first end of buffering builds the box. Without a delegate nobody could answer the
    // close button, so the box is not built either.
    if (event == MEDIA_BUFFERING && arg1 == BUFFERING_END && !m_isSubviewAdded && !m_delegate.expired()) {
        doWithAddViews();
        post(PAUSE_AD_SHOWN);
    }
}

void TavoPauseAdViewController::doWithAddViews()
{
    std::weak_ptr<TavoPauseAdViewController> weakSelf = m_weakSelf;
    // The handlers live in buttons under this controller's own view, so a strong pointer in them
    // would keep the controller alive through itself.
    auto poster = [weakSelf](int event) {
        return [weakSelf, event](UIControl&) {
            if (auto self = weakSelf.lock())
                self->post(event);
        };
    };
    // Has to come first: the root view still has the zero frame from setUp, and the views below
    // take their frames from its bounds.
    placeBox();
    const std::shared_ptr<UIView>& root = view();
    m_playerView->setFrame(root->bounds());
    m_playerView->setContentMode(UIViewContentMode::ScaleAspectFit);
    m_playerView->setAutoresizingMask(flexibleSize);
    root->addSubview(m_playerView);
    auto adArea = std::make_shared<UIButton>(root->bounds());
    adArea->setAutoresizingMask(flexibleSize);
    adArea->addTarget_action_forControlEvents(this, poster(PAUSE_AD_CLICKED), UIControlEventTouchUpInside);
    root->addSubview(adArea);

    std::shared_ptr<UIView> carrier = m_carrierView.lock();
    double s = UIScreen::mainScreen().scale();
    CGSize carrierSize = carrier ? carrier->bounds().size : CGSize {};
    // With the carrier gone this is 0, and the close button simply loses its inset.
    double c = std::min(carrierSize.width * s / 1136, carrierSize.height * s / 640);
    m_closeBtn = UIButton::buttonWithType(UIButtonType::Custom);
    // The inset follows the carrier's size, the button's side only the screen scale. On a 568 x
    // 320 point carrier at scale 2, c is 1: in a box 290 points wide the inset is 4, the side 25
    // and the left edge 290 - 4 - 25 = 261.
    m_closeBtn->setFrame(CGRectMake(root->bounds().size.width - closeInset * c / s - closeSide / s, closeInset * c / s, closeSide / s, closeSide / s));
    m_closeBtn->setImage_forState(UIImage::imageNamed("tavo_close"), UIControlStateNormal);
    m_closeBtn->addTarget_action_forControlEvents(this, poster(PAUSE_AD_CLOSED), UIControlEventTouchUpInside);
    m_closeBtn->setAutoresizingMask(allMargins);
    // Added last, so it lies above the tap area and a tap on it closes the ad instead of counting
    // as a click.
    root->addSubview(m_closeBtn);
    m_isSubviewAdded = true;
}

void TavoPauseAdViewController::viewDidLayoutSubviews()
{
    if (m_isSubviewAdded)
        placeBox();
}

// The picture as large as it fits in a 580 x 390 box of the 1136 x 640
// reference screen, scaled to this carrier.
void TavoPauseAdViewController::placeBox()
{
    std::shared_ptr<UIView> carrier = m_carrierView.lock();
    if (!carrier || !m_mediaplayer)
        return;
    double s = UIScreen::mainScreen().scale();
    CGSize carrierSize = carrier->bounds().size;
    // The smaller ratio keeps the box within both sides. A 1024 x 768 carrier at scale 1 gives
    // min(0.901, 1.2) = 0.901 and so a limit of 522 x 351 pixels.
    double c = std::min(carrierSize.width * s / 1136, carrierSize.height * s / 640);
    double limitWidth = std::floor(boxWidth * c);
    double limitHeight = std::floor(boxHeight * c);
    double pictureWidth = m_mediaplayer->getVideoWidth();
    double pictureHeight = m_mediaplayer->getVideoHeight();
    // The player may not know the picture's size yet; this also keeps the divisions below away
    // from zero.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return;
    // One factor for both sides keeps the picture's proportions. A 1160 x 390 picture in a 580 x
    // 390 limit gets k = min(0.5, 1) = 0.5, which at scale 2 makes a box of 290 x 97.5 points.
    double k = std::min(limitWidth / pictureWidth, limitHeight / pictureHeight);
    CGRect box = CGRectMake(0, 0, pictureWidth * k / s, pictureHeight * k / s);
    // Setting the frame can bring on another layout pass, which calls this again; leaving when
    // nothing changed ends that round.
    if (view()->bounds().size == box.size && view()->center() == CGPointMake(CGRectGetMidX(carrier->bounds()), CGRectGetMidY(carrier->bounds())))
        return;
    view()->setFrame(box);
    view()->setCenter(CGPointMake(CGRectGetMidX(carrier->bounds()), CGRectGetMidY(carrier->bounds())));
}

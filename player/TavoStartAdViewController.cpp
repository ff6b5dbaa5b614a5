/*
 * Plays an ad over the carrier view with a player of its own and reports its course to the
 * delegate as START_AD events. Engine events hop to the main run loop; the first end of buffering
 * puts up the views and starts a one-second countdown, which completes the ad. A second timer,
 * running from set-up, fails an ad that takes too long. An error in a video restarts the same
 * player at the second already reached. The receiver may take the controller down in answer to an
 * event, hence the isTakenDown() checks after some posts.
 */
#include "player/TavoStartAdViewController.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"
#include "player/PlayerEvents.h"
#include "player/iOSPlayer_FFmpegSoftware.h"

#include <algorithm>

namespace {

// The pictures' sizes in pixels; the detail button's width is Dw.
constexpr double countdownWidth = 102;
// Divided by the screen scale these become points: 56 pixels are 28 points at scale 2. Unlike the
// gaps from scaledPoints(), they do not shrink with the carrier.
constexpr double controlHeight = 56;
constexpr double zoomSide = 56;
constexpr double detailWidth = 173;
constexpr double backWidth = 90;
constexpr double backTouchWidth = 130;
constexpr double backTouchHeight = 90;

constexpr unsigned startAdAllMargins = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleTopMargin
    | UIViewAutoresizingFlexibleBottomMargin;
constexpr unsigned startAdFlexibleSize = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;

double screenScale()
{
    return UIScreen::mainScreen().scale();
}

std::string countdownText(int seconds)
{
    return std::to_string(seconds) + "秒";
}

}

// Set-up is a second step because its observer and timers capture m_weakSelf, which cannot exist
// inside the constructor. An invalid URL or a vanished carrier still yields a controller;
// START_AD_FAILED is then posted before this returns.
std::shared_ptr<TavoStartAdViewController> TavoStartAdViewController::create(const URL& url, const std::shared_ptr<UIView>& carrierView, int duration, bool isVideo,
    bool zoomButtonVisibility, std::weak_ptr<NotifyDelegate> delegate)
{
    auto controller = std::make_shared<TavoStartAdViewController>(carrierView, duration, isVideo, zoomButtonVisibility, std::move(delegate));
    controller->m_weakSelf = controller;
    controller->setUp(url);
    return controller;
}

TavoStartAdViewController::TavoStartAdViewController(const std::shared_ptr<UIView>& carrierView, int duration, bool isVideo, bool zoomButtonVisibility,
    std::weak_ptr<NotifyDelegate> delegate)
    : m_delegate(std::move(delegate))
    , m_duration(duration)
    , m_isVideo(isVideo)
    , m_zoomButtonVisibility(zoomButtonVisibility)
    , m_carrierView(carrierView)
{
}

TavoStartAdViewController::~TavoStartAdViewController()
{
    uninit();
}

void TavoStartAdViewController::setUp(const URL& url)
{
    view()->setBackgroundColor(UIColor::clearColor());
    view()->setAutoresizingMask(startAdFlexibleSize | startAdAllMargins);
    std::weak_ptr<TavoStartAdViewController> weakSelf = m_weakSelf;
    m_orientationObserver = NSNotificationCenter::defaultCenter().addObserver(UIApplicationDidChangeStatusBarOrientationNotification, nullptr,
        [weakSelf](const NSNotification&) {
            if (auto self = weakSelf.lock())
                self->orientationChanged();
        });
    std::shared_ptr<UIView> carrier = m_carrierView.lock();
    if (!url.isValid() || !carrier) {
        post(START_AD_FAILED);
        return;
    }
    // The player view is handed to the engine here but joins the view tree only in
    // doWithAddViews(), so the ad's picture stays off the screen while it loads.
    view()->setFrame(carrier->bounds());
    m_url = url;
    m_playerView = std::make_shared<UIView>(view()->bounds());
    m_playerView->setBackgroundColor(UIColor::blackColor());
    auto player = std::make_shared<iOSPlayer_FFmpegSoftware>();
    // The engine gets a plain pointer to this controller, so uninit() has to detach the player
    // before the controller goes away.
    player->setupPlayerWithCarrierView_withDelegate(m_playerView, this);
    m_mediaplayer = player;
    m_mediaplayer->setDataSource_andIsLive(m_url, false);
    m_mediaplayer->prepareAsync();
    // Loading time counts towards the deadline. Restarts do not come through here, so they share
    // the same allowance.
    startDeadline();
}

void TavoStartAdViewController::startDeadline()
{
    m_deadlineTimer = Timer::scheduledTimer(1, true, [weakSelf = m_weakSelf](Timer&) {
        if (auto self = weakSelf.lock())
            self->deadlineTick();
    });
}

// Both timers go together, so whichever ending comes first, completion or failure, keeps the other
// timer from posting a second one.
void TavoStartAdViewController::stopTimers()
{
    for (std::shared_ptr<Timer>* timer : { &m_timer, &m_deadlineTimer }) {
        if (*timer)
            (*timer)->invalidate();
        timer->reset();
    }
}

void TavoStartAdViewController::start()
{
    if (m_mediaplayer) {
        m_mediaplayer->start();
        m_isPlaying = true;
    }
    m_paused = false;
}

// m_paused is set even without a player and is read again once the ad is prepared, so a pause
// during loading holds. It also halts the deadline, while m_isPlaying halts the countdown.
void TavoStartAdViewController::pause()
{
    if (m_mediaplayer) {
        m_mediaplayer->pause();
        m_isPlaying = false;
    }
    m_paused = true;
}

// Asks the engine; m_isPlaying is the controller's own flag and gates the countdown.
bool TavoStartAdViewController::isPlaying()
{
    return m_mediaplayer && m_mediaplayer->isPlaying();
}

void TavoStartAdViewController::uninit()
{
    // Dropped first, so that nothing set off by the teardown below reaches the owner.
    m_delegate.reset();
    setBackButtonShown(false);
    stopTimers();
    if (m_mediaplayer) {
        m_mediaplayer->unSetupPlayer();
        m_mediaplayer.reset();
    }
    m_url = URL();
    m_zoomBtn.reset();
    // Once in the view tree, the player view stays there along with the other ad views.
    if (!m_isSubviewAdded)
        m_playerView.reset();
    m_orientationObserver.remove();
}

void TavoStartAdViewController::post(int event)
{
    if (std::shared_ptr<NotifyDelegate> delegate = m_delegate.lock())
        delegate->postEvent_arg1_arg2(event, 0, 0);
}

// The ad player's events come on the engine's threads.
void TavoStartAdViewController::postEvent_arg1_arg2(int event, int arg1, int)
{
    // The weak capture lets an event still queued when the controller dies fall away instead of
    // touching a dead object.
    RunLoop::main().post([weakSelf = m_weakSelf, event, arg1] {
        if (auto self = weakSelf.lock())
            self->handleAdPlayerEvent(event, arg1);
    });
}

void TavoStartAdViewController::handleAdPlayerEvent(int event, int arg1)
{
    // Events queued before uninit() may still arrive after it.
    if (!m_mediaplayer)
        return;
    switch (event) {
    case MEDIA_PREPARED:
        adPlayerPrepared();
        break;
    case MEDIA_BUFFERING:
        if (arg1 == BUFFERING_END) {
            m_isBuffering = false;
            post(START_AD_BUFFERING_END);
            // Views and countdown are built once; the end of a later stall merely lets the
            // countdown go on.
            if (m_isSubviewAdded || isTakenDown())
                return;
            m_isPlaying = true;
            // The views come before the event, so the receiver finds the ad already laid out.
            doWithAddViews();
            post(START_AD_START_TO_PLAY);
            return;
        }
        // Any value other than BUFFERING_END holds the countdown, but only BUFFERING_START is
        // passed on.
        m_isBuffering = true;
        if (arg1 == BUFFERING_START)
            post(START_AD_BUFFERING_START);
        break;
    case MEDIA_ERROR:
        adPlayerFailed();
        break;
    default:
        // The countdown alone ends the ad, not the end of its file.
        break;
    }
}

void TavoStartAdViewController::adPlayerPrepared()
{
    if (!m_paused)
        m_mediaplayer->start();
    if (m_isVideo) {
        if (m_isRetrying) {
            m_isRetrying = false;
            // With a duration of 15 and 6 seconds left, the new run seeks to 9000 ms. Returning
            // here keeps the remaining time from being set back to the full length.
            m_mediaplayer->seekTo(static_cast<int64_t>(m_duration - m_RemainingTime) * 1000);
            return;
        }
        // A file shorter than the ad's time counts down from its own length.
        m_duration = std::min(m_duration, static_cast<int>(m_mediaplayer->getDuration() / 1000));
    }
    m_RemainingTime = m_duration;
}

// A video with time left plays again from where it stopped, a few times at
// most; a picture, a video at its end or one that keeps failing ends the ad,
// so that the content behind it plays.
void TavoStartAdViewController::adPlayerFailed()
{
    if (m_isVideo && m_RemainingTime != 0 && m_rebuildCount < kMostRebuilds) {
        // Freezes the countdown until the restarted player reports the end of buffering, so the
        // time left is kept for the seek.
        m_isBuffering = true;
        post(START_AD_BUFFERING_START);
        if (isTakenDown())
            return;
        ++m_rebuildCount;
        restartPlayer();
        // Setting this after the restart is early enough, as the prepared event is handled through
        // the main run loop.
        m_isRetrying = true;
        return;
    }
    endAsFailed();
}

void TavoStartAdViewController::endAsFailed()
{
    stopTimers();
    post(START_AD_FAILED);
    m_isPlaying = false;
}

void TavoStartAdViewController::restartPlayer()
{
    if (isTakenDown() || !m_mediaplayer)
        return;
    // The same player and view are reused, so the ad's controls on screen need no rebuilding.
    m_mediaplayer->reset();
    m_mediaplayer->setDataSource_andIsLive(m_url, false);
    m_mediaplayer->prepareAsync();
}

// The countdown holds while the ad buffers.
void TavoStartAdViewController::timerFunc()
{
    if (m_isPlaying && !m_isBuffering)
        --m_RemainingTime;
    // Checked even while the countdown is held. From 3, the label shows 3, 2, 1 and the third tick
    // completes the ad.
    if (m_RemainingTime <= 0) {
        stopTimers();
        post(START_AD_PLAYBACK_COMPLETE);
        return;
    }
    if (m_timeView)
        m_timeView->setText(countdownText(m_RemainingTime));
}

// An ad that buffers for good, or never gets to play, still ends a little
// after its time, unless the user paused it.
void TavoStartAdViewController::deadlineTick()
{
    // The pause test comes first, so paused seconds are not counted. At a duration of 15, tick 15
    // plus the grace still passes and the next one fails the ad.
    if (m_paused || ++m_secondsSinceAsked <= m_duration + kDeadlineGraceSeconds)
        return;
    endAsFailed();
}

// Ratio of the carrier, in pixels, to an 1136 by 640 layout, taking the tighter side. A carrier of
// 568 by 320 points at scale 2 gives 1, one of 284 by 160 gives 0.5, and a vanished one gives 0.
double TavoStartAdViewController::referenceScale() const
{
    std::shared_ptr<UIView> carrier = m_carrierView.lock();
    CGSize size = carrier ? carrier->bounds().size : CGSize {};
    return std::min(size.width * screenScale() / 1136, size.height * screenScale() / 640);
}

// 10 reference pixels at scale 2 are 5 points on a full-size carrier and 2.5 on one half as large.
double TavoStartAdViewController::scaledPoints(double referencePixels) const
{
    return referencePixels * referenceScale() / screenScale();
}

// Adding order is stacking order: the video lies lowest, the full-size click area above it, and
// the controls last so that they get their own taps. Needs m_RemainingTime, set when the ad was
// prepared.
void TavoStartAdViewController::doWithAddViews()
{
    const std::shared_ptr<UIView>& root = view();
    double s = screenScale();
    double c = referenceScale();
    double width = root->bounds().size.width;
    double height = root->bounds().size.height;
    std::weak_ptr<TavoStartAdViewController> weakSelf = m_weakSelf;
    auto poster = [weakSelf](int event) {
        return [weakSelf, event](UIControl&) {
            if (auto self = weakSelf.lock())
                self->post(event);
        };
    };

    m_playerView->setFrame(root->bounds());
    m_playerView->setContentMode(UIViewContentMode::ScaleAspectFit);
    m_playerView->setAutoresizingMask(startAdFlexibleSize);
    root->addSubview(m_playerView);
    auto adArea = std::make_shared<UIButton>(root->bounds());
    adArea->setAutoresizingMask(startAdFlexibleSize);
    adArea->addTarget_action_forControlEvents(this, poster(START_AD_CLICKED), UIControlEventTouchUpInside);
    root->addSubview(adArea);

    // Below the status bar, which is thinner on a small carrier.
    CGRect statusBar = UIApplication::sharedApplication().statusBarFrame();
    // The shorter side is the bar's thickness, even if its frame is reported turned, say 20 by
    // 568.
    double top = std::min(statusBar.size.width, statusBar.size.height) * (c < 1 ? c : 1);

    m_timeView = std::make_shared<UITextField>(CGRectMake(width - scaledPoints(10) - countdownWidth / s, scaledPoints(2) + top, countdownWidth / s, controlHeight / s));
    m_timeView->setEnabled(false);
    m_timeView->setBackground(UIImage::imageNamed("tavo_countdown_bg"));
    m_timeView->setFont(UIFont::systemFontOfSize(28 / s));
    m_timeView->setTextColor(UIColor::whiteColor());
    m_timeView->setTextAlignment(NSTextAlignment::Center);
    m_timeView->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    m_timeView->setText(countdownText(m_RemainingTime));
    m_timeView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleBottomMargin);
    root->addSubview(m_timeView);

    // On a carrier 320 points high at scale 2 with a top of 20: 320 - 5 - 28 - 10 = 277.
    double bottomRowY = height - scaledPoints(10) - controlHeight / s - top / 2;
    m_zoomBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_zoomBtn->setFrame(CGRectMake(width - scaledPoints(10) - zoomSide / s, bottomRowY, zoomSide / s, zoomSide / s));
    m_zoomBtn->addTarget_action_forControlEvents(this, poster(START_AD_ZOOM_CLICKED), UIControlEventTouchUpInside);
    m_zoomBtn->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
    updateZoomPicture();
    if (m_zoomButtonVisibility)
        root->addSubview(m_zoomBtn);

    // Without the zoom button the detail button takes its place at the right edge: on 568 points
    // at scale 2, x is 436.5 with it and 476.5 without.
    double detailX = m_zoomButtonVisibility ? width - scaledPoints(10) - zoomSide / s - scaledPoints(24) - detailWidth / s : width - scaledPoints(10) - detailWidth / s;
    m_detailBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_detailBtn->setFrame(CGRectMake(detailX, bottomRowY, detailWidth / s, controlHeight / s));
    m_detailBtn->setImage_forState(UIImage::imageNamed("tavo_detail"), UIControlStateNormal);
    m_detailBtn->addTarget_action_forControlEvents(this, poster(START_AD_CLICKED), UIControlEventTouchUpInside);
    m_detailBtn->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
    root->addSubview(m_detailBtn);

    // Has to follow the time label, whose position the back button copies.
    if (isFullScreenPlay())
        setBackButtonShown(true);

    m_timer = Timer::scheduledTimer(1, true, [weakSelf](Timer&) {
        if (auto self = weakSelf.lock())
            self->timerFunc();
    });
    m_isSubviewAdded = true;
}

// On a phone, full screen is a landscape status bar.
bool TavoStartAdViewController::isFullScreenPlay() const
{
    return UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
}

void TavoStartAdViewController::updateZoomPicture()
{
    if (m_zoomBtn && m_zoomButtonVisibility)
        m_zoomBtn->setImage_forState(UIImage::imageNamed(isFullScreenPlay() ? "tavo_zoom_out" : "tavo_zoom_in"), UIControlStateNormal);
}

void TavoStartAdViewController::setBackButtonShown(bool shown)
{
    if (!shown) {
        if (m_backBtn)
            m_backBtn->removeFromSuperview();
        if (m_backClearBtn)
            m_backClearBtn->removeFromSuperview();
        m_backBtn.reset();
        m_backClearBtn.reset();
        return;
    }
    // Showing twice changes nothing. Before the time label exists a request is dropped;
    // doWithAddViews() asks again once it does.
    if (m_backBtn || !m_timeView || m_timeView->frame().origin.y <= 0)
        return;
    double s = screenScale();
    std::weak_ptr<TavoStartAdViewController> weakSelf = m_weakSelf;
    auto back = [weakSelf](UIControl&) {
        if (auto self = weakSelf.lock())
            self->post(START_AD_BACK_CLICKED);
    };
    const unsigned topLeft = UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleBottomMargin;
    m_backBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_backBtn->setFrame(CGRectMake(5, m_timeView->frame().origin.y, backWidth / s, controlHeight / s));
    m_backBtn->setImage_forState(UIImage::imageNamed("tavo_back"), UIControlStateNormal);
    m_backBtn->addTarget_action_forControlEvents(this, back, UIControlEventTouchUpInside);
    m_backBtn->setAutoresizingMask(topLeft);
    // A larger clear area under the picture takes a thumb's tap.
    m_backClearBtn = UIButton::buttonWithType(UIButtonType::Custom);
    m_backClearBtn->setFrame(CGRectMake(0, 0, backTouchWidth / s, backTouchHeight / s));
    m_backClearBtn->setCenter(m_backBtn->center());
    m_backClearBtn->addTarget_action_forControlEvents(this, back, UIControlEventTouchUpInside);
    m_backClearBtn->setAutoresizingMask(topLeft);
    // Added before the picture, so it lies beneath; at scale 2 it spreads 65 by 45 points around a
    // 45 by 28 button, and both post the same event.
    view()->addSubview(m_backClearBtn);
    view()->addSubview(m_backBtn);
}

// May run while the ad still loads; both calls then do nothing, and doWithAddViews() reads the
// orientation afresh.
void TavoStartAdViewController::orientationChanged()
{
    updateZoomPicture();
    setBackButtonShown(isFullScreenPlay());
}

/*
 * Takes one video from set-up through preparation to playback and fits a start logo, a start ad
 * and a pause ad around it. m_state admits the calls in one order: set up, data source,
 * prepareAsync, then playback; reset() returns to the set-up state. The back end, the ad views and
 * the ad helpers report through postEvent_arg1_arg2, which brings their events to the main thread,
 * where handleEvent changes the state and tells the delegate. A start ad holds back the news that
 * the video is prepared, or has failed, until the ad is over.
 */
#include "player/TavoPlayer.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIView.h"
#include "player/PlayerEvents.h"
#include "player/TavoADUtil.h"
#include "player/TavoImageUtil.h"
#include "player/TavoPauseAdViewController.h"
#include "player/TavoPlayerDelegate.h"
#include "player/TavoStartAdViewController.h"
#include "player/TavoStartLogoViewController.h"
#include "player/ZRDataReportManager.h"
#include "player/ZRReportDataItem.h"
#include "player/engine/Clock.h"
#include "player/engine/MediaPlayer.h"
#include "player/engine/PlayerLog.h"
#include "player/iOSPlayer_FFmpegSoftware.h"
#include "player/iOSPlayer_MPMoviePlayerController.h"

// Events and notifications find the player through weak_from_this, which works only while a
// shared_ptr owns it.
std::shared_ptr<TavoPlayer> TavoPlayer::create()
{
    return std::shared_ptr<TavoPlayer>(new TavoPlayer());
}

TavoPlayer::TavoPlayer() = default;

TavoPlayer::~TavoPlayer()
{
    unSetupPlayer();
}

std::string TavoPlayer::getVersion()
{
    return MediaPlayer::version;
}

// The gate for the playback calls and getters. A completed video still counts, so seeking, reading
// the position and starting again keep working; while preparing or after an error the getters
// answer 0.
bool TavoPlayer::isInPlaybackState() const
{
    return m_state == StatePrepared || m_state == StateStarted || m_state == StatePaused || m_state == StatePlaybackComplete;
}

bool TavoPlayer::setupPlayerWithCarrierView_withDelegate(const std::shared_ptr<UIView>& carrierView, std::weak_ptr<TavoPlayerDelegate> delegate)
{
    // One set-up per player: a back end that already exists is not replaced.
    if (m_state != StateCreated || delegate.expired() || m_mediaplayer)
        return false;
    m_delegate = std::move(delegate);
    m_carrierView = carrierView;
    if (m_decodingSchemeHint == 0) {
        auto backEnd = std::make_shared<iOSPlayer_FFmpegSoftware>();
        backEnd->setFastMode(m_fastMode);
        m_mediaplayer = std::move(backEnd);
    } else if (m_decodingSchemeHint == 1) {
        m_mediaplayer = std::make_shared<iOSPlayer_MPMoviePlayerController>();
    } else {
        return false;
    }
    // The back end gets a bare pointer to this player, so unSetupPlayer has to shut it down before
    // the player goes.
    if (!m_mediaplayer->setupPlayerWithCarrierView_withDelegate(carrierView, this))
        return false;
    // The screen stays on while a player is set up.
    UIApplication::sharedApplication().setIdleTimerDisabled(true);
    // Made only once the back end is set up; unSetupPlayer reads its presence as the sign that the
    // idle timer was switched off.
    m_clock = std::make_unique<tavo::Clock>();
    std::weak_ptr<TavoPlayer> weakSelf = weak_from_this();
    auto& center = NSNotificationCenter::defaultCenter();
    // The observers hold the player weakly, so the notification centre does not keep it alive.
    m_orientationObserver = center.addObserver(UIApplicationDidChangeStatusBarOrientationNotification, nullptr, [weakSelf](const NSNotification&) {
        if (auto self = weakSelf.lock())
            self->orientationChanged();
    });
    m_resignObserver = center.addObserver(UIApplicationWillResignActiveNotification, nullptr, [weakSelf](const NSNotification&) {
        if (auto self = weakSelf.lock())
            self->applicationWillResignActive();
    });
    m_activeObserver = center.addObserver(UIApplicationDidBecomeActiveNotification, nullptr, [weakSelf](const NSNotification&) {
        if (auto self = weakSelf.lock())
            self->applicationDidBecomeActive();
    });
    m_state = StateSetUp;
    return true;
}

// Counts only when it comes before prepareAsync, which reads both values. Type 0 asks for no ads,
// and an invalid address leaves the earlier one in place.
void TavoPlayer::setAdType_andUrl(int type, const URL& url)
{
    m_adType = type;
    if (url.isValid())
        m_adUrl = url;
}

void TavoPlayer::setDataSource(const URL& url)
{
    setDataSource_andIsLive(url, false);
}

void TavoPlayer::setDataSource_andIsLive(const URL& url, bool live)
{
    // A second source is taken only after reset(), which brings the state back to StateSetUp.
    if (m_state != StateSetUp || !m_mediaplayer)
        return;
    // The play log measures this video alone, so its clock starts from zero.
    m_clock->reset();
    m_url = url;
    m_isLive = live;
    m_mediaplayer->setDataSource_andIsLive(url, live);
    m_state = StateDataSourceSet;
}

void TavoPlayer::prepareAsync()
{
    if (m_state != StateDataSourceSet)
        return;
    m_state = StatePreparing;
    // The library shows its start logo only in versions that do not end in 0.
    if (getVersion().back() != '0')
        showStartLogo();
    // Stands for the whole wait before playback, ad included, until endPreBuffering tells the
    // delegate that it is over.
    m_isPreBuffering = true;
    if (auto target = delegate())
        target->mediaPlayer_bufferingStart(*this, 0);
    if (m_adType != 0 && !m_carrierView.expired()) {
        // The video waits for the ad description.
        m_adUtil = std::make_unique<TavoADUtil>();
        m_adUtil->startRequest_andDelegate(m_adUrl, weak_from_this());
    } else {
        prepareBackEndOnce();
    }
    // Reads the current orientation now, since the notification comes only with a change and
    // showPauseAd relies on m_isPortrait.
    orientationChanged();
    // Goes straight to the back end and not through setVideoShown, so the caller's own choice in
    // m_videoShown survives until finishPreparation applies it.
    m_mediaplayer->setVideoShown(false);
}

// Several paths lead here: no ads wanted, no start ad in the description, the start ad playing or
// failing. The flag lets only the first one through until reset().
void TavoPlayer::prepareBackEndOnce()
{
    if (m_startToPrepare || !m_mediaplayer)
        return;
    m_startToPrepare = true;
    m_mediaplayer->prepareAsync();
}

void TavoPlayer::start()
{
    if (!isInPlaybackState())
        return;
    m_mediaplayer->start();
    m_state = StateStarted;
    // The clock counts time actually played; during a stall handleBuffering starts it when the
    // data is back.
    if (!m_isBuffering)
        m_clock->start();
    hidePauseAd();
}

void TavoPlayer::pause()
{
    if (!isInPlaybackState())
        return;
    m_clock->pause();
    m_mediaplayer->pause();
    m_state = StatePaused;
    // Asked for at every pause; showPauseAd itself decides whether an ad is due.
    showPauseAd();
}

void TavoPlayer::seekTo(int64_t milliseconds)
{
    if (isInPlaybackState())
        m_mediaplayer->seekTo(milliseconds);
}

int64_t TavoPlayer::getCurrentPosition()
{
    return isInPlaybackState() ? m_mediaplayer->getCurrentPosition() : 0;
}

int64_t TavoPlayer::getDuration()
{
    return isInPlaybackState() ? m_mediaplayer->getDuration() : 0;
}

int TavoPlayer::getVideoWidth()
{
    return isInPlaybackState() ? m_mediaplayer->getVideoWidth() : 0;
}

int TavoPlayer::getVideoHeight()
{
    return isInPlaybackState() ? m_mediaplayer->getVideoHeight() : 0;
}

bool TavoPlayer::isPlaying()
{
    return isInPlaybackState() && m_mediaplayer->isPlaying();
}

bool TavoPlayer::holdsPreparation() const
{
    return m_mediaplayer && m_mediaplayer->holdsPreparation();
}

bool TavoPlayer::isBuffering() const
{
    // Two separate waits: m_isPreBuffering covers the time before the video is ready,
    // m_isBuffering the stalls during playback.
    return isInPlaybackState() ? m_isBuffering : m_isPreBuffering;
}

void TavoPlayer::setVolume(float volume)
{
    if (isInPlaybackState())
        m_mediaplayer->setVolume(volume);
    // Kept in every state, because handlePrepared applies it to the back end once the video is
    // ready.
    m_volume = volume;
}

void TavoPlayer::setVideoShown(bool shown)
{
    if (m_state == StateUnset)
        return;
    m_videoShown = shown;
    if (m_mediaplayer)
        m_mediaplayer->setVideoShown(shown);
}

void TavoPlayer::pauseStartAd()
{
    if (m_startAdView)
        m_startAdView->pause();
    // Also holds for an ad view that does not exist yet: showStartAd pauses it when it is made.
    // applicationDidBecomeActive leaves the ad paused while this is set.
    m_startAdPausedOuter = true;
}

void TavoPlayer::startStartAd()
{
    if (m_startAdView)
        m_startAdView->start();
    m_startAdPausedOuter = false;
    m_startAdPausedInner = false;
}

bool TavoPlayer::isStartAdPlaying() const
{
    return m_startAdView && m_startAdView->isPlaying();
}

bool TavoPlayer::isStartAdShown() const
{
    // The view alone is not enough: it exists before the ad begins to play, which is what state 2
    // stands for.
    return m_startAdView && m_startAdState == 2;
}

bool TavoPlayer::isPauseAdShown() const
{
    // True as soon as the controller exists, which is before its box is on screen.
    return m_pauseAdView != nullptr;
}

PlaybackStatistics TavoPlayer::playbackStatistics()
{
    return m_mediaplayer ? m_mediaplayer->statistics() : PlaybackStatistics {};
}

// Events --------------------------------------------------------------------

void TavoPlayer::postEvent_arg1_arg2(int event, int arg1, int arg2)
{
    // On the main thread the event is handled before this returns. showStartAd counts on that to
    // notice an ad that fails while its view is being created.
    if (RunLoop::isMainThread()) {
        handleEvent(event, arg1, arg2);
        return;
    }
    std::weak_ptr<TavoPlayer> weakSelf = weak_from_this();
    RunLoop::main().post([weakSelf, event, arg1, arg2] {
        if (auto self = weakSelf.lock())
            self->handleEvent(event, arg1, arg2);
    });
}

void TavoPlayer::handleEvent(int event, int arg1, int arg2)
{
    // Late events from a video that was reset, or from a player already shut down, end here.
    if (m_state == StateCreated || m_state == StateSetUp || m_state == StateUnset || m_delegate.expired())
        return;
    // Keeps this player alive should a delegate call release it.
    std::shared_ptr<TavoPlayer> protect = shared_from_this();
    std::shared_ptr<TavoPlayerDelegate> target = delegate();
    switch (event) {
    case MEDIA_PREPARED:
        handlePrepared();
        break;
    case MEDIA_PLAYBACK_COMPLETE:
        m_state = StatePlaybackComplete;
        m_clock->pause();
        target->mediaPlayer_playbackComplete(*this, 0);
        break;
    case MEDIA_SEEK_COMPLETE:
        target->mediaPlayer_seekComplete(*this, 0);
        break;
    case MEDIA_NOT_SEEKABLE:
        target->mediaPlayer_notSeekable(*this, 0);
        break;
    case MEDIA_ERROR:
        // The error code travels in the last argument.
        handleError(arg2);
        break;
    case MEDIA_BUFFERING:
        handleBuffering(arg1);
        break;
    case START_AD_FAILED:
        handleStartAdFailed();
        break;
    case START_AD_BUFFERING_START:
        startPreBuffering();
        break;
    case START_AD_BUFFERING_END:
        endPreBuffering();
        break;
    case START_AD_START_TO_PLAY:
        // From here isStartAdShown can answer true.
        m_startAdState = 2;
        target->mediaPlayer_onStartAdStartToPlay(*this, 0);
        hideStartLogo();
        if (m_adUtil)
            m_adUtil->doStartAdSc();
        endPreBuffering();
        // The video loads behind the running ad. When it is prepared first, handlePrepared keeps
        // that to itself until the ad ends.
        prepareBackEndOnce();
        break;
    case START_AD_PLAYBACK_COMPLETE:
        handleStartAdFinished();
        break;
    case START_AD_ZOOM_CLICKED:
        target->mediaPlayer_onZoomButtonClicked(*this, 0);
        break;
    case START_AD_CLICKED:
        handleAdClicked(true);
        break;
    case START_AD_BACK_CLICKED:
        target->mediaPlayer_onBackButtonClicked(*this, 0);
        break;
    case PAUSE_AD_SHOWN:
        // The show is tracked when the box is really on screen, not when pause() asked for it.
        if (m_adUtil)
            m_adUtil->doPauseAdSc();
        break;
    case PAUSE_AD_CLOSED:
        hidePauseAd();
        break;
    case PAUSE_AD_CLICKED:
        handleAdClicked(false);
        break;
    case AD_DESCRIPTION_ENDED:
        handleAdDescriptionEnded();
        break;
    case AD_IMAGE_DOWNLOADED:
        // A failed download ends here too: the ad is then shown from its
        // address.
        if (arg1 == 0) {
            playerLog("前贴片广告图下载完毕");
            showStartAd();
        } else {
            // Nothing to show yet: showPauseAd fetches the picture's place at the next pause.
            playerLog("暂停贴片广告图下载完毕");
        }
        break;
    default:
        // Video size (5) and metadata (7).
        break;
    }
}

// True while the start ad has the screen to itself. m_startAdState is 1 once an ad was found, 2
// while it plays, 3 after it finished and 4 after it failed; the last two release the video.
// Without a usable ad m_startAdValid stays false and nothing is held back.
bool TavoPlayer::startAdHoldsBack() const
{
    return m_startAdEnabled && m_startAdValid && m_startAdState != 3 && m_startAdState != 4;
}

void TavoPlayer::handlePrepared()
{
    m_isVideoHasPrepared = true;
    m_mediaplayer->setVolume(m_volume);
    // The state stays StatePreparing meanwhile, so start() is refused. The end or failure of the
    // ad finds m_isVideoHasPrepared set and finishes the preparation.
    if (startAdHoldsBack())
        return;
    finishPreparation();
}

void TavoPlayer::finishPreparation()
{
    // Marks one play log entry as due; writePlayLogIfDue clears it.
    m_isNeedToCollectData = true;
    m_state = StatePrepared;
    hideStartLogo();
    m_mediaplayer->setVideoShown(m_videoShown);
    endPreBuffering();
    // This back end must stand still until the caller's own start().
    if (m_decodingSchemeHint == 1)
        m_mediaplayer->pause();
    // Comes last, so the delegate finds the player ready and may call start() from inside the
    // call.
    if (auto target = delegate())
        target->mediaPlayer_didPrepared(*this, 0);
}

void TavoPlayer::handleError(int errorCode)
{
    m_state = StateError;
    m_clock->pause();
    // Kept for the case that the ad hides the error: when the ad is over, a code other than 0
    // leads to another try instead of a report.
    m_errorCode = errorCode;
    if (startAdHoldsBack())
        return;
    hideStartLogo();
    endPreBuffering();
    if (auto target = delegate())
        target->mediaPlayer_error(*this, errorCode);
}

void TavoPlayer::handleBuffering(int arg1)
{
    if (arg1 == BUFFERING_END) {
        // Data that arrives while the video is paused must not set the clock running.
        if (m_mediaplayer->isPlaying())
            m_clock->start();
        // While preparing, the delegate hears of waiting through the pre-buffering calls instead.
        // An end without a start is dropped too, so the two calls alternate.
        if (m_state == StatePreparing || !m_isBuffering)
            return;
        m_isBuffering = false;
        if (auto target = delegate())
            target->mediaPlayer_bufferingEnd(*this, 0);
        return;
    }
    if (arg1 != BUFFERING_START)
        return;
    // Time spent waiting for data does not count as played.
    m_clock->pause();
    if (m_state == StatePreparing || m_isBuffering)
        return;
    m_isBuffering = true;
    if (auto target = delegate())
        target->mediaPlayer_bufferingStart(*this, 0);
}

void TavoPlayer::startPreBuffering()
{
    if (m_isPreBuffering)
        return;
    m_isPreBuffering = true;
    if (auto target = delegate())
        target->mediaPlayer_bufferingStart(*this, 0);
}

// One preparation can reach this more than once, for example when the start ad begins to play and
// again when the video is ready. The flag lets the delegate hear one end for each start.
void TavoPlayer::endPreBuffering()
{
    if (!m_isPreBuffering)
        return;
    m_isPreBuffering = false;
    if (auto target = delegate())
        target->mediaPlayer_bufferingEnd(*this, 0);
}

void TavoPlayer::handleStartAdFailed()
{
    // Set before anything else: it opens startAdHoldsBack, and showStartAd looks for it after
    // creating the view.
    m_startAdState = 4;
    hideStartAd();
    // An ad that failed before it played never got as far as starting the video's preparation.
    prepareBackEndOnce();
    if (m_isVideoHasPrepared) {
        finishPreparation();
        return;
    }
    // The video is not ready and no ad covers the wait any more, so the delegate is told to show
    // waiting.
    startPreBuffering();
    if (m_errorCode != 0)
        retryMainVideo();
}

void TavoPlayer::handleStartAdFinished()
{
    m_startAdState = 3;
    // The delegate hears of the ad's end before it can hear that the video is prepared.
    if (auto target = delegate())
        target->mediaPlayer_onStartAdPlaybackComplete(*this, 0);
    hideStartAd();
    if (m_isVideoHasPrepared) {
        finishPreparation();
        return;
    }
    startPreBuffering();
    if (m_errorCode != 0)
        retryMainVideo();
}

// An error that came while the pre-roll held the video back: one more try.
void TavoPlayer::retryMainVideo()
{
    // Works on the back end directly: prepareBackEndOnce would refuse, since its flag is already
    // set, and this player's own reset() would drop the address. A second error is reported,
    // because the ad no longer holds it back.
    m_mediaplayer->reset();
    m_mediaplayer->setDataSource_andIsLive(m_url, m_isLive);
    m_mediaplayer->prepareAsync();
}

void TavoPlayer::handleAdDescriptionEnded()
{
    if (!m_adUtil)
        return;
    // An ad needs both an address and a duration above 0; otherwise the video starts to prepare at
    // once.
    if (m_startAdEnabled && !m_adUtil->startAdUrl().absoluteString().empty() && m_adUtil->startAdDuration() > 0) {
        m_startAdValid = true;
        m_startAdState = 1;
        // Type 1 is fetched as a picture first and shown on AD_IMAGE_DOWNLOADED; other types are
        // shown straight from their address.
        if (m_adUtil->startAdType() == 1) {
            if (!m_startAdImageUtil)
                m_startAdImageUtil = std::make_unique<TavoImageUtil>();
            m_startAdImageUtil->startDownload_andType_andDelegate(m_adUtil->startAdUrl(), 0, weak_from_this());
        } else {
            showStartAd();
        }
    } else {
        prepareBackEndOnce();
    }
    // Checked again, because showing the start ad can reach the delegate, and a reset() from there
    // drops m_adUtil.
    if (!m_adUtil || m_adUtil->pauseAdUrl().absoluteString().empty())
        return;
    m_pauseAdValid = true;
    // Fetched ahead of time, so that the file can be at hand when the user pauses.
    if (m_adUtil->pauseAdType() == 1) {
        if (!m_pauseAdImageUtil)
            m_pauseAdImageUtil = std::make_unique<TavoImageUtil>();
        m_pauseAdImageUtil->startDownload_andType_andDelegate(m_adUtil->pauseAdUrl(), 1, weak_from_this());
    }
}

void TavoPlayer::handleAdClicked(bool startAd)
{
    if (!m_adUtil)
        return;
    // The tracking goes out before the screen acts on the click (it may
    // leave the video).
    std::shared_ptr<TavoPlayerDelegate> target = delegate();
    if (startAd) {
        m_adUtil->doStartAdCc();
        if (target)
            target->mediaPlayer_onAdEventsType_Link_Title_AppName_AppIcon(*this, m_adUtil->startAdJumpType(), m_adUtil->startAdJumpUrl(), m_adUtil->startAdTitle(),
                m_adUtil->startAdAppName(), m_adUtil->startAdAppIconUrl());
        return;
    }
    m_adUtil->doPauseAdCc();
    if (target)
        target->mediaPlayer_onAdEventsType_Link_Title_AppName_AppIcon(*this, m_adUtil->pauseAdJumpType(), m_adUtil->pauseAdJumpUrl(), m_adUtil->pauseAdTitle(),
            m_adUtil->pauseAdAppName(), m_adUtil->pauseAdAppIconUrl());
}

void TavoPlayer::orientationChanged()
{
    UIInterfaceOrientation orientation = UIApplication::sharedApplication().statusBarOrientation();
    if (UIInterfaceOrientationIsLandscape(orientation)) {
        m_isPortrait = false;
    } else if (UIInterfaceOrientationIsPortrait(orientation)) {
        // The pause ad belongs to landscape only: turning to portrait takes it away, and
        // showPauseAd refuses to make one there. An orientation that is neither leaves the flag as
        // it was.
        if (!m_isPortrait)
            hidePauseAd();
        m_isPortrait = true;
    }
}

void TavoPlayer::applicationWillResignActive()
{
    if (m_pauseAdView)
        m_pauseAdView->pause();
    // Apart from the caller's own pause, so that coming back can undo one without the other. An ad
    // view made while the application is inactive starts out paused.
    m_pauseAdPausedInner = true;
    if (m_startAdView)
        m_startAdView->pause();
    m_startAdPausedInner = true;
    // Only a video still in preparation is stopped here, and applicationDidBecomeActive starts it
    // again; once it is prepared, this method leaves playback alone.
    if (!m_isVideoHasPrepared && m_decodingSchemeHint == 0 && m_mediaplayer)
        m_mediaplayer->pause();
}

void TavoPlayer::applicationDidBecomeActive()
{
    if (m_pauseAdView)
        m_pauseAdView->start();
    m_pauseAdPausedInner = false;
    // A pause the caller asked for outlasts the trip to the background.
    if (!m_startAdPausedOuter)
        startStartAd();
    if (!m_isVideoHasPrepared && m_decodingSchemeHint == 0 && m_mediaplayer)
        m_mediaplayer->start();
}

// Ad views ------------------------------------------------------------------

void TavoPlayer::showStartLogo()
{
    std::shared_ptr<UIView> carrier = m_carrierView.lock();
    if (!carrier)
        return;
    ZRDataReportManager& reports = ZRDataReportManager::instance();
    reports.requestStartLogoShowState();
    if (m_startLogoView || !reports.isShowStartLogo())
        return;
    m_startLogoView = std::make_shared<TavoStartLogoViewController>();
    m_startLogoView->view()->setFrame(carrier->bounds());
    carrier->addSubview(m_startLogoView->view());
}

void TavoPlayer::hideStartLogo()
{
    if (!m_startLogoView)
        return;
    m_startLogoView->view()->removeFromSuperview();
    m_startLogoView.reset();
}

// The downloaded picture when there is one, else the ad's own address.
void TavoPlayer::showStartAd()
{
    std::shared_ptr<UIView> carrier = m_carrierView.lock();
    // After a failed picture download getImageCache fetches once more, and the end of that brings
    // a second event here; the view that already exists turns it away.
    if (!carrier || !m_adUtil || !m_startAdValid || !m_startAdEnabled || m_startAdView)
        return;
    int type = m_adUtil->startAdType();
    // For a picture this is the local file, or the remote address when the download failed.
    URL url = type != 2 && m_startAdImageUtil ? m_startAdImageUtil->getImageCache() : m_adUtil->startAdUrl();
    std::shared_ptr<TavoStartAdViewController> view = TavoStartAdViewController::create(url, carrier, m_adUtil->startAdDuration(), type == 2,
        m_zoomButtonVisibility, weak_from_this());
    // An ad that failed at once (event 1000, handled meanwhile) leaves no view.
    if (m_startAdState == 4) {
        // The failure was handled before m_startAdView was set, so hideStartAd could not reach
        // this view and it is shut down here.
        view->uninit();
        return;
    }
    m_startAdView = std::move(view);
    if (m_startAdPausedOuter || m_startAdPausedInner)
        m_startAdView->pause();
    carrier->addSubview(m_startAdView->view());
}

void TavoPlayer::hideStartAd()
{
    if (!m_startAdView)
        return;
    // Moved out first, so the member is already empty while the view shuts down and a nested call
    // finds nothing to do.
    std::shared_ptr<TavoStartAdViewController> view = std::move(m_startAdView);
    view->uninit();
    view->view()->removeFromSuperview();
}

void TavoPlayer::showPauseAd()
{
    std::shared_ptr<UIView> carrier = m_carrierView.lock();
    if (!carrier || !m_adUtil || !m_pauseAdValid || !m_pauseAdEnabled || m_isPortrait || m_pauseAdView)
        return;
    // While the picture is still downloading this address is empty; the controller then counts as
    // failed and this pause stays without an ad.
    URL url = m_adUtil->pauseAdType() != 2 && m_pauseAdImageUtil ? m_pauseAdImageUtil->getImageCache() : m_adUtil->pauseAdUrl();
    m_pauseAdView = TavoPauseAdViewController::create(url, carrier, weak_from_this());
    if (m_pauseAdPausedInner)
        m_pauseAdView->pause();
    carrier->addSubview(m_pauseAdView->view());
}

void TavoPlayer::hidePauseAd()
{
    if (!m_pauseAdView)
        return;
    // A tap on the close button leads here from inside the controller; the local pointer holds it
    // until its view is off the carrier.
    std::shared_ptr<TavoPauseAdViewController> view = std::move(m_pauseAdView);
    view->uninit();
    view->view()->removeFromSuperview();
}

// Ends what may still be on its way and drops the ad data with it. The ad methods test m_adUtil,
// so no ad is shown until prepareAsync asks for a new description.
void TavoPlayer::stopAdRequests()
{
    if (m_startAdImageUtil) {
        m_startAdImageUtil->stopDownload();
        m_startAdImageUtil.reset();
    }
    if (m_pauseAdImageUtil) {
        m_pauseAdImageUtil->stopDownload();
        m_pauseAdImageUtil.reset();
    }
    if (m_adUtil) {
        m_adUtil->stopRequest();
        m_adUtil.reset();
    }
}

// Play log and lifecycle ------------------------------------------------------

void TavoPlayer::writePlayLogIfDue()
{
    if (!m_isNeedToCollectData || !m_clock)
        return;
    // Cleared at once, so a reset() followed by unSetupPlayer() writes one entry and not two.
    m_isNeedToCollectData = false;
    m_clock->pause();
    double seconds = m_clock->read();
    std::map<std::string, std::string> metadata = m_mediaplayer ? m_mediaplayer->getMetadata() : std::map<std::string, std::string> {};
    // A video that never played, or whose back end knows nothing about it, leaves no entry.
    if (seconds <= 0 || metadata.empty())
        return;
    ZRReportDataItem item;
    item.type = "pv";
    // Whole milliseconds, cut off and not rounded: 12.3456 seconds become "12345".
    item.playtime = std::to_string(static_cast<int>(seconds * 1000));
    // Pairs each metadata key with the report field it fills; a key the back end did not supply
    // leaves its field unset.
    const std::pair<const char*, std::optional<std::string> ZRReportDataItem::*> copied[] = {
        { "g_url", &ZRReportDataItem::src }, { "g_duration", &ZRReportDataItem::duration }, { "g_format", &ZRReportDataItem::fmt },
        { "g_bitrate", &ZRReportDataItem::br }, { "a_format", &ZRReportDataItem::afmt }, { "v_format", &ZRReportDataItem::vfmt },
        { "v_refs", &ZRReportDataItem::vrefs }, { "v_pixfmt", &ZRReportDataItem::vpixfmt }, { "v_profile", &ZRReportDataItem::vprofile }
    };
    for (const auto& [key, field] : copied) {
        auto found = metadata.find(key);
        if (found != metadata.end())
            item.*field = found->second;
    }
    auto width = metadata.find("v_width");
    auto height = metadata.find("v_height");
    // Written only when both sides are known, as in "1280*720".
    if (width != metadata.end() && height != metadata.end())
        item.res = width->second + "*" + height->second;
    ZRDataReportManager::instance().addReportDataItem(item);
}

void TavoPlayer::reset()
{
    if (m_state == StateCreated || m_state == StateSetUp)
        return;
    playerLog("-[TavoPlayer reset]");
    // Set before the clearing up, so that events arriving meanwhile are dropped by handleEvent.
    m_state = StateSetUp;
    hideStartLogo();
    hideStartAd();
    hidePauseAd();
    // Has to run before the back end is reset, since the entry takes its metadata from there.
    writePlayLogIfDue();
    if (m_mediaplayer)
        m_mediaplayer->reset();
    stopAdRequests();
    m_url = URL();
    m_isBuffering = false;
    m_isLive = false;
    m_startAdValid = false;
    m_pauseAdValid = false;
    m_startAdPausedOuter = false;
    m_startAdPausedInner = false;
    m_pauseAdPausedInner = false;
    m_isVideoHasPrepared = false;
    m_startToPrepare = false;
    m_adType = 0;
    m_startAdState = 0;
    m_errorCode = 0;
    m_adUrl = URL();
    // The caller's choices go too: ad type and address, ad switches, zoom button, visibility and
    // volume must be set again for the next video.
    m_startAdEnabled = true;
    m_pauseAdEnabled = true;
    m_zoomButtonVisibility = true;
    m_videoShown = true;
    m_volume = 1.0f;
}

bool TavoPlayer::unSetupPlayer()
{
    if (m_state == StateUnset)
        return false;
    playerLog("-[TavoPlayer unSetupPlayer]");
    // State and delegate go first, so nothing during the shutdown is reported. The state also
    // turns a second call away, such as the destructor's.
    m_state = StateUnset;
    m_delegate.reset();
    hideStartAd();
    hideStartLogo();
    hidePauseAd();
    // Needs the back end and the clock, both of which are dropped below.
    writePlayLogIfDue();
    if (m_mediaplayer) {
        m_mediaplayer->unSetupPlayer();
        m_mediaplayer.reset();
    }
    stopAdRequests();
    m_url = URL();
    m_isBuffering = false;
    // Only a player that was set up switched the idle timer off.
    if (m_clock)
        UIApplication::sharedApplication().setIdleTimerDisabled(false);
    m_clock.reset();
    m_orientationObserver.remove();
    m_resignObserver.remove();
    m_activeObserver.remove();
    playerLog("-[TavoPlayer unSetupPlayer] ok");
    return true;
}

/*
 * Plays through an MPMoviePlayerController and translates its notifications into the facade's
 * events. Preparation is reported once both the natural size and the prepared notice have come. A
 * live stream that finishes is not taken as ended: its address is probed, and the answer leads to
 * an error, another probe or a reload that the delegate does not see as a new preparation. reset()
 * discards the movie player, and the next setDataSource_andIsLive() builds another with the same
 * carrier and delegate. The state flags have no lock.
 */
#include "player/iOSPlayer_MPMoviePlayerController.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/MPMoviePlayerController.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"
#include "player/EngineMoviePlayback.h"
#include "player/LiveStreamProbe.h"
#include "player/NotifyDelegate.h"
#include "player/PlayerEvents.h"
#include "player/engine/PlayerLog.h"
#include "player/iOSPlayer_FFmpegSoftware.h"

iOSPlayer_MPMoviePlayerController::iOSPlayer_MPMoviePlayerController() = default;

iOSPlayer_MPMoviePlayerController::~iOSPlayer_MPMoviePlayerController()
{
    unSetupPlayer();
}

// Also called by setDataSource_andIsLive() to rebuild after a reset, so it has to work from the
// remembered carrier, delegate and m_isVideoShown. Without a delegate it returns before making a
// movie player.
bool iOSPlayer_MPMoviePlayerController::setupPlayerWithCarrierView_withDelegate(const std::shared_ptr<UIView>& carrierView, NotifyDelegate* delegate)
{
    playerLog("setupPlayerWithCarrierView");
    m_carrierView = carrierView;
    m_delegate = delegate;
    if (!delegate)
        return false;
    m_hasMetadata = true;
    m_metadata.clear();
    m_mediaplayer = MPMoviePlayerController::create(std::make_unique<EngineMoviePlayback>());
    m_mediaplayer->setControlStyle(0);
    // Playback has to wait for start(), even when the source is ready earlier.
    m_mediaplayer->setShouldAutoplay(false);
    if (m_isVideoShown)
        insertPlayerView();
    m_mediaplayer->backgroundView()->setBackgroundColor(UIColor::blackColor());
    observeNotifications();
    // From here on finish notices count again; see playbackDidFinish().
    m_isReset = false;
    playerLog("setupPlayerWithCarrierView ok");
    return true;
}

void iOSPlayer_MPMoviePlayerController::insertPlayerView()
{
    std::shared_ptr<UIView> carrier = m_carrierView.lock();
    if (!carrier || !m_mediaplayer)
        return;
    const std::shared_ptr<UIView>& view = m_mediaplayer->view();
    view->setFrame(carrier->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleLeftMargin
        | UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    // Taken from the view's bounds, so the view's own frame must be set first.
    m_mediaplayer->backgroundView()->setFrame(view->bounds());
    carrier->insertSubview_atIndex(view, 0);
}

void iOSPlayer_MPMoviePlayerController::observeNotifications()
{
    auto& center = NSNotificationCenter::defaultCenter();
    const void* sender = nullptr;
    auto observe = [&](const char* name, std::function<void(const NSNotification&)> handler) {
        // The registrations are kept so that reset() and unSetupPlayer() can drop them; the
        // handlers capture a bare `this` and must not outlast it.
        m_observers.push_back(center.addObserver(name, sender, std::move(handler)));
    };
    // The notices of any movie player are taken, as the platform's are; only
    // the current one matters.
    auto mine = [this](const NSNotification& notification) { return m_mediaplayer && notification.object == m_mediaplayer.get(); };
    observe(MPMoviePlayerController::mediaTypesAvailableNotification, [](const NSNotification&) { });
    observe(MPMoviePlayerController::durationAvailableNotification, [](const NSNotification&) { });
    observe(MPMoviePlayerController::loadStateDidChangeNotification, [this, mine](const NSNotification& notification) {
        if (mine(notification))
            loadStateDidChange();
    });
    observe(MPMoviePlayerController::naturalSizeAvailableNotification, [this, mine](const NSNotification& notification) {
        if (mine(notification))
            naturalSizeAvailable();
    });
    observe(MPMoviePlayerController::isPreparedToPlayDidChangeNotification, [this, mine](const NSNotification& notification) {
        if (mine(notification))
            preparedToPlayDidChange();
    });
    observe(MPMoviePlayerController::playbackDidFinishNotification, [this, mine](const NSNotification& notification) {
        if (mine(notification))
            playbackDidFinish(static_cast<int>(notification.userInfo[MPMoviePlayerController::finishReasonKey].intValue()));
    });
}

bool iOSPlayer_MPMoviePlayerController::unSetupPlayer()
{
    // Makes a repeated call harmless, such as the destructor's after an explicit one.
    if (m_isExit)
        return true;
    playerLog("unSetupPlayer");
    // Set before the movie player is stopped, so that a finish notice is not taken for the end of
    // the show.
    m_isExit = true;
    m_carrierView.reset();
    m_delegate = nullptr;
    m_isStopAfterResume = false;
    m_isStopByUser = false;
    cancelScheduledProbe();
    m_hasMetadata = false;
    m_metadata.clear();
    destroyMoviePlayer();
    m_connection.reset();
    m_observers.clear();
    playerLog("unSetupPlayer ok");
    return true;
}

void iOSPlayer_MPMoviePlayerController::destroyMoviePlayer()
{
    if (!m_mediaplayer)
        return;
    // The member is emptied before stop(). A finish notice sent during the stop then fails the
    // `mine` test and postEvent() passes nothing on, while the local pointer keeps the movie
    // player alive to the end of this function.
    std::shared_ptr<MPMoviePlayerController> player = std::move(m_mediaplayer);
    player->view()->removeFromSuperview();
    player->stop();
}

void iOSPlayer_MPMoviePlayerController::setDataSource_andIsLive(const URL& url, bool live)
{
    playerLog("setDataSource:%s", playerLogURL(url.absoluteString()).c_str());
    if (m_isReset) {
        std::shared_ptr<UIView> carrier = m_carrierView.lock();
        // After unSetupPlayer() the delegate is null, so the rebuild is refused and the check
        // below ends the call.
        setupPlayerWithCarrierView_withDelegate(carrier, m_delegate);
    }
    if (!m_mediaplayer)
        return;
    m_isLive = live;
    // Kept for the live probe and for the reload after it.
    m_url = url;
    m_mediaplayer->setContentURL(iOSPlayer_FFmpegSoftware::engineAddress(url));
    // Written after the rebuild, which clears the metadata.
    m_metadata["g_url"] = url.absoluteString();
}

void iOSPlayer_MPMoviePlayerController::prepareAsync()
{
    if (!m_mediaplayer)
        return;
    playerLog("prepareAsync");
    m_mediaplayer->prepareToPlay();
}

void iOSPlayer_MPMoviePlayerController::start()
{
    if (!m_mediaplayer)
        return;
    // Set by pause() on a live stream. One round: pause() sets it, start() reports buffering and
    // stops the old load, playbackDidFinish() uses up m_isStopByUser, and the final play() loads
    // the stream anew.
    if (m_isStopAfterResume) {
        // A live stream paused is restarted, not resumed: the stop's finish
        // notice is swallowed, the buffering end comes from the new load.
        postEvent(MEDIA_BUFFERING, BUFFERING_START, BUFFERING_START);
        m_isBuffering = true;
        m_isStopAfterResume = false;
        // Without this the stop's finish notice would look like a live stream breaking off and
        // start a probe.
        m_isStopByUser = true;
        playerLog("pre start");
        m_mediaplayer->play();
        m_mediaplayer->stop();
    }
    m_isPaused = false;
    playerLog("start");
    m_mediaplayer->play();
}

void iOSPlayer_MPMoviePlayerController::pause()
{
    if (!m_mediaplayer)
        return;
    if (m_isLive)
        m_isStopAfterResume = true;
    // Also read during a live retry, where it decides whether the reloaded stream starts.
    m_isPaused = true;
    playerLog("pause");
    m_mediaplayer->pause();
}

void iOSPlayer_MPMoviePlayerController::reset()
{
    reset(false);
}

// `keep` is true for a live retry. m_isPostPrepared and m_isPaused then survive, so the reload
// neither reports prepared a second time nor starts a stream that the user paused.
void iOSPlayer_MPMoviePlayerController::reset(bool keep)
{
    if (!m_mediaplayer)
        return;
    playerLog("reset %d", keep ? 1 : 0);
    if (!keep) {
        m_isPostPrepared = false;
        m_isPaused = false;
    }
    m_isJustStartToPlay = true;
    // Until the rebuild this holds off finish notices and new probes, and it tells
    // setDataSource_andIsLive() to set up again.
    m_isReset = true;
    m_isBuffering = false;
    m_isPrepared = false;
    m_isVideoSizeKnown = false;
    m_isStopAfterResume = false;
    m_isStopByUser = false;
    cancelScheduledProbe();
    m_hasMetadata = false;
    m_metadata.clear();
    destroyMoviePlayer();
    m_connection.reset();
    m_observers.clear();
}

void iOSPlayer_MPMoviePlayerController::seekTo(int64_t milliseconds)
{
    if (m_isLive) {
        playerLog("Live Stream can't support seekTo!");
        return;
    }
    // Whole seconds serve the log alone: 3,725,500 ms is logged as 01:02:05, while the movie
    // player gets 3725.5.
    int64_t seconds = milliseconds / 1000;
    playerLog("seek to (%02d:%02d:%02d)", static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
    if (m_mediaplayer)
        m_mediaplayer->setCurrentPlaybackTime(static_cast<double>(milliseconds) / 1000.0);
}

int64_t iOSPlayer_MPMoviePlayerController::getCurrentPosition()
{
    // Seconds become whole milliseconds, cut rather than rounded: 12.3456 s gives 12345.
    return m_mediaplayer ? static_cast<int64_t>(m_mediaplayer->currentPlaybackTime() * 1000) : 0;
}

int64_t iOSPlayer_MPMoviePlayerController::getDuration()
{
    return m_mediaplayer ? static_cast<int64_t>(m_mediaplayer->duration() * 1000) : 0;
}

int iOSPlayer_MPMoviePlayerController::getVideoWidth()
{
    return m_mediaplayer ? m_mediaplayer->naturalWidth() : 0;
}

int iOSPlayer_MPMoviePlayerController::getVideoHeight()
{
    return m_mediaplayer ? m_mediaplayer->naturalHeight() : 0;
}

bool iOSPlayer_MPMoviePlayerController::isPlaying()
{
    if (!m_mediaplayer)
        return false;
    // While a live stream reloads, the new movie player is not playing yet, so the answer is what
    // the user last asked for.
    if (m_isLiveRetry)
        return !m_isPaused;
    return m_mediaplayer->playbackState() == MPMoviePlayerController::PlaybackState::Playing;
}

void iOSPlayer_MPMoviePlayerController::setVideoShown(bool shown)
{
    // With no movie player or carrier just the wish is recorded, and the next set-up follows it.
    if (!m_carrierView.expired() && m_mediaplayer && shown != m_isVideoShown) {
        if (shown)
            insertPlayerView();
        else
            m_mediaplayer->view()->removeFromSuperview();
    }
    m_isVideoShown = shown;
}

void iOSPlayer_MPMoviePlayerController::setVolume(float)
{
}

std::map<std::string, std::string> iOSPlayer_MPMoviePlayerController::getMetadata()
{
    return m_hasMetadata ? m_metadata : std::map<std::string, std::string> {};
}

void iOSPlayer_MPMoviePlayerController::postEvent(int event, int arg1, int arg2)
{
    // Nothing goes out between a reset and the next set-up, since there is no movie player then.
    if (m_delegate && m_mediaplayer)
        m_delegate->postEvent_arg1_arg2(event, arg1, arg2);
}

// Movie player notices ---------------------------------------------------------

void iOSPlayer_MPMoviePlayerController::loadStateDidChange()
{
    // The state is a set of bits, so several branches can run in one call. A first notice with
    // both Playable and PlaythroughOK sends a buffering start and then its end.
    unsigned state = m_mediaplayer->loadState();
    if ((state & MPMoviePlayerController::MPMovieLoadStatePlayable) && m_isJustStartToPlay) {
        postEvent(MEDIA_BUFFERING, BUFFERING_START, BUFFERING_START);
        m_isBuffering = true;
    }
    if (state & MPMoviePlayerController::MPMovieLoadStateStalled) {
        postEvent(MEDIA_BUFFERING, BUFFERING_START, BUFFERING_START);
        m_isBuffering = true;
    }
    // Does not ask for m_isBuffering: a live retry's reset cleared the flag, yet the start sent
    // before it still needs its end.
    if (state & MPMoviePlayerController::MPMovieLoadStatePlaythroughOK) {
        postEvent(MEDIA_BUFFERING, BUFFERING_END, BUFFERING_END);
        m_isBuffering = false;
    }
    // Cleared whatever the state was, so the Playable branch can run just for the first notice
    // after a reset.
    m_isJustStartToPlay = false;
}

void iOSPlayer_MPMoviePlayerController::naturalSizeAvailable()
{
    // This notice and the prepared one may come in either order. Each counts once per load, and
    // the later of the two calls preparedJoin().
    if (m_isVideoSizeKnown)
        return;
    m_isVideoSizeKnown = true;
    playerLog("doWithNaturalSizeAvailable");
    if (m_isPrepared)
        preparedJoin();
}

void iOSPlayer_MPMoviePlayerController::preparedToPlayDidChange()
{
    if (m_isPrepared)
        return;
    m_isPrepared = true;
    playerLog("doWithMediaPlaybackIsPreparedToPlayDidChange");
    if (m_isVideoSizeKnown)
        preparedJoin();
}

void iOSPlayer_MPMoviePlayerController::preparedJoin()
{
    // A retry of a stream already reported as prepared just resumes. One whose first load broke
    // off before that takes the other branch and reports it now.
    if (m_isLiveRetry && m_isPostPrepared) {
        if (!m_isPaused)
            start();
    } else if (!m_isPostPrepared) {
        int width = m_mediaplayer->naturalWidth();
        int height = m_mediaplayer->naturalHeight();
        playerLog("video size:%dx%d", width, height);
        // A live stream has a duration of 0. The metadata is filled before the events go out, so
        // that their handler can read it.
        m_metadata["g_duration"] = std::to_string(m_isLive ? 0 : static_cast<long>(m_mediaplayer->duration() * 1000));
        m_metadata["v_width"] = std::to_string(width);
        m_metadata["v_height"] = std::to_string(height);
        postEvent(MEDIA_SET_VIDEO_SIZE, width, height);
        postEvent(MEDIA_PREPARED, 0, 0);
        m_isPostPrepared = true;
    }
    m_isLiveRetry = false;
}

void iOSPlayer_MPMoviePlayerController::playbackDidFinish(int reason)
{
    // A finish during reset or teardown comes from our own stop and says nothing about the source.
    if (m_isExit || m_isReset)
        return;
    if (m_isStopByUser) {
        playerLog("finish play by user");
        // Good for one notice, so that a later, real finish is handled.
        m_isStopByUser = false;
        return;
    }
    playerLog("doWithPlayerPlaybackDidFinish");
    // The reason is ignored for a live stream: an error and an end both lead to the probe.
    // Buffering is reported to cover the gap, unless it already is.
    if (m_isLive) {
        if (!m_isBuffering) {
            postEvent(MEDIA_BUFFERING, BUFFERING_START, BUFFERING_START);
            m_isBuffering = true;
        }
        startLiveProbe();
        return;
    }
    if (reason == MPMoviePlayerController::MPMovieFinishReasonPlaybackError) {
        postEvent(MEDIA_ERROR, 100, 0);
    } else if (reason == MPMoviePlayerController::MPMovieFinishReasonPlaybackEnded) {
        // Closes a buffering still open, so that its start gets an end before completion is
        // reported. Other finish reasons send nothing.
        if (m_isBuffering) {
            postEvent(MEDIA_BUFFERING, BUFFERING_END, BUFFERING_END);
            m_isBuffering = false;
        }
        postEvent(MEDIA_PLAYBACK_COMPLETE, 0, 0);
    }
}

// Live probe --------------------------------------------------------------------

void iOSPlayer_MPMoviePlayerController::startLiveProbe()
{
    // A probe already asking answers for every finish that came meanwhile;
    // starting another would cancel it, and a player that keeps finishing
    // would never hear that the show is over.
    if (m_isReset || m_isExit || m_connection)
        return;
    // The handler captures `this`, and m_connection owns the probe; reset() and unSetupPlayer()
    // drop it.
    m_connection = std::make_unique<LiveStreamProbe>(m_url.absoluteString(), [this](const LiveStreamProbe::Answer& answer) {
        liveProbeAnswered(answer.status, answer.redirected, answer.answered);
    });
}

void iOSPlayer_MPMoviePlayerController::liveProbeAnswered(int status, bool redirected, bool answered)
{
    // startLiveProbe() refuses while m_connection is set, so it must be empty before another try.
    m_connection.reset();
    if (!answered) {
        // No answer says nothing about the show, so the probe is repeated after a delay. The
        // request is filed under `this`, by which cancelScheduledProbe() finds it.
        RunLoop::main().performAfterDelay(this, probeRetryDelay, [this] { startLiveProbe(); });
        return;
    }
    playerLog("%s %d", playerLogURL(m_url.absoluteString()).c_str(), status);
    // Just a direct 400 or 404 means that the show is over; a redirect or another status leads to
    // a reload. The second argument carries the status, so 404 arrives as 7404.
    if (!redirected && (status == 400 || status == 404)) {
        playerLog("live over");
        if (m_isBuffering) {
            postEvent(MEDIA_BUFFERING, BUFFERING_END, BUFFERING_END);
            m_isBuffering = false;
        }
        postEvent(MEDIA_ERROR, 1, status + 7000);
        return;
    }
    playerLog("live retry");
    URL url = m_url;
    // The order matters: reset(true) discards the movie player, the data source call builds the
    // new one, and m_isLiveRetry is set before preparing so that preparedJoin() finds it.
    reset(true);
    setDataSource_andIsLive(url, true);
    m_isLiveRetry = true;
    prepareAsync();
}

// Called from reset() and unSetupPlayer(), because a delayed probe holds a bare `this` and must
// not run after the player is gone.
void iOSPlayer_MPMoviePlayerController::cancelScheduledProbe()
{
    RunLoop::main().cancelPreviousPerformRequests(this);
}

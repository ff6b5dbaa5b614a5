#include "player/TavoPlayer.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "player/PlayerEvents.h"
#include "player/TavoPlayerDelegate.h"
#include "player/engine/Clock.h"
#include "player/engine/MediaPlayer.h"
#include "player/engine/PlayerLog.h"
#include "player/iOSPlayer_FFmpegSoftware.h"
#include "player/iOSPlayer_MPMoviePlayerController.h"

#include <cmath>
#include <mutex>

namespace {

std::mutex playLogMutex;

TavoPlayer::PlayLogHandler& playLogHandler()
{
    static TavoPlayer::PlayLogHandler handler;
    return handler;
}

}

std::shared_ptr<TavoPlayer> TavoPlayer::create()
{
    return std::shared_ptr<TavoPlayer>(new TavoPlayer());
}

TavoPlayer::~TavoPlayer()
{
    unSetupPlayer();
}

std::string TavoPlayer::getVersion()
{
    return MediaPlayer::version;
}

void TavoPlayer::setPlayLogHandler(PlayLogHandler handler)
{
    std::lock_guard lock(playLogMutex);
    playLogHandler() = std::move(handler);
}

bool TavoPlayer::isInPlaybackState() const
{
    return m_state == StatePrepared || m_state == StateStarted || m_state == StatePaused || m_state == StatePlaybackComplete;
}

bool TavoPlayer::setupPlayerWithCarrierView_withDelegate(const std::shared_ptr<UIView>& carrierView, std::weak_ptr<TavoPlayerDelegate> delegate)
{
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
    if (!m_mediaplayer->setupPlayerWithCarrierView_withDelegate(carrierView, this))
        return false;
    // The screen stays on while a player is set up.
    UIApplication::sharedApplication().setIdleTimerDisabled(true);
    m_clock = std::make_unique<tavo::Clock>();
    std::weak_ptr<TavoPlayer> weakSelf = weak_from_this();
    auto& center = NSNotificationCenter::defaultCenter();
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
    if (m_state != StateSetUp || !m_mediaplayer)
        return;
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
    // The start logo is shown only by versions not ending in 0: never here.
    m_isPreBuffering = true;
    if (auto target = delegate())
        target->mediaPlayer_bufferingStart(*this, 0);
    // The ad description request comes with the ads; until then every video
    // is prepared at once.
    prepareBackEndOnce();
    orientationChanged();
    m_mediaplayer->setVideoShown(false);
}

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

bool TavoPlayer::isBuffering() const
{
    return isInPlaybackState() ? m_isBuffering : m_isPreBuffering;
}

void TavoPlayer::setVolume(float volume)
{
    if (isInPlaybackState())
        m_mediaplayer->setVolume(volume);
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
    m_startAdPausedOuter = true;
}

void TavoPlayer::startStartAd()
{
    m_startAdPausedOuter = false;
    m_startAdPausedInner = false;
}

bool TavoPlayer::isStartAdPlaying() const
{
    return false;
}

bool TavoPlayer::isStartAdShown() const
{
    return false;
}

bool TavoPlayer::isPauseAdShown() const
{
    return false;
}

PlaybackStatistics TavoPlayer::playbackStatistics()
{
    return m_mediaplayer ? m_mediaplayer->statistics() : PlaybackStatistics {};
}

// Events --------------------------------------------------------------------

void TavoPlayer::postEvent_arg1_arg2(int event, int arg1, int arg2)
{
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
        m_startAdState = 2;
        target->mediaPlayer_onStartAdStartToPlay(*this, 0);
        hideStartLogo();
        endPreBuffering();
        prepareBackEndOnce();
        break;
    case START_AD_PLAYBACK_COMPLETE:
        handleStartAdFinished();
        break;
    case START_AD_ZOOM_CLICKED:
        target->mediaPlayer_onZoomButtonClicked(*this, 0);
        break;
    case START_AD_BACK_CLICKED:
        target->mediaPlayer_onBackButtonClicked(*this, 0);
        break;
    case PAUSE_AD_CLOSED:
        hidePauseAd();
        break;
    case AD_DESCRIPTION_ENDED:
        handleAdDescriptionEnded();
        break;
    case AD_IMAGE_DOWNLOADED:
        playerLog(arg1 == 0 ? "前贴片广告图下载完毕" : "暂停贴片广告图下载完毕");
        break;
    default:
        // Video size (5), metadata (7), and the ad clicks and shows, whose
        // tracking comes with the ads.
        break;
    }
}

bool TavoPlayer::startAdHoldsBack() const
{
    return m_startAdEnabled && m_startAdValid && m_startAdState != 3 && m_startAdState != 4;
}

void TavoPlayer::handlePrepared()
{
    m_isVideoHasPrepared = true;
    m_mediaplayer->setVolume(m_volume);
    if (startAdHoldsBack())
        return;
    finishPreparation();
}

void TavoPlayer::finishPreparation()
{
    m_isNeedToCollectData = true;
    m_state = StatePrepared;
    hideStartLogo();
    m_mediaplayer->setVideoShown(m_videoShown);
    endPreBuffering();
    if (m_decodingSchemeHint == 1)
        m_mediaplayer->pause();
    if (auto target = delegate())
        target->mediaPlayer_didPrepared(*this, 0);
}

void TavoPlayer::handleError(int errorCode)
{
    m_state = StateError;
    m_clock->pause();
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
        if (m_mediaplayer->isPlaying())
            m_clock->start();
        if (m_state == StatePreparing || !m_isBuffering)
            return;
        m_isBuffering = false;
        if (auto target = delegate())
            target->mediaPlayer_bufferingEnd(*this, 0);
        return;
    }
    if (arg1 != BUFFERING_START)
        return;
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
    m_startAdState = 4;
    hideStartAd();
    prepareBackEndOnce();
    if (m_isVideoHasPrepared) {
        finishPreparation();
        return;
    }
    startPreBuffering();
    if (m_errorCode != 0)
        retryMainVideo();
}

void TavoPlayer::handleStartAdFinished()
{
    m_startAdState = 3;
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
    m_mediaplayer->reset();
    m_mediaplayer->setDataSource_andIsLive(m_url, m_isLive);
    m_mediaplayer->prepareAsync();
}

void TavoPlayer::handleAdDescriptionEnded()
{
    // Without an ad description there is no usable pre-roll or pause ad.
    prepareBackEndOnce();
}

void TavoPlayer::orientationChanged()
{
    UIInterfaceOrientation orientation = UIApplication::sharedApplication().statusBarOrientation();
    if (UIInterfaceOrientationIsLandscape(orientation)) {
        m_isPortrait = false;
    } else if (UIInterfaceOrientationIsPortrait(orientation)) {
        if (!m_isPortrait)
            hidePauseAd();
        m_isPortrait = true;
    }
}

void TavoPlayer::applicationWillResignActive()
{
    m_pauseAdPausedInner = true;
    m_startAdPausedInner = true;
    if (!m_isVideoHasPrepared && m_decodingSchemeHint == 0 && m_mediaplayer)
        m_mediaplayer->pause();
}

void TavoPlayer::applicationDidBecomeActive()
{
    m_pauseAdPausedInner = false;
    if (!m_startAdPausedOuter)
        startStartAd();
    if (!m_isVideoHasPrepared && m_decodingSchemeHint == 0 && m_mediaplayer)
        m_mediaplayer->start();
}

// The logo and ad views arrive with the ads; until then there is none to
// show or hide.
void TavoPlayer::hideStartLogo() { }
void TavoPlayer::hideStartAd() { }
void TavoPlayer::hidePauseAd() { }

void TavoPlayer::showPauseAd()
{
    if (!m_pauseAdValid || !m_pauseAdEnabled || m_isPortrait)
        return;
}

// Play log and lifecycle ------------------------------------------------------

void TavoPlayer::writePlayLogIfDue()
{
    if (!m_isNeedToCollectData || !m_clock)
        return;
    m_isNeedToCollectData = false;
    m_clock->pause();
    double seconds = m_clock->read();
    std::map<std::string, std::string> metadata = m_mediaplayer ? m_mediaplayer->getMetadata() : std::map<std::string, std::string> {};
    if (seconds <= 0 || metadata.empty())
        return;
    PlayLogItem item;
    item["type"] = "pv";
    item["playtime"] = std::to_string(static_cast<int>(seconds * 1000));
    const std::pair<const char*, const char*> copied[] = {
        { "g_url", "src" }, { "g_duration", "duration" }, { "g_format", "fmt" }, { "g_bitrate", "br" }, { "a_format", "afmt" },
        { "v_format", "vfmt" }, { "v_refs", "vrefs" }, { "v_pixfmt", "vpixfmt" }, { "v_profile", "vprofile" }
    };
    for (const auto& [key, field] : copied) {
        auto found = metadata.find(key);
        if (found != metadata.end())
            item[field] = found->second;
    }
    auto width = metadata.find("v_width");
    auto height = metadata.find("v_height");
    if (width != metadata.end() && height != metadata.end())
        item["res"] = width->second + "*" + height->second;
    PlayLogHandler handler;
    {
        std::lock_guard lock(playLogMutex);
        handler = playLogHandler();
    }
    if (handler)
        handler(item);
}

void TavoPlayer::reset()
{
    if (m_state == StateCreated || m_state == StateSetUp)
        return;
    playerLog("-[TavoPlayer reset]");
    m_state = StateSetUp;
    hideStartLogo();
    hideStartAd();
    hidePauseAd();
    writePlayLogIfDue();
    if (m_mediaplayer)
        m_mediaplayer->reset();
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
    m_state = StateUnset;
    m_delegate.reset();
    hideStartAd();
    hideStartLogo();
    hidePauseAd();
    writePlayLogIfDue();
    if (m_mediaplayer) {
        m_mediaplayer->unSetupPlayer();
        m_mediaplayer.reset();
    }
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

/*
 * Drives one MediaPlayer and passes its events on to the delegate, holding back the prepared event
 * until the video view has been placed. Events enter through postEvent_arg1_arg2() on the engine's
 * threads, while views are touched on the main thread, to which placements are posted. m_isCancel
 * stops the relay and ends its wait, and m_generation makes placements queued before a reset
 * stale. The calls go in the order set-up, data source, prepare; after reset() a new data source
 * is enough, as the MediaPlayer is kept.
 */
#include "player/iOSPlayer_FFmpegSoftware.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/ui/UIScreen.h"
#include "player/PlayerEvents.h"
#include "player/engine/AudioDriver.h"
#include "player/engine/MediaPlayer.h"
#include "player/engine/PlayerLog.h"
#include "player/engine/VideoDriver.h"
#include "player/gl/GLESVideoView.h"

#include <chrono>
#include <thread>

iOSPlayer_FFmpegSoftware::iOSPlayer_FFmpegSoftware() = default;

iOSPlayer_FFmpegSoftware::~iOSPlayer_FFmpegSoftware()
{
    playerLog("-[iOSPlayer_FFmpegSoftware dealloc]");
    unSetupPlayer();
}

// Without a delegate it fails before an engine is made. The carrier is held weakly, so its owner
// has to keep it alive for the video to be placed.
bool iOSPlayer_FFmpegSoftware::setupPlayerWithCarrierView_withDelegate(const std::shared_ptr<UIView>& carrierView, NotifyDelegate* delegate)
{
    m_carrierView = carrierView;
    m_delegate = delegate;
    if (!delegate)
        return false;
    m_mediaplayer = std::make_unique<MediaPlayer>();
    m_mediaplayer->listener().setOwner(this);
    // Both modes may have been set before there was a MediaPlayer, so the remembered values are
    // handed to each new one.
    m_mediaplayer->setFastMode(m_fastMode);
    m_mediaplayer->setOpensOnce(m_opensOnce);
    std::lock_guard lock(m_metadataMutex);
    m_metadata.clear();
    return true;
}

// Returns false when there is nothing to take down, as on a second call.
bool iOSPlayer_FFmpegSoftware::unSetupPlayer()
{
    // Set before the engine is stopped, so that a relay waiting in postEvent_arg1_arg2() leaves
    // its loop and passes nothing on.
    m_isCancel = true;
    if (!m_mediaplayer)
        return false;
    m_mediaplayer->stop();
    // The view is reached through the engine's video driver, so it has to leave the carrier before
    // the engine is released.
    removeVideoView();
    m_mediaplayer->release();
    m_mediaplayer.reset();
    m_carrierView.reset();
    m_delegate = nullptr;
    m_isViewAdded = false;
    std::lock_guard lock(m_metadataMutex);
    m_metadata.clear();
    return true;
}

// iOSPlayer_MPMoviePlayerController builds its content address with this too, so a change affects
// both back ends.
std::string iOSPlayer_FFmpegSoftware::engineAddress(const URL& url)
{
    if (url.scheme() == "file")
        return "file://" + url.path();
    return url.absoluteString();
}

void iOSPlayer_FFmpegSoftware::setDataSource_andIsLive(const URL& url, bool live)
{
    // Events flow again from here: reset() and unSetupPlayer() leave m_isCancel set, and a new
    // set-up alone does not clear it.
    m_isCancel = false;
    if (m_mediaplayer)
        m_mediaplayer->setDataSource(engineAddress(url), live);
}

void iOSPlayer_FFmpegSoftware::prepareAsync()
{
    if (m_mediaplayer)
        m_mediaplayer->prepareAsync();
}

void iOSPlayer_FFmpegSoftware::start()
{
    if (m_mediaplayer)
        m_mediaplayer->start();
}

void iOSPlayer_FFmpegSoftware::pause()
{
    if (m_mediaplayer)
        m_mediaplayer->pause();
}

void iOSPlayer_FFmpegSoftware::seekTo(int64_t milliseconds)
{
    // The engine takes an int, so the position is clamped rather than wrapped: 3,000,000,000 ms
    // becomes 2,147,483,647.
    if (m_mediaplayer)
        m_mediaplayer->seekTo(static_cast<int>(std::clamp<int64_t>(milliseconds, INT32_MIN, INT32_MAX)));
}

int64_t iOSPlayer_FFmpegSoftware::getCurrentPosition()
{
    return m_mediaplayer ? m_mediaplayer->getCurrentPosition() : 0;
}

int64_t iOSPlayer_FFmpegSoftware::getDuration()
{
    return m_mediaplayer ? m_mediaplayer->getDuration() : 0;
}

int iOSPlayer_FFmpegSoftware::getVideoWidth()
{
    return m_mediaplayer ? m_mediaplayer->getVideoWidth() : 0;
}

int iOSPlayer_FFmpegSoftware::getVideoHeight()
{
    return m_mediaplayer ? m_mediaplayer->getVideoHeight() : 0;
}

bool iOSPlayer_FFmpegSoftware::isPlaying()
{
    return m_mediaplayer && m_mediaplayer->isPlaying();
}

void iOSPlayer_FFmpegSoftware::reset()
{
    m_isCancel = true;
    // setDataSource_andIsLive() may clear m_isCancel before a queued placement runs. The number
    // still tells it apart: one queued at 3 finds 4 and returns.
    ++m_generation;
    if (m_mediaplayer) {
        removeVideoView();
        m_mediaplayer->release();
    }
    {
        std::lock_guard lock(m_metadataMutex);
        m_metadata.clear();
    }
    // The next prepared event must wait for a placement of its own.
    m_isViewAdded = false;
}

std::map<std::string, std::string> iOSPlayer_FFmpegSoftware::getMetadata()
{
    // Returns a copy under the lock, since the relay merges new entries on the engine's threads.
    std::lock_guard lock(m_metadataMutex);
    return m_metadata;
}

void iOSPlayer_FFmpegSoftware::setVolume(float volume)
{
    if (!m_mediaplayer)
        return;
    // The volume is not remembered here: without an audio driver the call has no effect.
    if (AudioDriver* audio = m_mediaplayer->audioDriver())
        audio->setVolume(volume);
}

PlaybackStatistics iOSPlayer_FFmpegSoftware::statistics()
{
    return m_mediaplayer ? m_mediaplayer->statistics() : PlaybackStatistics {};
}

bool iOSPlayer_FFmpegSoftware::holdsPreparation() const
{
    return m_mediaplayer && m_mediaplayer->holdsPreparation();
}

void iOSPlayer_FFmpegSoftware::setFastMode(bool fast)
{
    m_fastMode = fast;
    if (m_mediaplayer)
        m_mediaplayer->setFastMode(fast);
}

void iOSPlayer_FFmpegSoftware::setOpensOnce(bool once)
{
    m_opensOnce = once;
    if (m_mediaplayer)
        m_mediaplayer->setOpensOnce(once);
}

void iOSPlayer_FFmpegSoftware::postEvent_arg1_arg2(int event, int arg1, int arg2)
{
    if (!m_mediaplayer || !m_delegate)
        return;
    // Merged before the event goes on, so that the delegate finds the new values in getMetadata().
    // Keys missing from the engine's map keep their earlier value until a reset or set-up clears
    // them.
    if (event == MEDIA_METADATA_CHANGED) {
        std::map<std::string, std::string> metadata = m_mediaplayer->getMetadata();
        std::lock_guard lock(m_metadataMutex);
        for (auto& [key, value] : metadata)
            m_metadata[key] = value;
    }
    // A throughput run's video view may come after the preparation, which
    // then placed none; placing it twice only moves it to where it is.
    if (event == MEDIA_SET_VIDEO_SIZE && m_fastMode)
        placeVideoViewOnTheMainThread();
    if (event == MEDIA_PREPARED) {
        placeVideoViewOnTheMainThread();
        // The owner's prepared handling must find the view in place.
        m_awaitsViewPlacement = true;
        // On the main thread the placement has already run by now. On an engine's thread this
        // polls every half millisecond, so the main thread must not block on this thread without
        // setting m_isCancel first: the queued placement could not run and neither would go on.
        while (!m_isViewAdded && !m_isCancel)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        m_awaitsViewPlacement = false;
    }
    // Read after the wait, during which unSetupPlayer() may have cleared it.
    NotifyDelegate* delegate = m_delegate;
    if (delegate && m_mediaplayer && !m_isCancel)
        delegate->postEvent_arg1_arg2(event, arg1, arg2);
}

void iOSPlayer_FFmpegSoftware::placeVideoViewOnTheMainThread()
{
    unsigned generation = m_generation;
    if (RunLoop::isMainThread()) {
        placeVideoView(generation);
        return;
    }
    // The queued task does not keep the player alive. It needs the player to be owned by a
    // shared_ptr; otherwise the lock fails and no placement follows.
    std::weak_ptr<iOSPlayer_FFmpegSoftware> weakSelf = weak_from_this();
    RunLoop::main().post([weakSelf, generation] {
        if (auto self = weakSelf.lock())
            self->placeVideoView(generation);
    });
}

void iOSPlayer_FFmpegSoftware::placeVideoView(unsigned generation)
{
    if (m_isCancel || generation != m_generation)
        return;
    VideoDriver* video = m_mediaplayer ? m_mediaplayer->videoDriver() : nullptr;
    if (video && !m_carrierView.expired()) {
        if (m_isVideoShown) {
            video->resume();
            insertVideoView();
        } else {
            video->pause();
        }
    }
    // Means that placement is settled, not that a view is visible. It is set as well for a hidden
    // video, a missing driver or a carrier that is gone, or the prepared event would wait on.
    m_isViewAdded = true;
}

void iOSPlayer_FFmpegSoftware::insertVideoView()
{
    std::shared_ptr<UIView> carrier = m_carrierView.lock();
    VideoDriver* video = m_mediaplayer ? m_mediaplayer->videoDriver() : nullptr;
    if (!carrier || !video)
        return;
    const std::shared_ptr<GLESVideoView>& view = video->view();
    view->setContentScaleFactor(UIScreen::mainScreen().scale());
    view->setContentMode(UIViewContentMode::ScaleAspectFit);
    view->setFrame(carrier->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleLeftMargin
        | UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    // Index 0 puts the video behind the carrier's other subviews.
    carrier->insertSubview_atIndex(view, 0);
}

void iOSPlayer_FFmpegSoftware::removeVideoView()
{
    VideoDriver* video = m_mediaplayer ? m_mediaplayer->videoDriver() : nullptr;
    if (video)
        video->view()->removeFromSuperview();
}

void iOSPlayer_FFmpegSoftware::setVideoShown(bool shown)
{
    VideoDriver* video = m_mediaplayer ? m_mediaplayer->videoDriver() : nullptr;
    // Without a carrier or driver just the wish is recorded, and placeVideoView() follows it once
    // the source is prepared.
    if (!m_carrierView.expired() && video && shown != m_isVideoShown) {
        if (shown) {
            video->resume();
            insertVideoView();
        } else {
            video->pause();
            video->view()->removeFromSuperview();
        }
    }
    m_isVideoShown = shown;
}

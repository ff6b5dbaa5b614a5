/*
 * Plays a movie through iOSPlayer_FFmpegSoftware and turns the events it posts into the listener's
 * smaller set. open() builds a fresh back end and close() tears it down; in between, the controls
 * pass straight through, and without a back end they do nothing or answer 0 or false. The mutex
 * guards the listener only, not the back end.
 */
#include "player/EngineMoviePlayback.h"

#include "platform/foundation/URL.h"
#include "player/PlayerEvents.h"
#include "player/iOSPlayer_FFmpegSoftware.h"

EngineMoviePlayback::EngineMoviePlayback() = default;

EngineMoviePlayback::~EngineMoviePlayback()
{
    close();
}

void EngineMoviePlayback::open(const std::string& url, const std::shared_ptr<UIView>& view, Listener listener)
{
    close();
    {
        // Set before the back end exists, so that its first events already find the listener.
        std::lock_guard lock(m_listenerMutex);
        m_listener = std::move(listener);
    }
    m_backEnd = std::make_shared<iOSPlayer_FFmpegSoftware>();
    // The platform's player loads its source once and says when it cannot:
    // what follows a failure (a live stream's probe and rebuild) is its
    // owner's to decide.
    m_backEnd->setOpensOnce(true);
    m_backEnd->setupPlayerWithCarrierView_withDelegate(view, this);
    m_backEnd->setDataSource_andIsLive(URL(url), false);
    m_backEnd->prepareAsync();
}

void EngineMoviePlayback::play()
{
    if (m_backEnd)
        m_backEnd->start();
}

void EngineMoviePlayback::pause()
{
    if (m_backEnd)
        m_backEnd->pause();
}

void EngineMoviePlayback::close()
{
    if (m_backEnd) {
        // Called without the mutex, so that an event posted meanwhile from another thread can
        // still take it and finish.
        m_backEnd->unSetupPlayer();
        m_backEnd.reset();
    }
    std::lock_guard lock(m_listenerMutex);
    m_listener = nullptr;
}

void EngineMoviePlayback::seek(double seconds)
{
    // In whole milliseconds: 1.5 becomes 1500.
    if (m_backEnd)
        m_backEnd->seekTo(static_cast<int64_t>(seconds * 1000));
}

bool EngineMoviePlayback::isPlaying()
{
    return m_backEnd && m_backEnd->isPlaying();
}

double EngineMoviePlayback::currentTime()
{
    return m_backEnd ? static_cast<double>(m_backEnd->getCurrentPosition()) / 1000 : 0;
}

double EngineMoviePlayback::duration()
{
    return m_backEnd ? static_cast<double>(m_backEnd->getDuration()) / 1000 : 0;
}

int EngineMoviePlayback::videoWidth()
{
    return m_backEnd ? m_backEnd->getVideoWidth() : 0;
}

int EngineMoviePlayback::videoHeight()
{
    return m_backEnd ? m_backEnd->getVideoHeight() : 0;
}

void EngineMoviePlayback::postEvent_arg1_arg2(int event, int arg1, int arg2)
{
    // Held through the listener's call, so once close() returns no call is running or follows
    // until the next open(). The listener must not call either of them from here: both lock this
    // mutex.
    std::lock_guard lock(m_listenerMutex);
    if (!m_listener)
        return;
    switch (event) {
    case MEDIA_PREPARED:
        m_listener(Event::Prepared, 0);
        break;
    case MEDIA_BUFFERING:
        // Progress in between, such as 50, is passed over.
        if (arg1 == BUFFERING_START)
            m_listener(Event::BufferingStarted, 0);
        else if (arg1 == BUFFERING_END)
            m_listener(Event::BufferingEnded, 0);
        break;
    case MEDIA_PLAYBACK_COMPLETE:
        m_listener(Event::Ended, 0);
        break;
    case MEDIA_ERROR:
        m_listener(Event::Failed, arg2);
        break;
    default:
        break;
    }
}

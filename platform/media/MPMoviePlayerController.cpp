/*
 * Passes playback commands on to an engine and turns the engine's events into state changes and
 * notifications. Events may arrive on any thread, so each is posted to the main run loop and
 * handled there by engineEvent. The engine is used only while m_opened is set, which prepareToPlay
 * does and stop undoes; m_preparedToPlay then decides whether play acts at once or waits for the
 * Prepared event.
 */
#include "platform/media/MPMoviePlayerController.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIView.h"

#include <utility>

std::shared_ptr<MPMoviePlayerController> MPMoviePlayerController::create(std::unique_ptr<MoviePlaybackEngine> engine)
{
    return std::shared_ptr<MPMoviePlayerController>(new MPMoviePlayerController(std::move(engine)));
}

MPMoviePlayerController::MPMoviePlayerController(std::unique_ptr<MoviePlaybackEngine> engine)
    : m_engine(std::move(engine))
    , m_view(std::make_shared<UIView>())
    , m_backgroundView(std::make_shared<UIView>())
    , m_movieView(std::make_shared<UIView>())
{
    // The background shows behind the picture only: the engine draws into
    // the movie view above it, never into the player's view itself, where
    // its picture could end up under the opaque background.
    for (const auto& layer : { m_backgroundView, m_movieView }) {
        // Both layers follow the size of the player's view; the movie view is added last and so
        // lies on top.
        layer->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_view->addSubview(layer);
    }
}

MPMoviePlayerController::~MPMoviePlayerController()
{
    // Closing ends the engine's events; no finish notification is posted from here.
    if (m_opened)
        m_engine->close();
}

void MPMoviePlayerController::prepareToPlay()
{
    // An open source is not opened again until stop has closed it. With no address yet, a play()
    // made earlier stays remembered and takes effect once a later opening is prepared.
    if (m_opened || m_contentURL.empty())
        return;
    m_opened = true;
    // Numbers the opening. If the first is 1, stop makes the count 2, so a Prepared event still
    // queued with 1 is dropped, and the next opening gets 3.
    unsigned opening = ++m_opening;
    // The engine's listener holds no strong reference, as the controller owns the engine and the
    // two would keep each other alive.
    std::weak_ptr<MPMoviePlayerController> weakSelf = weak_from_this();
    m_engine->open(m_contentURL, m_movieView, [weakSelf, opening](MoviePlaybackEngine::Event event, int code) {
        RunLoop::main().post([weakSelf, opening, event, code] {
            auto self = weakSelf.lock();
            if (self && self->m_opening == opening)
                self->engineEvent(event, code);
        });
    });
}

void MPMoviePlayerController::play()
{
    if (!m_preparedToPlay) {
        // Plays as soon as the source is prepared, as after a stop.
        m_playWhenPrepared = true;
        prepareToPlay();
        return;
    }
    m_engine->play();
    m_playbackState = PlaybackState::Playing;
}

void MPMoviePlayerController::pause()
{
    if (!m_opened)
        return;
    m_engine->pause();
    m_playbackState = PlaybackState::Paused;
}

void MPMoviePlayerController::stop()
{
    if (!m_opened)
        return;
    m_engine->close();
    m_opened = false;
    // Closing cannot recall events already posted to the main loop; the new number makes them
    // stale.
    ++m_opening;
    m_preparedToPlay = false;
    m_playWhenPrepared = false;
    m_loadState = MPMovieLoadStateUnknown;
    finish(MPMovieFinishReasonUserExited);
}

double MPMoviePlayerController::currentPlaybackTime() const
{
    return m_opened ? m_engine->currentTime() : 0;
}

void MPMoviePlayerController::setCurrentPlaybackTime(double seconds)
{
    if (m_opened)
        m_engine->seek(seconds);
}

double MPMoviePlayerController::duration() const
{
    return m_opened ? m_engine->duration() : 0;
}

int MPMoviePlayerController::naturalWidth() const
{
    return m_opened ? m_engine->videoWidth() : 0;
}

int MPMoviePlayerController::naturalHeight() const
{
    return m_opened ? m_engine->videoHeight() : 0;
}

void MPMoviePlayerController::engineEvent(MoviePlaybackEngine::Event event, int)
{
    std::shared_ptr<MPMoviePlayerController> protect = shared_from_this();
    switch (event) {
    case MoviePlaybackEngine::Event::Prepared:
        // The source can be played through before the player says it is
        // prepared, as the platform's player reports it.
        setLoadState(MPMovieLoadStatePlayable | MPMovieLoadStatePlaythroughOK);
        post(durationAvailableNotification);
        post(naturalSizeAvailableNotification);
        // Set only after the duration and size are announced: a play() before this point is just
        // remembered, and the exchange below carries it out once.
        m_preparedToPlay = true;
        post(isPreparedToPlayDidChangeNotification);
        if (std::exchange(m_playWhenPrepared, false))
            play();
        break;
    case MoviePlaybackEngine::Event::BufferingStarted:
        // Stalled replaces PlaythroughOK: the state goes from 1 | 2 = 3 to 1 | 4 = 5, and back
        // when buffering ends.
        setLoadState(MPMovieLoadStatePlayable | MPMovieLoadStateStalled);
        break;
    case MoviePlaybackEngine::Event::BufferingEnded:
        setLoadState(MPMovieLoadStatePlayable | MPMovieLoadStatePlaythroughOK);
        break;
    case MoviePlaybackEngine::Event::Ended:
        m_playbackState = PlaybackState::Stopped;
        // The source stays open and prepared after its end, so a following play() goes straight to
        // the engine.
        finish(MPMovieFinishReasonPlaybackEnded);
        break;
    case MoviePlaybackEngine::Event::Failed:
        m_playbackState = PlaybackState::Stopped;
        finish(MPMovieFinishReasonPlaybackError);
        break;
    }
}

void MPMoviePlayerController::setLoadState(unsigned state)
{
    m_loadState = state;
    post(loadStateDidChangeNotification);
}

void MPMoviePlayerController::finish(FinishReason reason)
{
    // Set before the notification goes out, so that an observer asking for the playback state
    // reads Stopped.
    m_playbackState = PlaybackState::Stopped;
    NSNotificationCenter::defaultCenter().postNotification(playbackDidFinishNotification, this, Value::dictionary({ { finishReasonKey, Value(static_cast<int>(reason)) } }));
}

void MPMoviePlayerController::post(const char* name)
{
    NSNotificationCenter::defaultCenter().postNotification(name, this);
}

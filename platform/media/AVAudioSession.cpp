/*
 * Holds the current audio route in one shared object and announces changes through the default
 * notification center.
 */
#include "platform/media/AVAudioSession.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/Value.h"

#include <utility>

AVAudioSession& AVAudioSession::sharedInstance()
{
    static AVAudioSession session;
    return session;
}

AVAudioSession::AVAudioSession()
    : m_route(speakerRoute())
{
}

AVAudioSessionRouteDescription AVAudioSession::speakerRoute()
{
    return { { { AVAudioSessionPort::BuiltInSpeaker, "Speaker" } } };
}

void AVAudioSession::setCurrentRoute(AVAudioSessionRouteDescription route, AVAudioSessionRouteChangeReason reason)
{
    if (route == m_route)
        return;
    // Stored before posting, so an observer that reads currentRoute() sees the new route. An equal
    // route has already returned, even if its reason differs.
    m_route = std::move(route);
    NSNotificationCenter::defaultCenter().postNotification(AVAudioSessionRouteChangeNotification, nullptr,
        Value::dictionary({ { AVAudioSessionRouteChangeReasonKey, static_cast<long>(reason) } }));
}

void AVAudioSession::reset()
{
    m_route = speakerRoute();
}

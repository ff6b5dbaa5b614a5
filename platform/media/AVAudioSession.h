#pragma once

#include <string>
#include <vector>

// Posted on the main thread after the route changed; the user info holds
// the reason under AVAudioSessionRouteChangeReasonKey.
inline constexpr const char* AVAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";
inline constexpr const char* AVAudioSessionRouteChangeReasonKey = "AVAudioSessionRouteChangeReasonKey";

enum class AVAudioSessionRouteChangeReason : long {
    Unknown = 0,
    NewDeviceAvailable = 1,
    OldDeviceUnavailable = 2,
};

// The kinds of output a route can lead to.
enum class AVAudioSessionPort {
    BuiltInSpeaker,
    Headphones,
    BluetoothHFP,
    BluetoothA2DP,
    LineOut,
    HDMI,
};

struct AVAudioSessionPortDescription {
    AVAudioSessionPort portType { AVAudioSessionPort::BuiltInSpeaker };
    std::string portName;

    bool operator==(const AVAudioSessionPortDescription&) const = default;
};

struct AVAudioSessionRouteDescription {
    std::vector<AVAudioSessionPortDescription> outputs;

    bool operator==(const AVAudioSessionRouteDescription&) const = default;
};

// Where the app's sound goes. The route starts at the built-in speaker; the
// sound system's device changes (or a test) set a new one, and each change
// is announced. Main thread.
class AVAudioSession {
public:
    static AVAudioSession& sharedInstance();

    const AVAudioSessionRouteDescription& currentRoute() const { return m_route; }
    // Takes the new route and posts the change notification when it differs.
    void setCurrentRoute(AVAudioSessionRouteDescription route, AVAudioSessionRouteChangeReason reason);
    // Back to the built-in speaker, without a notification.
    void reset();

    static AVAudioSessionRouteDescription speakerRoute();

private:
    AVAudioSession();

    AVAudioSessionRouteDescription m_route;
};

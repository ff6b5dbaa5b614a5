#pragma once

#include "platform/ui/UIInterfaceOrientation.h"

#include <optional>
#include <string>

inline constexpr const char* UIDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

enum class UIDeviceOrientation : long {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

// The interface orientation that matches a device orientation (the
// platform's values coincide: a device turned left shows the interface
// turned right); nothing for face up, face down and unknown.
std::optional<UIInterfaceOrientation> interfaceOrientationFor(UIDeviceOrientation orientation);

// The phone the program plays: its model, name, system name and version, as
// the app reports them to the portal ("iPhone", "iOS", "8.0": a system from
// which the app takes its newer code paths), and how it is held. Tests and
// the command line may set other values. Main thread.
class UIDevice {
public:
    static UIDevice& currentDevice();

    const std::string& model() const { return m_model; }
    const std::string& name() const { return m_name; }
    const std::string& systemName() const { return m_systemName; }
    const std::string& systemVersion() const { return m_systemVersion; }

    void setModel(std::string model) { m_model = std::move(model); }
    void setName(std::string name) { m_name = std::move(name); }
    void setSystemName(std::string name) { m_systemName = std::move(name); }
    void setSystemVersion(std::string version) { m_systemVersion = std::move(version); }

    UIDeviceOrientation orientation() const { return m_orientation; }
    // The device was turned (the window host, tests, or screens forcing an
    // orientation as the platform's unpublished setter does): posts the
    // orientation-did-change notification, then lets the application turn
    // the interface when the screen on top allows it.
    void setOrientation(UIDeviceOrientation orientation);

private:
    UIDevice() = default;

    std::string m_model = "iPhone";
    std::string m_name = "orvik";
    std::string m_systemName = "iOS";
    std::string m_systemVersion = "8.0";
    UIDeviceOrientation m_orientation { UIDeviceOrientation::Portrait };
};

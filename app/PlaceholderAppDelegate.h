#pragma once

#include "platform/ui/UIApplication.h"

#include <memory>

class UILabel;
class UIWindow;

// The start-up screen until the app shell's AppDelegate takes its place in
// main(): a window with a navigation controller whose one screen names the
// program, its portal and the last address it was opened with.
class PlaceholderAppDelegate : public UIApplicationDelegate {
public:
    bool application_didFinishLaunchingWithOptions(UIApplication& application, const Value& options) override;
    bool application_handleOpenURL(UIApplication& application, const URL& url) override;

private:
    std::shared_ptr<UIWindow> m_window;
    std::shared_ptr<UILabel> m_openedLabel;
};

#pragma once

#include "UIHelper/ToastOverlayView.h"

#include <functional>
#include <memory>
#include <string>

class UIWindow;

// The one short message of the process: a dark rounded box with white text
// that fades in over the app's main window, stays for a while and fades
// out. A new message replaces the text on screen and starts its time again.
// Touches pass through. Main thread.
class ToastView {
public:
    static constexpr double defaultDuration = 1.2;

    static ToastView& sharedInstance();

    // An empty text shows nothing.
    static void showMessage(const std::string& message);
    static void showMessage_duration(const std::string& message, double duration);
    // Higher up, clear of an on-screen keyboard, on the key window.
    static void showMessageOverKeyboard(const std::string& message);

    void resetToastViewMode();
    const std::shared_ptr<ToastOverlayView>& hud() const { return m_hud; }

    // The app's main window, where the toast lives; the application
    // delegate installs it at launch. Until then the key window serves.
    using MainWindowProvider = std::function<std::shared_ptr<UIWindow>()>;
    static void setMainWindowProvider(MainWindowProvider provider);
    // Makes the toast the foundation's way of showing messages.
    static void installAsToastPresenter();

private:
    ToastView();

    static std::shared_ptr<UIWindow> mainWindow();
    // Puts the overlay back on the main window after a toast elsewhere.
    void overlayWasHidden();
    void moveOverlayTo(const std::shared_ptr<UIWindow>& window);

    std::shared_ptr<ToastOverlayView> m_hud;
};

#pragma once

#include "platform/foundation/NotificationObserver.h"

// Whether the pop-up menu is on screen, followed through its shown and
// dismissed notifications while a screen watches (from about to be shown
// to about to be hidden). Main thread.
class PopMenuWatch {
public:
    void start();
    // Stops watching; a menu still shown is dismissed.
    void stop();
    bool menuPoped() const { return m_menuPoped; }

private:
    NotificationObserver m_shown;
    NotificationObserver m_dismissed;
    bool m_menuPoped = false;
};

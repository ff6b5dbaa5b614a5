/*
 * Follows the shown and dismissed notifications into one flag between start and stop.
 */
#include "UIHelper/PopMenuWatch.h"

#include "UIHelper/PopMenu.h"
#include "platform/foundation/NSNotificationCenter.h"

void PopMenuWatch::start()
{
    auto& center = NSNotificationCenter::defaultCenter();
    m_shown = center.addObserver(PopMenu::kPopMenuShownNotification, nullptr, [this](const NSNotification&) { m_menuPoped = true; });
    m_dismissed = center.addObserver(PopMenu::kPopMenuDismissedNotification, nullptr, [this](const NSNotification&) { m_menuPoped = false; });
}

void PopMenuWatch::stop()
{
    m_shown.remove();
    m_dismissed.remove();
    if (m_menuPoped)
        PopMenu::dismissMenu();
    // The observers are already gone, so the dismissal above cannot clear the flag through its
    // notification.
    m_menuPoped = false;
}

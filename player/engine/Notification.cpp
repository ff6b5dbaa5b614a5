/*
 * Posts each event to the owner, read once so check and call agree.
 */
#include "player/engine/Notification.h"

#include "player/NotifyDelegate.h"

void Notification::notify(int event, int arg1, int arg2)
{
    if (NotifyDelegate* owner = m_owner)
        owner->postEvent_arg1_arg2(event, arg1, arg2);
}

/*
 * Takes the current moment from the active clock's wall time.
 */
#include "platform/foundation/Date.h"

#include "platform/foundation/Clock.h"

Date Date::now()
{
    return Date(Clock::current()->wallTime());
}

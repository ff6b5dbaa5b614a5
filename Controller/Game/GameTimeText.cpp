/*
 * Turns a text of seconds into a Date and formats it, the text overload ending in the Date one.
 */
#include "Controller/Game/GameTimeText.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Value.h"

int64_t GameTimeText::seconds(std::string_view text)
{
    return text.empty() ? 0 : Value(text).longValue();
}

std::string GameTimeText::format(std::string_view secondsText, std::string_view dateFormat)
{
    // An empty text formats as the epoch, since seconds gives 0.
    return format(Date(static_cast<double>(seconds(secondsText))), dateFormat);
}

std::string GameTimeText::format(const Date& date, std::string_view dateFormat)
{
    return DateFormatter(dateFormat).stringFromDate(date);
}

#pragma once

#include <string>
#include <string_view>

class Date;

// The schedule and detail screens' times: texts of whole seconds since
// 1970 ("1450000000"; anything else reads as 0) shown in the device's time
// zone in a date format.
class GameTimeText {
public:
    static int64_t seconds(std::string_view text);
    static std::string format(std::string_view secondsText, std::string_view dateFormat);
    static std::string format(const Date& date, std::string_view dateFormat);
};

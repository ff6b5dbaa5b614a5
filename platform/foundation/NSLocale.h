#pragma once

#include <string>

// The user's locale, as far as the system names it: the identifier comes
// from LC_ALL, LC_MESSAGES or LANG ("zh_CN.UTF-8" gives "zh_CN"); "C",
// "POSIX" or nothing give "en_US_POSIX". Dates and numbers are always
// written in the fixed POSIX forms, whatever the identifier says.
class NSLocale {
public:
    static std::string currentLocaleIdentifier();
};

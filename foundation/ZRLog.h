#pragma once

#include <string_view>

// The group library's debug log. It has no output: messages handed to it,
// request addresses among them, go nowhere, whatever setLogOn says.
class ZRLog {
public:
    template<typename... Args>
    static void logFile_lineNumber_format(std::string_view, int, std::string_view, const Args&...)
    {
    }

    static void setLogOn(bool) { }
};

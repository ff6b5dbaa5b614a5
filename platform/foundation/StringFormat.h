#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Texts built from formats that name their places "%@", as the app's
// message formats are written.
class StringFormat {
public:
    // The format with each "%@" replaced by the next value, in order, as the
    // values are (never read as a format themselves); a "%@" past the last
    // value becomes "".
    static std::string withObjects(std::string_view format, std::initializer_list<std::string_view> values);
};

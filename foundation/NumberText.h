#pragma once

#include <string>

// Numbers written as the system's printf formats write them.
class NumberText {
public:
    // "%f": six decimals ("0.500000").
    static std::string fixed(double value);
    // "%.0f": rounded to a whole number, halves to even ("2.7" gives "3").
    static std::string whole(double value);
};

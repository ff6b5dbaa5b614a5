/*
 * Orders two texts by walking both at once: where both stand at a digit, whole digit runs are
 * compared by value, otherwise one byte of each is compared. The first difference decides.
 */
#include "platform/foundation/StringCompare.h"

#include <algorithm>

namespace {

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The run of digits at `at`, without its leading zeros; `at` moves past it.
std::string_view digitRun(std::string_view text, size_t& at)
{
    size_t start = at;
    while (at < text.size() && isDecimalDigit(text[at]))
        ++at;
    auto run = text.substr(start, at - start);
    // For an all-zero run the search gives npos, which min() cuts to the run's length: "000"
    // becomes "" and equals "0".
    run.remove_prefix(std::min(run.find_first_not_of('0'), run.size()));
    return run;
}

}

bool StringCompare::lessIgnoringCaseNumeric(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDecimalDigit(a[i]) && isDecimalDigit(b[j])) {
            auto runA = digitRun(a, i);
            auto runB = digitRun(b, j);
            // Without leading zeros the longer run is the larger number, so nothing is converted
            // and long runs cannot overflow.
            if (runA.size() != runB.size())
                return runA.size() < runB.size();
            if (runA != runB)
                return runA < runB;
            continue;
        }
        char lowerA = asciiLower(a[i++]);
        char lowerB = asciiLower(b[j++]);
        if (lowerA != lowerB)
            return lowerA < lowerB;
    }
    // Equal remainders give false, so "a01" and "a1" rank as equivalent.
    return a.size() - i < b.size() - j;
}

/*
 * Decides whether a version record is newer than the running app. isNewVersion passes the record's
 * text and the bundle's short version to numericCompare, which walks both texts in step and hands
 * each pair of digit runs to compareDigitRuns. The first difference settles the order.
 */
#include "shell/Model/Version.h"

#include "platform/foundation/NSBundle.h"

#include <string_view>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Compares the digit runs starting at `a` and `b` as numbers and moves both
// past them.
int compareDigitRuns(std::string_view text1, size_t& a, std::string_view text2, size_t& b)
{
    // Skips leading zeros but keeps the last digit, so "05" equals "5" and "00" still leaves one
    // "0" to compare.
    while (a < text1.size() && text1[a] == '0' && a + 1 < text1.size() && isDigit(text1[a + 1]))
        ++a;
    while (b < text2.size() && text2[b] == '0' && b + 1 < text2.size() && isDigit(text2[b + 1]))
        ++b;
    size_t startA = a;
    size_t startB = b;
    while (a < text1.size() && isDigit(text1[a]))
        ++a;
    while (b < text2.size() && isDigit(text2[b]))
        ++b;
    std::string_view run1 = text1.substr(startA, a - startA);
    std::string_view run2 = text2.substr(startB, b - startB);
    // Without leading zeros the longer run is the larger number: 12 beats 9 by length alone.
    // Nothing is converted to an integer, so long runs can't overflow. Runs of equal length sort
    // as text just as they do as numbers.
    if (run1.size() != run2.size())
        return run1.size() < run2.size() ? -1 : 1;
    return run1.compare(run2) < 0 ? -1 : (run1 == run2 ? 0 : 1);
}

// The platform's numeric string comparison: digit runs as numbers, every
// other character by itself.
int numericCompare(std::string_view text1, std::string_view text2)
{
    size_t a = 0;
    size_t b = 0;
    while (a < text1.size() && b < text2.size()) {
        if (isDigit(text1[a]) && isDigit(text2[b])) {
            // Equal runs return 0 with both positions already past them, so the loop goes on
            // without advancing again.
            if (int order = compareDigitRuns(text1, a, text2, b))
                return order;
            continue;
        }
        // Compared as unsigned bytes, so the order doesn't depend on whether char is signed.
        if (text1[a] != text2[b])
            return static_cast<unsigned char>(text1[a]) < static_cast<unsigned char>(text2[b]) ? -1 : 1;
        ++a;
        ++b;
    }
    // One text is used up and the longer one ranks higher: "1.2.0" is above "1.2", and an empty
    // version is below any other text.
    if (a < text1.size())
        return 1;
    return b < text2.size() ? -1 : 0;
}

} // namespace

const ModelClass& Version::classInfo()
{
    static const ModelClass& info = ModelClass::define<Version, ModelBase>("Version", {
        ModelProperty::make("versionId", &Version::versionId),
        ModelProperty::make("plat", &Version::plat),
        ModelProperty::make("version", &Version::version),
        ModelProperty::make("remind", &Version::remind),
        ModelProperty::make("remindCycle", &Version::remindCycle),
        ModelProperty::make("status", &Version::status),
        ModelProperty::make("url", &Version::url),
        ModelProperty::make("remark", &Version::remark),
    });
    return info;
}

// The record's "id" is stored in versionId.
const ModelKeyMap* Version::dictionaryMap() const
{
    static const ModelKeyMap map { { "id", "versionId" } };
    return &map;
}

bool Version::isNewVersion() const
{
    // Strictly above: a record equal to the running version is not new.
    return numericCompare(version, currentVersion()) > 0;
}

std::string Version::currentVersion()
{
    return NSBundle::mainBundle()->shortVersionString();
}

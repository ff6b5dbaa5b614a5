/*
 * Converts between hex colour texts and colours. The text is first stripped of "#" and
 * upper-cased, its length then picks the layout, and each component is read by one shared function
 * that returns a fraction of 255. The variant with a fallback builds on the optional one.
 */
#include "foundation/Category/UIColor+Extension.h"

#include "foundation/NumberText.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/Value.h"

namespace {

// Knows upper-case letters only, so callers must upper-case the text first; -1 marks anything
// else.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

double colorComponentFrom_start_length_Case(std::string_view hex, size_t start, size_t length, int component)
{
    if (component < 0 || component > 3 || start >= hex.size())
        return 0;
    // substr shortens a range that runs past the end; the check above keeps `start` inside the
    // text, as substr would throw beyond it.
    std::string digits(hex.substr(start, length));
    // A short form doubles its digit: "8" becomes "88", which is 136, or about 0.53.
    if (digits.size() == 1)
        digits += digits;
    // Reads like a hex scanner: up to the first character that is not a
    // hex digit.
    unsigned value = 0;
    for (char c : digits) {
        int digit = hexDigit(c);
        // Digits read so far still count: "1G" gives 1 / 255.
        if (digit < 0)
            break;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value / 255.0;
}

std::optional<UIColor> colorWithHexString(std::string_view hex)
{
    std::string text = TextUtil::toUpperASCII(TextUtil::replaceOccurrences(hex, "#", ""));
    auto component = [&](size_t start, size_t length, int index) {
        return colorComponentFrom_start_length_Case(text, start, length, index);
    };
    switch (text.size()) {
    case 3:
        return UIColor(component(0, 1, 0), component(1, 1, 1), component(2, 1, 2), 1.0);
    case 4:
        // Alpha comes first in the text but last in the constructor, hence the offsets 1, 2, 3 and
        // then 0.
        return UIColor(component(1, 1, 0), component(2, 1, 1), component(3, 1, 2), component(0, 1, 3));
    case 6:
        return UIColor(component(0, 2, 0), component(2, 2, 1), component(4, 2, 2), 1.0);
    case 8:
        return UIColor(component(2, 2, 0), component(4, 2, 1), component(6, 2, 2), component(0, 2, 3));
    default:
        return std::nullopt;
    }
}

std::string stringWithColor(const std::optional<UIColor>& color)
{
    if (!color)
        return "";
    // Through Value: truncates like a C cast, but NaN and huge values stay defined.
    auto scaled = [](double component) { return std::to_string(Value(component * 255).intValue()); };
    return "[" + scaled(color->red()) + "," + scaled(color->green()) + "," + scaled(color->blue()) + ","
        + NumberText::fixed(color->alpha()) + "]";
}

UIColor colorWithHex(std::string_view hex)
{
    return colorWithHexString(hex).value_or(UIColor::blackColor());
}

/*
 * Measures text for layout and splits an address's query into a dictionary. The width form hands
 * over to the size form with the largest float as height, so both measure in the same way; the
 * parser shares nothing with them.
 */
#include "foundation/Category/NSString+gameExtension.h"

#include "platform/foundation/TextUtil.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIFont.h"

#include <limits>

CGSize compatibleSizeWithFont_width_lineBreakMode(std::string_view text, const UIFont& font, CGFloat width, NSLineBreakMode mode)
{
    return compatibleSizeWithFont_size_lineBreakMode(text, font, { width, std::numeric_limits<float>::max() }, mode);
}

CGSize compatibleSizeWithFont_size_lineBreakMode(std::string_view text, const UIFont& font, CGSize size, NSLineBreakMode mode)
{
    TextAttributes attributes;
    attributes.font = font;
    NSParagraphStyle paragraph;
    paragraph.lineBreakMode = mode;
    attributes.paragraphStyle = paragraph;
    // Line-fragment layout lets the text wrap over several lines; without the option it would be
    // measured as a single line.
    return boundingRectWithSize_options_attributes(std::string(text), size, NSStringDrawingUsesLineFragmentOrigin, attributes).size;
}

std::optional<Dictionary> urlParse(std::string_view text)
{
    // Only the piece between the first and second "?" is used: "a?b=1?c=2" gives just b=1.
    auto parts = TextUtil::componentsSeparatedByString(text, "?");
    if (text.empty() || parts.size() < 2 || parts[1].empty())
        return std::nullopt;
    Dictionary pairs;
    for (const auto& piece : TextUtil::componentsSeparatedByString(parts[1], "&")) {
        auto halves = TextUtil::componentsSeparatedByString(piece, "=");
        // "x=1=2" passes this test and stores x=1; what follows a second "=" is ignored.
        if (halves.size() < 2 || halves[0].empty() || halves[1].empty())
            continue;
        pairs.set(halves[0], Value(halves[1]));
    }
    return pairs;
}

#pragma once

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

#include <string>

class CGContext;

// Lays out, measures and draws text with Pango, the way the platform's
// labels and string drawing do:
// - lines break within the width of `bounds` (word wrapping breaks an
//   overlong word by characters); a width or height of 0 or less, or of
//   kUnbounded or more, sets no limit;
// - at most `style.numberOfLines` lines (0: no limit) and only lines that fit
//   the height of `bounds` (at least one) are shown;
// - when lines are left out, the truncating modes put an ellipsis at the end
//   of the last line shown (at its head or middle for a single line); the
//   other modes simply stop after the last line; a single line in clipping
//   mode does not wrap and is cut at the width.
// Sizes are exact (not rounded): the widest shown line by the bottom of the
// last shown line. Layouts are cached per thread by text, attributes, font,
// bounds and style, so measuring a text and then drawing it in the same
// bounds lays it out once.
class TextLayout {
public:
    static constexpr CGFloat kUnbounded = 1'000'000;

    struct Metrics {
        CGSize size;
        long lineCount { 0 };
        bool truncated { false };
    };

    static Metrics measure(const std::string& text, const UIFont& font, CGSize bounds, const NSParagraphStyle& style);
    static Metrics measure(const NSAttributedString& text, const UIFont& defaultFont, CGSize bounds, const NSParagraphStyle& style);

    // Draws the layout for `rect.size` with its top left corner at
    // `rect.origin`; runs without a colour take `color`.
    static void draw(CGContext& context, const std::string& text, const UIFont& font, const UIColor& color, const CGRect& rect,
        const NSParagraphStyle& style);
    static void draw(CGContext& context, const NSAttributedString& text, const UIFont& defaultFont, const UIColor& defaultColor,
        const CGRect& rect, const NSParagraphStyle& style);

    // Where the caret stands before the character at `byteOffset` (at the
    // end when past it) in the layout for `bounds`: a rectangle of no width,
    // one line high, relative to the layout's top left corner.
    static CGRect caretRect(const std::string& text, const UIFont& font, CGSize bounds, const NSParagraphStyle& style, size_t byteOffset);

    // The style of the text's first paragraph attribute, with the number of
    // lines of `fallback`; `fallback` itself when the text has none.
    static NSParagraphStyle effectiveStyle(const NSAttributedString& text, const NSParagraphStyle& fallback);
};

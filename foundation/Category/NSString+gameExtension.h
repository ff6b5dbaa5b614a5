#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/NSParagraphStyle.h"

#include <optional>
#include <string_view>

class UIFont;

// The size of the text laid out in `width` without a height limit.
CGSize compatibleSizeWithFont_width_lineBreakMode(std::string_view text, const UIFont& font, CGFloat width, NSLineBreakMode mode);
// The size of the text's bounding rectangle within `size`, laid out in
// lines with the font and the line-break mode; exact, not rounded up.
CGSize compatibleSizeWithFont_size_lineBreakMode(std::string_view text, const UIFont& font, CGSize size, NSLineBreakMode mode);

// The query pairs of an address text: the part after its first "?" split at
// "&" and "=", pairs with an empty name or value skipped, a later name
// winning, nothing decoded. Nothing for an empty text, one without "?" or
// one whose query is empty.
std::optional<Dictionary> urlParse(std::string_view text);

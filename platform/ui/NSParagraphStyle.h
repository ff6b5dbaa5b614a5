#pragma once

#include "platform/ui/CGGeometry.h"

// Numbered as on the platform, since screens store these as integers.
enum class NSTextAlignment : long {
    Left = 0,
    Center = 1,
    Right = 2,
    Justified = 3,
    Natural = 4,
};

enum class NSLineBreakMode : long {
    ByWordWrapping = 0,
    ByCharWrapping = 1,
    ByClipping = 2,
    ByTruncatingHead = 3,
    ByTruncatingTail = 4,
    ByTruncatingMiddle = 5,
};

// How a block of text is set: alignment, how lines break or are cut, the
// extra space between lines, and how many lines at most (0: no limit).
struct NSParagraphStyle {
    NSTextAlignment alignment { NSTextAlignment::Natural };
    NSLineBreakMode lineBreakMode { NSLineBreakMode::ByWordWrapping };
    CGFloat lineSpacing { 0 };
    long numberOfLines { 0 };

    bool operator==(const NSParagraphStyle&) const = default;
};

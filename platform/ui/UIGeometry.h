/*
 * Value types for edge insets and offsets, with constexpr helpers that build, compare and apply
 * them.
 */
#pragma once

#include "platform/ui/CGGeometry.h"

// Insets measured inwards from each edge of a rectangle.
struct UIEdgeInsets {
    CGFloat top { 0 };
    CGFloat left { 0 };
    CGFloat bottom { 0 };
    CGFloat right { 0 };

    bool operator==(const UIEdgeInsets&) const = default;
};

constexpr UIEdgeInsets UIEdgeInsetsZero {};

constexpr UIEdgeInsets UIEdgeInsetsMake(CGFloat top, CGFloat left, CGFloat bottom, CGFloat right)
{
    return { top, left, bottom, right };
}

constexpr CGRect UIEdgeInsetsInsetRect(const CGRect& rect, const UIEdgeInsets& insets)
{
    // The origin moves by the left and top insets, while the size loses both sides. Insets of 10,
    // 5, 10, 5 turn a 100 by 40 rectangle at the origin into (5, 10, 90, 20). Negative insets
    // enlarge it, and nothing here clamps a size that drops below zero.
    return CGRectMake(rect.origin.x + insets.left, rect.origin.y + insets.top,
        rect.size.width - insets.left - insets.right, rect.size.height - insets.top - insets.bottom);
}

constexpr bool UIEdgeInsetsEqualToEdgeInsets(const UIEdgeInsets& a, const UIEdgeInsets& b) { return a == b; }

// A horizontal and vertical offset (a label's shift, a shadow's offset).
struct UIOffset {
    CGFloat horizontal { 0 };
    CGFloat vertical { 0 };

    bool operator==(const UIOffset&) const = default;
};

constexpr UIOffset UIOffsetZero {};
constexpr UIOffset UIOffsetMake(CGFloat horizontal, CGFloat vertical) { return { horizontal, vertical }; }

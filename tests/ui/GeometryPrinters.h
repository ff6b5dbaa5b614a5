/*
 * Formats points, sizes, rectangles and index paths for GoogleTest, which finds PrintTo by
 * argument-dependent lookup, so each overload must stay in the namespace of the type it prints.
 */
#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/NSIndexPath.h"

#include <ostream>

// Readable geometry in test failures.
inline void PrintTo(const CGPoint& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

inline void PrintTo(const CGSize& size, std::ostream* out)
{
    *out << size.width << " x " << size.height;
}

inline void PrintTo(const CGRect& rect, std::ostream* out)
{
    *out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", " << rect.size.height << ")";
}

inline void PrintTo(const NSIndexPath& path, std::ostream* out)
{
    *out << "[" << path.section() << ", " << path.row() << "]";
}

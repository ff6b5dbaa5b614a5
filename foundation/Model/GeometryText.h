#pragma once

#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/CGGeometry.h"

#include <string>
#include <string_view>

// Geometry as the platform writes it in text: "{w, h}", "{x, y}",
// "{{x, y}, {w, h}}" and "[a, b, c, d, tx, ty]". Reading takes the numbers
// of the text in order, whatever stands between them; missing ones are 0.
class GeometryText {
public:
    static std::string stringFromSize(const CGSize& size);
    static std::string stringFromPoint(const CGPoint& point);
    static std::string stringFromRect(const CGRect& rect);
    static std::string stringFromAffineTransform(const CGAffineTransform& transform);

    static CGSize sizeFromString(std::string_view text);
    static CGPoint pointFromString(std::string_view text);
    static CGRect rectFromString(std::string_view text);
    static CGAffineTransform affineTransformFromString(std::string_view text);
};

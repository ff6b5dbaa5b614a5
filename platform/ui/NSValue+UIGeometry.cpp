/*
 * Packs rectangles and points into dictionary values and reads them back by the same keys, so a
 * key changed in a valueWith function must be changed in its reader too.
 */
#include "platform/ui/NSValue+UIGeometry.h"

Value valueWithCGRect(const CGRect& rect)
{
    return Value::dictionary({
        { "x", rect.origin.x },
        { "y", rect.origin.y },
        { "width", rect.size.width },
        { "height", rect.size.height },
    });
}

CGRect CGRectValue(const Value& value)
{
    return CGRectMake(value["x"].doubleValue(), value["y"].doubleValue(), value["width"].doubleValue(), value["height"].doubleValue());
}

Value valueWithCGPoint(const CGPoint& point)
{
    return Value::dictionary({ { "x", point.x }, { "y", point.y } });
}

CGPoint CGPointValue(const Value& value)
{
    return CGPointMake(value["x"].doubleValue(), value["y"].doubleValue());
}

/*
 * Converts structures and colours to and from arrays of numbers, and gives each property kind its
 * printable name. The templates in the header rely on both number helpers, writing and reading
 * each component at the same position.
 */
#include "foundation/Model/ModelProperty.h"

namespace ModelPropertyDetail {

// Keeps the caller's order, which is all that identifies a component: a size 3 wide and 4 high
// becomes [3, 4], and numberAt(value, 1) then gives the height.
Value numbersValue(std::initializer_list<double> numbers)
{
    Array array;
    array.reserve(numbers.size());
    for (double number : numbers)
        array.emplace_back(number);
    return Value(std::move(array));
}

double numberAt(const Value& value, size_t index)
{
    return value[index].doubleValue();
}

} // namespace ModelPropertyDetail

const char* ModelProperty::kindName() const
{
    // Without a default case, compilers can warn when a new kind is left out.
    switch (m_kind) {
    case ModelPropertyKind::Text: return "NSString";
    case ModelPropertyKind::Model: return "ModelBase";
    case ModelPropertyKind::ModelList: return "ModelList";
    case ModelPropertyKind::Colour: return "UIColor";
    case ModelPropertyKind::Array: return "NSArray";
    case ModelPropertyKind::Dictionary: return "NSDictionary";
    case ModelPropertyKind::Date: return "NSDate";
    case ModelPropertyKind::Untyped: return "id";
    case ModelPropertyKind::Int8: return "char";
    case ModelPropertyKind::Int16: return "short";
    case ModelPropertyKind::Int32: return "int";
    case ModelPropertyKind::Int64: return "long long";
    case ModelPropertyKind::Float: return "float";
    case ModelPropertyKind::Double: return "double";
    case ModelPropertyKind::Size: return "CGSize";
    case ModelPropertyKind::Rect: return "CGRect";
    case ModelPropertyKind::Point: return "CGPoint";
    case ModelPropertyKind::AffineTransform: return "CGAffineTransform";
    case ModelPropertyKind::Bool: return "BOOL";
    case ModelPropertyKind::Unsigned: return "unsigned";
    }
    return "?";
}

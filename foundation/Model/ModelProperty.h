#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CGAffineTransform.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

class ModelBase;
class ModelClass;
class ModelList;

// What a declared property holds, which decides how a value is converted
// into it and written back out.
enum class ModelPropertyKind {
    Text,       // std::string (empty means none) or std::optional<std::string>
    Model,      // std::shared_ptr<M>, M a model class that is not a list
    ModelList,  // std::shared_ptr<L>, L a list class
    Colour,     // std::optional<UIColor>
    Array,      // Array: a plain list object
    Dictionary, // Dictionary: a plain dictionary object
    Date,       // std::optional<Date>
    Untyped,    // Value: an object of any kind
    Int8,
    Int16,
    Int32,
    Int64,
    Float,
    Double,
    Size,
    Rect,
    Point,
    AffineTransform,
    Bool,
    Unsigned,
};

// Reads and writes one member of a model. Every kind has one canonical
// Value form, which is also what archives keep:
//   texts: a string (null when none); numbers: integer or double; bool: a
//   bool; structures: an array of their numbers (size [w, h], rect
//   [x, y, w, h], point [x, y], transform [a, b, c, d, tx, ty]); colour:
//   [r, g, b, a] or null; date: seconds since 1970 or null; array,
//   dictionary, untyped: the value itself.
// Models and lists go through model() and setModel().
class ModelPropertyAccess {
public:
    virtual ~ModelPropertyAccess() = default;
    virtual Value get(const ModelBase& model) const = 0;
    // Takes the canonical form; a value of another kind reads as the kind's
    // empty value.
    virtual void set(ModelBase& model, const Value& value) const = 0;
    virtual std::shared_ptr<ModelBase> model(const ModelBase&) const { return nullptr; }
    virtual void setModel(ModelBase&, std::shared_ptr<ModelBase>) const { }
};

// One declared property of a model class: its name, kind, whether it may
// be set, and for models and lists the declared class.
class ModelProperty {
public:
    template<typename Owner, typename Member>
    static ModelProperty make(std::string name, Member Owner::*member);
    // A property that fills and copies leave alone (it has no setter).
    template<typename Owner, typename Member>
    static ModelProperty makeReadOnly(std::string name, Member Owner::*member);

    const std::string& name() const { return m_name; }
    ModelPropertyKind kind() const { return m_kind; }
    bool isReadOnly() const { return m_readOnly; }
    // The declared class of a Model or ModelList property, else nullptr.
    const ModelClass* declaredClass() const { return m_declaredClass ? &m_declaredClass() : nullptr; }
    const ModelPropertyAccess& access() const { return *m_access; }
    // The kind's name in diagnostics.
    const char* kindName() const;

private:
    ModelProperty(std::string name, ModelPropertyKind kind, bool readOnly, const ModelClass& (*declaredClass)(),
        std::shared_ptr<const ModelPropertyAccess> access)
        : m_name(std::move(name))
        , m_kind(kind)
        , m_readOnly(readOnly)
        , m_declaredClass(declaredClass)
        , m_access(std::move(access))
    {
    }

    template<typename Owner, typename Member>
    static ModelProperty build(std::string name, Member Owner::*member, bool readOnly);

    std::string m_name;
    ModelPropertyKind m_kind;
    bool m_readOnly;
    const ModelClass& (*m_declaredClass)();
    std::shared_ptr<const ModelPropertyAccess> m_access;
};

namespace ModelPropertyDetail {

template<typename T>
struct IsSharedModel : std::false_type { };
template<typename T>
struct IsSharedModel<std::shared_ptr<T>> : std::is_base_of<ModelBase, T> { };

template<typename T>
struct SharedElement;
template<typename T>
struct SharedElement<std::shared_ptr<T>> {
    using type = T;
};

template<typename T>
constexpr ModelPropertyKind kindOf()
{
    using K = ModelPropertyKind;
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>)
        return K::Text;
    else if constexpr (IsSharedModel<T>::value)
        return std::is_base_of_v<ModelList, typename SharedElement<T>::type> ? K::ModelList : K::Model;
    else if constexpr (std::is_same_v<T, std::optional<UIColor>>)
        return K::Colour;
    else if constexpr (std::is_same_v<T, Array>)
        return K::Array;
    else if constexpr (std::is_same_v<T, Dictionary>)
        return K::Dictionary;
    else if constexpr (std::is_same_v<T, std::optional<Date>>)
        return K::Date;
    else if constexpr (std::is_same_v<T, Value>)
        return K::Untyped;
    else if constexpr (std::is_same_v<T, bool>)
        return K::Bool;
    else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>)
        return K::Unsigned;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 1)
        return K::Int8;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 2)
        return K::Int16;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 4)
        return K::Int32;
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 8)
        return K::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return K::Float;
    else if constexpr (std::is_same_v<T, double>)
        return K::Double;
    else if constexpr (std::is_same_v<T, CGSize>)
        return K::Size;
    else if constexpr (std::is_same_v<T, CGRect>)
        return K::Rect;
    else if constexpr (std::is_same_v<T, CGPoint>)
        return K::Point;
    else if constexpr (std::is_same_v<T, CGAffineTransform>)
        return K::AffineTransform;
    else
        static_assert(sizeof(T) == 0, "a model property of a kind models cannot hold");
}

Value numbersValue(std::initializer_list<double> numbers);
double numberAt(const Value& value, size_t index);

// The canonical Value form of each member type (see ModelPropertyAccess).
template<typename T>
Value toValue(const T& member)
{
    if constexpr (std::is_same_v<T, std::string>)
        return member.empty() ? Value() : Value(member);
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
        return member ? Value(*member) : Value();
    else if constexpr (std::is_same_v<T, std::optional<UIColor>>)
        return member ? numbersValue({ member->red(), member->green(), member->blue(), member->alpha() }) : Value();
    else if constexpr (std::is_same_v<T, std::optional<Date>>)
        return member ? Value(member->timeIntervalSince1970()) : Value();
    else if constexpr (std::is_same_v<T, Array> || std::is_same_v<T, Dictionary> || std::is_same_v<T, Value>)
        return Value(member);
    else if constexpr (std::is_same_v<T, bool>)
        return Value(member);
    else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>)
        return Value(static_cast<int64_t>(member));
    else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>)
        return Value(member);
    else if constexpr (std::is_same_v<T, CGSize>)
        return numbersValue({ member.width, member.height });
    else if constexpr (std::is_same_v<T, CGRect>)
        return numbersValue({ member.origin.x, member.origin.y, member.size.width, member.size.height });
    else if constexpr (std::is_same_v<T, CGPoint>)
        return numbersValue({ member.x, member.y });
    else if constexpr (std::is_same_v<T, CGAffineTransform>)
        return numbersValue({ member.a, member.b, member.c, member.d, member.tx, member.ty });
    else
        return Value();
}

template<typename T>
void fromValue(T& member, const Value& value)
{
    const Value& v = value;
    if constexpr (std::is_same_v<T, std::string>)
        member = v.isString() ? v.asString() : std::string();
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
        member = v.isString() ? std::optional<std::string>(v.asString()) : std::nullopt;
    else if constexpr (std::is_same_v<T, std::optional<UIColor>>)
        member = v.isArray() ? std::optional<UIColor>(UIColor(numberAt(v, 0), numberAt(v, 1), numberAt(v, 2), numberAt(v, 3))) : std::nullopt;
    else if constexpr (std::is_same_v<T, std::optional<Date>>)
        member = v.isNumber() ? std::optional<Date>(Date(v.doubleValue())) : std::nullopt;
    else if constexpr (std::is_same_v<T, Array>)
        member = v.asArray();
    else if constexpr (std::is_same_v<T, Dictionary>)
        member = v.asDictionary();
    else if constexpr (std::is_same_v<T, Value>)
        member = v;
    else if constexpr (std::is_same_v<T, bool>)
        member = v.boolValue();
    else if constexpr (std::is_integral_v<T>)
        member = static_cast<T>(v.longValue());
    else if constexpr (std::is_floating_point_v<T>)
        member = static_cast<T>(v.doubleValue());
    else if constexpr (std::is_same_v<T, CGSize>)
        member = CGSizeMake(numberAt(v, 0), numberAt(v, 1));
    else if constexpr (std::is_same_v<T, CGRect>)
        member = CGRectMake(numberAt(v, 0), numberAt(v, 1), numberAt(v, 2), numberAt(v, 3));
    else if constexpr (std::is_same_v<T, CGPoint>)
        member = CGPointMake(numberAt(v, 0), numberAt(v, 1));
    else if constexpr (std::is_same_v<T, CGAffineTransform>)
        member = CGAffineTransformMake(numberAt(v, 0), numberAt(v, 1), numberAt(v, 2), numberAt(v, 3), numberAt(v, 4), numberAt(v, 5));
}

template<typename Owner, typename Member>
class MemberAccess final : public ModelPropertyAccess {
public:
    explicit MemberAccess(Member Owner::*member)
        : m_member(member)
    {
    }

    Value get(const ModelBase& model) const override
    {
        if constexpr (IsSharedModel<Member>::value)
            return Value();
        else
            return toValue(static_cast<const Owner&>(model).*m_member);
    }

    void set(ModelBase& model, const Value& value) const override
    {
        if constexpr (!IsSharedModel<Member>::value)
            fromValue(static_cast<Owner&>(model).*m_member, value);
    }

    std::shared_ptr<ModelBase> model(const ModelBase& model) const override
    {
        if constexpr (IsSharedModel<Member>::value)
            return static_cast<const Owner&>(model).*m_member;
        else
            return nullptr;
    }

    void setModel(ModelBase& model, std::shared_ptr<ModelBase> value) const override
    {
        if constexpr (IsSharedModel<Member>::value)
            static_cast<Owner&>(model).*m_member = std::dynamic_pointer_cast<typename SharedElement<Member>::type>(std::move(value));
    }

private:
    Member Owner::*m_member;
};

} // namespace ModelPropertyDetail

template<typename Owner, typename Member>
ModelProperty ModelProperty::build(std::string name, Member Owner::*member, bool readOnly)
{
    static_assert(std::is_base_of_v<ModelBase, Owner>, "properties belong to model classes");
    constexpr ModelPropertyKind kind = ModelPropertyDetail::kindOf<Member>();
    const ModelClass& (*declared)() = nullptr;
    if constexpr (ModelPropertyDetail::IsSharedModel<Member>::value)
        declared = &ModelPropertyDetail::SharedElement<Member>::type::classInfo;
    return ModelProperty(std::move(name), kind, readOnly, declared,
        std::make_shared<ModelPropertyDetail::MemberAccess<Owner, Member>>(member));
}

template<typename Owner, typename Member>
ModelProperty ModelProperty::make(std::string name, Member Owner::*member)
{
    return build(std::move(name), member, false);
}

template<typename Owner, typename Member>
ModelProperty ModelProperty::makeReadOnly(std::string name, Member Owner::*member)
{
    return build(std::move(name), member, true);
}

/*
 * Moves data between typed members and Value trees, guided by the property table of the object's
 * modelClass(). Filling from JSON, a database row or another model goes mostly through
 * setValueForProperty_Value, which filters nulls, and storeConverted, which converts by the
 * member's kind. Writing goes through dictionary() and stringValueForProperty, which produce texts
 * for the own class's properties. Archiving takes a separate path: encodeWithCoder and
 * initWithCoder use the raw accessor values of the whole class chain, and copy() is a round trip
 * through them.
 */
#include "foundation/Model/ModelBase.h"

#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/GeometryText.h"
#include "foundation/Model/ModelList.h"
#include "foundation/Model/Sqlite/Statement.h"
#include "foundation/NumberText.h"
#include "foundation/RandomBytes.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextUtil.h"

#include <cstdio>
#include <sqlite3.h>

namespace {

using Kind = ModelPropertyKind;

bool isModelKind(Kind kind)
{
    return kind == Kind::Model || kind == Kind::ModelList;
}

// A value's text for diagnostics, computed only when someone listens.
std::string describe(const Value& value)
{
    return JSON::write(value).value_or(value.stringValue());
}

std::optional<UIColor> colorFromCanonical(const Value& value)
{
    // Anything but an array means there is no colour; an array is read as red, green, blue, alpha,
    // the order canonicalColor writes.
    if (!value.isArray())
        return std::nullopt;
    return UIColor(value[0].doubleValue(), value[1].doubleValue(), value[2].doubleValue(), value[3].doubleValue());
}

Value canonicalColor(const UIColor& color)
{
    return Value::array({ color.red(), color.green(), color.blue(), color.alpha() });
}

Value canonicalGeometry(Kind kind, std::string_view text)
{
    // Members exchange geometry as a flat array: the text "{{1, 2}, {3, 4}}" becomes [1, 2, 3, 4].
    // geometryText reads the same positions back, so the two switches must change together.
    switch (kind) {
    case Kind::Size: {
        CGSize size = GeometryText::sizeFromString(text);
        return Value::array({ size.width, size.height });
    }
    case Kind::Point: {
        CGPoint point = GeometryText::pointFromString(text);
        return Value::array({ point.x, point.y });
    }
    case Kind::Rect: {
        CGRect rect = GeometryText::rectFromString(text);
        return Value::array({ rect.origin.x, rect.origin.y, rect.size.width, rect.size.height });
    }
    // Callers pass only the four geometry kinds, so what remains here is the affine transform.
    default: {
        CGAffineTransform t = GeometryText::affineTransformFromString(text);
        return Value::array({ t.a, t.b, t.c, t.d, t.tx, t.ty });
    }
    }
}

std::string geometryText(Kind kind, const Value& canonical)
{
    auto n = [&](size_t index) { return canonical[index].doubleValue(); };
    switch (kind) {
    case Kind::Size:
        return GeometryText::stringFromSize(CGSizeMake(n(0), n(1)));
    case Kind::Point:
        return GeometryText::stringFromPoint(CGPointMake(n(0), n(1)));
    case Kind::Rect:
        return GeometryText::stringFromRect(CGRectMake(n(0), n(1), n(2), n(3)));
    default:
        return GeometryText::stringFromAffineTransform(CGAffineTransformMake(n(0), n(1), n(2), n(3), n(4), n(5)));
    }
}

// The one-character text of a signed byte; bytes above 0x7f stand for
// the Latin-1 character of that code.
std::string characterText(int64_t value)
{
    // The step through int8_t and unsigned char maps a negative value to its byte: -23 becomes
    // 0xE9, which appendUTF8 receives as code 233, "é". Zero gives an empty text, which
    // storeScalar turns back into 0.
    auto byte = static_cast<unsigned char>(static_cast<int8_t>(value));
    if (byte == 0)
        return {};
    std::string text;
    TextUtil::appendUTF8(text, byte);
    return text;
}

} // namespace

const ModelClass& ModelBase::classInfo()
{
    // The null parent makes this the root of the class chain. The static reference registers the
    // class once, on the first call.
    static const ModelClass& info = ModelClass::registerClass(std::make_unique<ModelClass>("ModelBase", nullptr,
        std::vector<ModelProperty> {}, [] { return std::make_shared<ModelBase>(); }));
    return info;
}

std::shared_ptr<ModelBase> ModelBase::createWithDictionary(const ModelClass& modelClass, const Value& dictionary)
{
    auto model = modelClass.create();
    model->setAttributesWithDictionary(dictionary);
    return model;
}

std::shared_ptr<ModelBase> ModelBase::createWithJson(const ModelClass& modelClass, std::string_view json)
{
    auto model = modelClass.create();
    // A false result discards the new model, so the caller gets null instead of one with initial
    // values.
    if (!model->fillWithJson(json))
        return nullptr;
    return model;
}

bool ModelBase::fillWithJson(std::string_view json)
{
    if (json.empty())
        return false;
    auto parsed = JSON::parse(json);
    // A parse error is only logged, and the result is still true. The caller therefore keeps a
    // model, whereas empty text gives none.
    if (!parsed.ok())
        Log::error("error:{}", parsed.message);
    setAttributesWithDictionary(parsed.value);
    return true;
}

void ModelBase::setAttributesWithDictionary(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    // Both calls are virtual, so the map and the property table are those of the object's actual
    // class, even when a base class starts the fill.
    const ModelKeyMap* renames = dictionaryMap();
    const ModelClass& modelClass = this->modelClass();
    for (const auto& [key, value] : dictionary.asDictionary()) {
        const std::string* name = &key;
        if (renames) {
            if (auto renamed = renames->find(key); renamed != renames->end())
                name = &renamed->second;
        }
        // Mapping a key to an empty name in dictionaryMap is thus a way to ignore it.
        if (name->empty())
            continue;
        const ModelProperty* property = modelClass.propertyNamed(*name);
        if (!property || property->isReadOnly())
            continue;
        // The call is virtual so that a model class can convert a value before it is stored.
        setValueForProperty_Value(*property, value);
    }
}

void ModelBase::setAttributesWithStatement(const Statement& statement)
{
    Dictionary row;
    // Without a prepared statement the count is 0, so the row stays empty and no member changes.
    int columns = statement.stmt() ? sqlite3_column_count(statement.stmt()) : 0;
    for (int column = 0; column < columns; ++column) {
        const char* name = sqlite3_column_name(statement.stmt(), column);
        // SQLite numbers result columns from 0, while getString counts from 1, hence the offset. A
        // null column name becomes an empty key, which the fill skips.
        row.set(name ? name : "", statement.getString(column + 1));
    }
    setAttributesWithDictionary(Value(std::move(row)));
}

void ModelBase::setAttributesWithObject(const ModelBase& other)
{
    // The map belongs to the receiving model but is applied to the source's property names. A
    // source property "cover" would therefore land in a LiveDetail's userImg.
    const ModelKeyMap* renames = dictionaryMap();
    for (const auto& source : other.modelClass().ownProperties()) {
        const std::string* name = &source.name();
        if (renames) {
            if (auto renamed = renames->find(*name); renamed != renames->end())
                name = &renamed->second;
        }
        const ModelProperty* target = modelClass().propertyNamed(*name);
        if (!target || target->isReadOnly())
            continue;
        if (isModelKind(source.kind())) {
            // A model of the declared class is shared as it is.
            auto model = source.access().model(other);
            // The pointer is shared, not copied, so later changes to the nested model show in both
            // owners. Its class must be the target's declared class or a subclass; otherwise the
            // target keeps its value.
            if (model && isModelKind(target->kind()) && model->modelClass().isKindOfClass(*target->declaredClass()))
                target->access().setModel(*this, std::move(model));
            continue;
        }
        Value value = source.access().get(other);
        if (value.isNull())
            continue;
        // Colours and dates must bypass conversion: storeConverted takes colours only as hex text
        // and ignores dates, so their canonical values would be lost there. Between different
        // kinds the normal conversion applies.
        bool sameObjectKind = source.kind() == target->kind() && (source.kind() == Kind::Colour || source.kind() == Kind::Date);
        if (sameObjectKind)
            target->access().set(*this, value);
        else
            setValueForProperty_Value(*target, value);
    }
}

void ModelBase::setValueForProperty_Value(const ModelProperty& property, const Value& value)
{
    // A null leaves the member as it was; it does not reset it. Refilling a model therefore keeps
    // old values for keys that arrive as null.
    if (value.isNull() || property.isReadOnly())
        return;
    // The literal text "<null>" counts as null too, even for a text member.
    if (value.isString() && value.asString() == "<null>")
        return;
    storeConverted(property, value);
}

void ModelBase::storeConverted(const ModelProperty& property, const Value& value)
{
    const ModelPropertyAccess& access = property.access();
    // Each branch accepts only the shapes it can convert. A text member takes strings unchanged,
    // numbers as text, and dictionaries or arrays as JSON text. An array or dictionary member
    // ignores other shapes without a log entry.
    switch (property.kind()) {
    case Kind::Text:
        if (value.isString())
            access.set(*this, value);
        else if (value.isDictionary() || value.isArray())
            access.set(*this, JSON::write(value, true).value_or(std::string()));
        else if (value.isNumber())
            access.set(*this, value.stringValue());
        return;
    case Kind::Model:
        storeModel(property, value);
        return;
    case Kind::ModelList:
        storeModelList(property, value);
        return;
    case Kind::Colour:
        if (!value.isString())
            return;
        if (auto color = colorWithHexString(value.asString()))
            access.set(*this, canonicalColor(*color));
        return;
    case Kind::Array:
        if (value.isArray())
            access.set(*this, value);
        return;
    case Kind::Dictionary:
        if (value.isDictionary())
            access.set(*this, value);
        return;
    // No conversion to a date exists. Dates enter through the direct setters in
    // setAttributesWithObject and initWithCoder.
    case Kind::Date:
        return;
    case Kind::Untyped:
        if (Log::isEnabled(Log::Level::Error))
            Log::error("unKown Class:{} to set target Value:{}", property.name(), describe(value));
        return;
    default:
        storeScalar(property, value);
        return;
    }
}

bool ModelBase::storeFlag(const ModelProperty& property, const Value& value)
{
    // An override should stop when this returns true. Passing the flag on to the base would lead
    // to storeScalar's default branch, which stores nothing for a bool and logs an error.
    if (property.kind() != Kind::Bool || property.isReadOnly() || !(value.isNumber() || value.isString()))
        return false;
    property.access().set(*this, Value(value.boolValue()));
    return true;
}

void ModelBase::storeModel(const ModelProperty& property, const Value& value)
{
    const ModelClass& declared = *property.declaredClass();
    if (value.isDictionary()) {
        // A new model replaces the old one, so nested values are not merged: members absent from
        // the dictionary have their initial values afterwards.
        property.access().setModel(*this, createWithDictionary(declared, value));
        return;
    }
    if (value.isString()) {
        // A string is taken as JSON text. An empty one makes createWithJson return null, and that
        // null is handed to the setter.
        property.access().setModel(*this, createWithJson(declared, value.asString()));
        return;
    }
    if (Log::isEnabled(Log::Level::Error))
        Log::error("can't set the value for type:{}  withValue {} ", declared.name(), describe(value));
}

void ModelBase::storeModelList(const ModelProperty& property, const Value& value)
{
    const ModelClass& declared = *property.declaredClass();
    if (value.isString()) {
        property.access().setModel(*this, createWithJson(declared, value.asString()));
        return;
    }
    if (value.isDictionary()) {
        property.access().setModel(*this, createWithDictionary(declared, value));
        return;
    }
    // Values other than strings and dictionaries end here, and even a number replaces the member
    // with an empty list. The unchecked cast requires the declared class of a ModelList property
    // to derive from ModelList.
    auto list = declared.create();
    if (value.isArray())
        static_cast<ModelList&>(*list).setElementsWithArray(value);
    property.access().setModel(*this, std::move(list));
}

void ModelBase::storeScalar(const ModelProperty& property, const Value& value)
{
    if (!value.isNumber() && !value.isString())
        return;
    const ModelPropertyAccess& access = property.access();
    switch (property.kind()) {
    case Kind::Int8:
        // Text is taken as a character, not parsed: "7" stores its code 55, while the number 7
        // stores 7. Empty text stores 0.
        if (value.isString())
            access.set(*this, value.asString().empty() ? 0 : static_cast<int8_t>(value.asString()[0]));
        else
            access.set(*this, static_cast<int8_t>(value.longValue()));
        return;
    case Kind::Int16:
        // The cast keeps the low 16 bits, so 40000 is stored as -25536.
        access.set(*this, static_cast<int16_t>(value.intValue()));
        return;
    case Kind::Int32:
        access.set(*this, value.intValue());
        return;
    case Kind::Int64:
        access.set(*this, value.longValue());
        return;
    case Kind::Float:
    case Kind::Double:
        access.set(*this, value.doubleValue());
        return;
    case Kind::Size:
    case Kind::Rect:
    case Kind::Point:
    case Kind::AffineTransform:
        // Geometry is read from text only; a number leaves the member unchanged without a log
        // entry.
        if (value.isString())
            access.set(*this, canonicalGeometry(property.kind(), value.asString()));
        return;
    // Bool and Unsigned arrive here, so the general fill does not store them. Models with flags
    // handle them first through storeFlag.
    default:
        if (Log::isEnabled(Log::Level::Error))
            Log::error("can't support type:{} type:{}", property.kindName(), property.name());
        return;
    }
}

Dictionary ModelBase::dictionary() const
{
    Dictionary written;
    written.reserve(modelClass().ownProperties().size());
    for (const auto& property : modelClass().ownProperties()) {
        // A property without a value is left out entirely, whereas a kind that has no text form
        // appears as an empty string.
        if (auto text = stringValueForProperty(property))
            written.set(property.name(), std::move(*text));
    }
    return written;
}

std::optional<Value> ModelBase::stringValueForProperty(const ModelProperty& property) const
{
    const ModelPropertyAccess& access = property.access();
    switch (property.kind()) {
    case Kind::Text: {
        Value text = access.get(*this);
        if (text.isNull())
            return std::nullopt;
        return text;
    }
    case Kind::Model: {
        auto model = access.model(*this);
        if (!model)
            return std::nullopt;
        // The call recurses into the nested model, so models must form a tree; two that point at
        // each other would never finish. The same holds for archivedValue.
        return Value(model->dictionary());
    }
    case Kind::ModelList: {
        auto list = access.model(*this);
        if (!list)
            return std::nullopt;
        return Value(static_cast<const ModelList&>(*list).arrayString());
    }
    case Kind::Colour:
        return Value(stringWithColor(colorFromCanonical(access.get(*this))));
    case Kind::Array:
    case Kind::Dictionary:
    case Kind::Date:
        Log::error("can't get string value for property:{}", property.name());
        return Value("");
    case Kind::Untyped:
        Log::error("unKown Class to set target Value");
        return Value("");
    case Kind::Int8:
        // The value is written as a character, matching how storeScalar reads text: 65 becomes
        // "A", not "65".
        return Value(characterText(access.get(*this).longValue()));
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64:
        return Value(std::to_string(access.get(*this).longValue()));
    case Kind::Float:
    case Kind::Double:
        return Value(NumberText::fixed(access.get(*this).doubleValue()));
    case Kind::Size:
    case Kind::Rect:
    case Kind::Point:
    case Kind::AffineTransform:
        return Value(geometryText(property.kind(), access.get(*this)));
    case Kind::Bool:
    case Kind::Unsigned:
        Log::error("can't support type:{} type:{}", property.kindName(), property.name());
        return Value("");
    }
    // Reached only by a kind without a case above; dictionary() then omits the property.
    return std::nullopt;
}

std::string ModelBase::description() const
{
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    // Uses the same own-class texts as dictionary(), so inherited members and the real values of
    // bools do not show in the description.
    std::string text = JSON::write(Value(dictionary()), true).value_or("{}");
    return std::string(address) + ":<" + modelClass().name() + "> " + text;
}

std::shared_ptr<ModelBase> ModelBase::copy() const
{
    // Nested models are archived and rebuilt too, so the copy shares none of them with the
    // original, unlike setAttributesWithObject.
    return unarchive(archivedValue());
}

Value ModelBase::archivedValue() const
{
    Dictionary archive;
    // modelClass() is virtual, so the name is that of the actual class. unarchive can then rebuild
    // a derived model from a base reference.
    archive.setArchiveClassName(modelClass().name());
    encodeWithCoder(archive);
    return Value(std::move(archive));
}

std::shared_ptr<ModelBase> ModelBase::unarchive(const Value& archived)
{
    if (!archived.isDictionary())
        return nullptr;
    // Lookup is by name, and a class is registered when its classInfo() first runs. That is why
    // the typed unarchive<T> calls T::classInfo() beforehand.
    const ModelClass* modelClass = ModelClass::named(archived.asDictionary().archiveClassName());
    if (!modelClass)
        return nullptr;
    auto model = modelClass->create();
    model->initWithCoder(archived.asDictionary());
    return model;
}

void ModelBase::encodeWithCoder(Dictionary& archive) const
{
    Dictionary properties;
    properties.reserve(modelClass().allProperties().size());
    for (const ModelProperty* property : modelClass().allProperties()) {
        if (!isModelKind(property->kind())) {
            properties.set(property->name(), property->access().get(*this));
            continue;
        }
        auto model = property->access().model(*this);
        // An absent model is stored as a null under its name. On reading, unarchive turns that
        // null into an empty pointer, so the absence survives the round trip.
        properties.set(property->name(), model ? model->archivedValue() : Value());
    }
    archive.set("dictionary", Value(std::move(properties)));
}

void ModelBase::initWithCoder(const Dictionary& archive)
{
    // Names are property names, so dictionaryMap plays no part here. Names the class does not know
    // are skipped, and properties the archive lacks keep their initial values.
    for (const auto& [name, value] : archive["dictionary"].asDictionary()) {
        const ModelProperty* property = modelClass().propertyNamed(name);
        if (!property)
            continue;
        if (!isModelKind(property->kind())) {
            // Goes straight to the accessor, because the value is already in canonical form and a
            // conversion could reject or alter it.
            property->access().set(*this, value);
            continue;
        }
        auto model = unarchive(value);
        // Null is stored, but a model of an unrelated class is dropped, so the member never holds
        // a type other than the declared one.
        if (!model || model->modelClass().isKindOfClass(*property->declaredClass()))
            property->access().setModel(*this, std::move(model));
    }
}

void ModelBase::insertItem(const ModelBase&)
{
    Log::error("not impletion-[ModleBase insertItem:]");
}

void ModelBase::deleteItem(const ModelBase&)
{
    Log::error("not impletion-[ModleBase deleteItem:]");
}

std::vector<std::shared_ptr<ModelBase>> ModelBase::selectMutiItem_Args(std::string_view, const Array&)
{
    // The empty result makes selectSingleItem_Args return null for a class without a select of its
    // own.
    return {};
}

void ModelBase::updateValue_ForColumn_Key_TableName(const Value& value, std::string_view column, std::string_view keyProperty,
    std::string_view table) const
{
    // keyProperty serves as both property name and column name in the WHERE clause, so the two
    // must be spelled alike.
    const ModelProperty* property = modelClass().propertyNamed(keyProperty);
    Value keyValue = property ? property->access().get(*this) : Value();
    // An unknown property gives a null value and is refused here as well, before any SQL is run.
    if (!keyValue.isString()) {
        Log::error("update for nonstring value key is not suport!");
        return;
    }
    updateValue_ForColumn_Key_KeyValue_TableName(value, column, keyProperty, keyValue, table);
}

void ModelBase::updateValue_ForColumn_Key_KeyValue_TableName(const Value& value, std::string_view column, std::string_view key,
    const Value& keyValue, std::string_view table) const
{
    // Placeholders can stand only for values, so the names are joined into the text. With table
    // "room", column "status" and key "liveRoomId" it reads "UPDATE room SET status=? WHERE
    // liveRoomId=?". Binding positions start at 1 and follow the question marks: first the new
    // value, then the key.
    std::string sql = "UPDATE " + std::string(table) + " SET " + std::string(column) + "=? WHERE " + std::string(key) + "=?";
    Statement statement = Statement::statementWithsql(sql);
    statement.bindString_forIndex(value, 1);
    statement.bindString_forIndex(keyValue, 2);
    statement.step();
    statement.reset();
}

std::string ModelBase::generateUUID()
{
    // The system's random source: these keys protect request credentials.
    uint64_t words[2] = {};
    RandomBytes::fill(words, sizeof words);
    // The masks below fix two hex digits and leave the other bits random. A high word ending in
    // CDEF ends in 4DEF, so digit 13 is always 4. A low word starting with F starts with B, since
    // its top two bits become 10; digit 17 is therefore 8, 9, A or B.
    uint64_t high = words[0];
    uint64_t low = words[1];
    // Version 4, variant 1.
    high = (high & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    low = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    // Room for 32 digits and the terminating zero. The %016 width keeps leading zeros, so the
    // length never varies.
    char text[33];
    std::snprintf(text, sizeof text, "%016llX%016llX", static_cast<unsigned long long>(high), static_cast<unsigned long long>(low));
    return text;
}

#pragma once

#include "foundation/Model/ModelClass.h"
#include "foundation/Model/ModelProperty.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class Statement;

// JSON key to property name.
using ModelKeyMap = std::unordered_map<std::string, std::string>;

// The base of every data model. A model class declares typed members and
// lists them in its classInfo() (see ModelClass); ModelBase fills them from
// a JSON dictionary, JSON text, a database row or another model, converting
// each value to the member's kind, and writes them back out as a dictionary
// of texts. A model class declares, besides its members:
//
//     static const ModelClass& classInfo();
//     const ModelClass& modelClass() const override { return classInfo(); }
//
// Filling never fails: a value that cannot be converted is skipped (with a
// diagnostic at error level), text that is not JSON leaves the initial
// values. Models are built and read on one thread at a time.
class ModelBase {
public:
    ModelBase() = default;
    virtual ~ModelBase() = default;
    ModelBase(const ModelBase&) = delete;
    ModelBase& operator=(const ModelBase&) = delete;

    static const ModelClass& classInfo();
    virtual const ModelClass& modelClass() const { return classInfo(); }

    // A new model filled from a dictionary; a value that is not a
    // dictionary gives a model with its initial values.
    template<typename T>
    static std::shared_ptr<T> createWithDictionary(const Value& dictionary)
    {
        return std::dynamic_pointer_cast<T>(createWithDictionary(T::classInfo(), dictionary));
    }
    static std::shared_ptr<ModelBase> createWithDictionary(const ModelClass& modelClass, const Value& dictionary);

    // A new model built from JSON text: nothing for an empty text; text that
    // is not a JSON object leaves the initial values (a list class wants an
    // array and gives nothing otherwise).
    template<typename T>
    static std::shared_ptr<T> createWithJson(std::string_view json)
    {
        return std::dynamic_pointer_cast<T>(createWithJson(T::classInfo(), json));
    }
    static std::shared_ptr<ModelBase> createWithJson(const ModelClass& modelClass, std::string_view json);

    // A new model filled from the current row of a statement.
    template<typename T>
    static std::shared_ptr<T> createWithStatement(const Statement& statement)
    {
        auto model = std::make_shared<T>();
        model->setAttributesWithStatement(statement);
        return model;
    }

    // A new model filled from the properties that `other`'s own class
    // declares (not those it inherits), by name.
    template<typename T>
    static std::shared_ptr<T> createWithObject(const ModelBase& other)
    {
        auto model = std::make_shared<T>();
        model->setAttributesWithObject(other);
        return model;
    }

    // Fills the properties named by the dictionary's keys (after renaming by
    // dictionaryMap); a value that is not a dictionary changes nothing.
    virtual void setAttributesWithDictionary(const Value& dictionary);
    // Every column of the row, by name, as text (NULL as "").
    void setAttributesWithStatement(const Statement& statement);
    void setAttributesWithObject(const ModelBase& other);
    // Converts and stores one value. A model class may override it to
    // convert a value first, then call the base.
    virtual void setValueForProperty_Value(const ModelProperty& property, const Value& value);
    // The renaming of JSON keys; none by default.
    virtual const ModelKeyMap* dictionaryMap() const { return nullptr; }

    // The properties this model's own class declares, written out as texts
    // (nested models as dictionaries, lists as arrays of dictionaries);
    // inherited properties are not included. A list has no dictionary form.
    virtual Dictionary dictionary() const;
    // One property written out; nothing when it holds nothing.
    virtual std::optional<Value> stringValueForProperty(const ModelProperty& property) const;
    virtual std::string description() const;

    // A deep copy of the same class: every property of the class chain,
    // bools and lists included.
    std::shared_ptr<ModelBase> copy() const;
    template<typename T>
    std::shared_ptr<T> copyAs() const { return std::dynamic_pointer_cast<T>(copy()); }

    // The model as an archive value: a dictionary named after the model's
    // class that keeps every property losslessly. unarchive() gives it back
    // as a model of that class (nothing for a damaged value or a class that
    // is not defined).
    Value archivedValue() const;
    static std::shared_ptr<ModelBase> unarchive(const Value& archived);
    template<typename T>
    static std::shared_ptr<T> unarchive(const Value& archived)
    {
        T::classInfo();
        return std::dynamic_pointer_cast<T>(unarchive(archived));
    }

    // Stored models override these class-level hooks with functions of the
    // same names; updateItem<T> and selectSingleItem<T> call T's.
    static void insertItem(const ModelBase& item);
    static void deleteItem(const ModelBase& item);
    static std::vector<std::shared_ptr<ModelBase>> selectMutiItem_Args(std::string_view sql, const Array& args);
    template<typename T>
    static void updateItem(const T& item)
    {
        T::deleteItem(item);
        T::insertItem(item);
    }
    template<typename T>
    static std::shared_ptr<ModelBase> selectSingleItem_Args(std::string_view sql, const Array& args)
    {
        auto items = T::selectMutiItem_Args(sql, args);
        return items.empty() ? nullptr : items.front();
    }

    // "UPDATE table SET column=? WHERE key=?" on the shared database, with
    // this model's value of the key property (which must be text) or an
    // explicit key value. Table and column names come from model classes'
    // own constants, never from input.
    void updateValue_ForColumn_Key_TableName(const Value& value, std::string_view column, std::string_view keyProperty,
        std::string_view table) const;
    void updateValue_ForColumn_Key_KeyValue_TableName(const Value& value, std::string_view column, std::string_view key,
        const Value& keyValue, std::string_view table) const;

    // 32 upper-case hex digits of a new random UUID.
    static std::string generateUUID();

protected:
    // Reads JSON text into the model; false when the text gives no model.
    virtual bool fillWithJson(std::string_view json);
    // The archive's parts: "dictionary" holds every property of the chain in
    // its canonical form; lists add their elements.
    virtual void encodeWithCoder(Dictionary& archive) const;
    virtual void initWithCoder(const Dictionary& archive);
    // The conversion tables, without the checks of setValueForProperty.
    void storeConverted(const ModelProperty& property, const Value& value);
    // Fills a bool property from a JSON bool, number or numeric text, which
    // the general fill leaves alone; false for any other property or value.
    // Models whose service sends flags call it first in their
    // setValueForProperty_Value.
    bool storeFlag(const ModelProperty& property, const Value& value);

private:
    void storeModel(const ModelProperty& property, const Value& value);
    void storeModelList(const ModelProperty& property, const Value& value);
    void storeScalar(const ModelProperty& property, const Value& value);
};

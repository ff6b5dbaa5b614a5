#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The base of the comment-service answer models, with the lenient readers
// they read their keys with: a missing key or JSON null gives the reader's
// default, never an error.
class ZRBaseResponse {
public:
    ZRBaseResponse() = default;
    // The base reads nothing.
    explicit ZRBaseResponse(const Value&) { }
    virtual ~ZRBaseResponse() = default;

    // The value as a signed 32-bit number (a number or a numeric text); -1
    // when missing or null.
    static int32_t getIntValueFromDict_Key(const Value& dict, std::string_view key);
    // The value when it is a number; 0 otherwise.
    static int64_t getLongValueFromDict_Key(const Value& dict, std::string_view key);
    // The value's truth; false when missing or null.
    static bool getBoolValueFromDict_Key(const Value& dict, std::string_view key);
    // The value when it is text; nothing otherwise (a number, an object or
    // an array is no text a model should take).
    static std::optional<std::string> getStringValueFromDict_Key(const Value& dict, std::string_view key);

    // One model per element of the array under `key` that is a JSON object,
    // in order; an empty list when the value is not an array.
    template<typename Model>
    static std::vector<std::shared_ptr<Model>> objectsFromDict_Key(const Value& dict, std::string_view key)
    {
        std::vector<std::shared_ptr<Model>> models;
        for (const auto& element : dict[key].asArray()) {
            if (element.isDictionary())
                models.push_back(std::make_shared<Model>(element));
        }
        return models;
    }
    // The model of the JSON object under `key`; nothing for any other value.
    template<typename Model>
    static std::shared_ptr<Model> objectFromDict_Key(const Value& dict, std::string_view key)
    {
        const Value& value = dict[key];
        return value.isDictionary() ? std::make_shared<Model>(value) : nullptr;
    }
};

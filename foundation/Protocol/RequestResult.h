#pragma once

#include "foundation/Model/ModelBase.h"
#include "platform/foundation/Value.h"

#include <map>
#include <memory>
#include <string>

// What a request hands to its delegate or success block: the parsed reply
// (null for an empty one), or the model a request class built from it, or
// the models it built by key (a dictionary of models).
struct RequestResult {
    Value value;
    std::shared_ptr<ModelBase> model;
    std::map<std::string, std::shared_ptr<ModelBase>> modelsByKey {};

    template<typename T>
    std::shared_ptr<T> modelAs() const
    {
        return std::dynamic_pointer_cast<T>(model);
    }

    template<typename T>
    std::shared_ptr<T> modelForKey(const std::string& key) const
    {
        auto found = modelsByKey.find(key);
        return found == modelsByKey.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
};

#pragma once

#include "foundation/Model/ModelBase.h"
#include "platform/foundation/Value.h"

#include <memory>

// What a request hands to its delegate or success block: the parsed reply
// (null for an empty one), or the model a request class built from it.
struct RequestResult {
    Value value;
    std::shared_ptr<ModelBase> model;

    template<typename T>
    std::shared_ptr<T> modelAs() const
    {
        return std::dynamic_pointer_cast<T>(model);
    }
};

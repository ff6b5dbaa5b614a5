#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// The mobile-game API's reply envelope: {"errno": number or numeric text
// (0 = success), "message": text, "data": {"pageInfo": {...}, "list": ...}}.
class QGServerResponse : public ModelBase {
public:
    static constexpr int64_t noResultCode = std::numeric_limits<int64_t>::max();

    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    // An envelope for a reply that is not an object: "数据错误".
    static std::shared_ptr<QGServerResponse> unparsedResponse();

    // Reads the envelope (instead of the generic fill).
    void setAttributesWithDictionary(const Value& dictionary) override;

    bool success = false;
    std::optional<std::string> message;
    int64_t resultCode = noResultCode;
    // Null when the reply's "data" is not an object.
    Value data;
    // Null when "data"."pageInfo" is not an object.
    Value pageInfo;
    // "data"."list", whatever it holds (null when absent).
    Value list;
};

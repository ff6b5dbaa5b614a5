#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <string_view>

// The base of the feedback requests: hands the parsed answer on unchanged
// and reads back the answers its subclasses archive.
class FeedbackRequest : public RequestBase {
public:
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

protected:
    // The answer archived under `key` (archived text read as its JSON);
    // null when nothing is archived.
    Value archivedAnswer(std::string_view key) const;
};

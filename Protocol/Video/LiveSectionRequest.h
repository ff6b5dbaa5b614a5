#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>

class LiveSectionList;

// The game sections of the live column. Every answer is archived whole
// (also an empty one), so the column bar can be built from the last one
// before the network answers. The answer's model is a LiveSectionList of
// the reply's "result" array.
class LiveSectionRequest : public RequestBase {
public:
    static constexpr const char* cacheKey = "LiveSectionRequest";

    void getSectionList();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The sections of the archived reply; an empty list when none.
    std::shared_ptr<LiveSectionList> getCacheData() const;
    static std::shared_ptr<LiveSectionList> sectionsOf(const Value& reply);
};

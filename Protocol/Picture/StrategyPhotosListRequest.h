#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>
#include <string>

class PictureList;

// The pictures of one strategy picture group, from the content API. A good
// answer (a non-empty "result" array) stamps the group's refresh time and
// is archived; the answer is a PictureList model of Pictures carrying only
// bigUrl (the full-size address) and content (the description). Nothing for
// any other answer, which stamps and archives nothing.
class StrategyPhotosListRequest : public RequestBase {
public:
    void getPhotosLiswithID(int32_t groupId);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    static std::shared_ptr<PictureList> getResultObjectFromJsonDic(const Value& answer);
    // The archived pictures of a group; an empty list when none.
    std::shared_ptr<PictureList> getCacheDataWithID(int32_t groupId) const;
    // The archived answer of a group as it came; nothing when none.
    std::optional<Value> archivedAnswerWithID(int32_t groupId) const;

    static std::string refreshKeyForGroup(int32_t groupId);
    static std::string archiveKeyForGroup(int32_t groupId);

    int32_t picGroupID = 0;
};

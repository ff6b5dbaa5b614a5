#pragma once

#include "Protocol/Picture/PictureApiRequest.h"

#include <cstdint>
#include <string>

// One page of the funny-picture groups of a section. The list pages by the
// "maxPublicDate" cursor; "pageIndex" only says whether this is the first
// page, which is archived per section. The answer: the groups as a
// PhotosList model and {"total": the groups of all pages}; nothing for an
// answer without data.
class PhotosListRequest : public PictureApiRequest {
public:
    // Every picture-list request carries it (requestKey).
    static constexpr const char* kRequestKey = "PhotosListRequestKey+asdfsdfsd";

    PhotosListRequest();

    // `params`: "sections", "pageIndex", "pageSize", "maxPublicDate",
    // "platCode"; all but "pageIndex" go out as the query.
    void PhotosListWithParams(const Dictionary& params);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archived first page of a section in the same form.
    RequestResult getCacheDataWithSections(const std::string& sections) const;

    static std::string cacheKeyForSections(const std::string& sections) { return sections + "_2.0"; }

    std::string cacheId;
    int32_t pageIndex = 0;
};

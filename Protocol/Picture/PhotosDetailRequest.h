#pragma once

#include "Protocol/Picture/PictureApiRequest.h"

#include <memory>
#include <string>

class PictureList;

// The pictures of one funny-picture group, archived under the group id. The
// answer: a PictureList model; nothing for an answer without data.
class PhotosDetailRequest : public PictureApiRequest {
public:
    // `params`: "photosID" (the group id) and "platCode", sent as the query.
    void PhotosDetailWithParams(const Dictionary& params);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archive of cacheId; an empty list when nothing is archived.
    std::shared_ptr<PictureList> getCacheData() const;

    std::string cacheId;
};

#pragma once

#include "Protocol/Picture/PictureApiRequest.h"

#include <memory>

class PhotosList;

// The picture API's quick list of funny-picture groups, with its own
// archive ("Square"). The answer: a PhotosList model, nothing for an answer
// without data.
class PhotosInSquare : public PictureApiRequest {
public:
    void photosListWithParams(const Dictionary& params);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    std::shared_ptr<PhotosList> getCacheData() const;
};

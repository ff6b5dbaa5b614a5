/*
 * Fetches the pictures of one group and archives the raw answer under the group id. Both the live
 * and the archived answer are read through dataList, and cacheId links the request, its answer and
 * the archive.
 */
#include "Protocol/Picture/PhotosDetailRequest.h"

#include "Model/Picture/PictureList.h"

void PhotosDetailRequest::PhotosDetailWithParams(const Dictionary& params)
{
    cacheId = params["photosID"].stringValue();
    setPictureApiPath("api/photos/detail", params);
    startRequest();
}

RequestResult PhotosDetailRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    auto list = dataList(result);
    if (!list)
        return {};
    cacheProtocol_withKey(result, cacheId);
    return RequestResult { Value(), ModelList::createWithArray<PictureList>(*list) };
}

// Reads whatever cacheId names at the time, so it must be set first, by PhotosDetailWithParams or
// by the owner.
std::shared_ptr<PictureList> PhotosDetailRequest::getCacheData() const
{
    auto archived = getProtocolCacheDataWithKey(cacheId);
    if (!archived)
        return std::make_shared<PictureList>();
    auto list = dataList(unarchived(*archived));
    return list ? ModelList::createWithArray<PictureList>(*list) : std::make_shared<PictureList>();
}

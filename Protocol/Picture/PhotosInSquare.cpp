/*
 * Fetches the quick list of groups and keeps the last answer that had data. One fixed archive key
 * serves all objects of this class, whatever parameters they were called with.
 */
#include "Protocol/Picture/PhotosInSquare.h"

#include "Model/Picture/PhotosList.h"

namespace {

constexpr const char* kArchiveKey = "Square";

std::shared_ptr<PhotosList> groupsOf(const Value& answer)
{
    auto list = PictureApiRequest::dataList(answer);
    return list ? ModelList::createWithArray<PhotosList>(*list) : nullptr;
}

} // namespace

void PhotosInSquare::photosListWithParams(const Dictionary& params)
{
    setPictureApiPath("api/photos/quick", params);
    startRequest();
}

RequestResult PhotosInSquare::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    auto groups = groupsOf(result);
    // An answer without data gives null groups and does not touch the archive, so the earlier list
    // stays available.
    if (groups)
        cacheProtocol_withKey(result, kArchiveKey);
    return RequestResult { Value(), groups };
}

std::shared_ptr<PhotosList> PhotosInSquare::getCacheData() const
{
    auto archived = getProtocolCacheDataWithKey(kArchiveKey);
    return archived ? groupsOf(unarchived(*archived)) : nullptr;
}

/*
 * Fetches one page of a section's groups and archives the first page. photosPageOf turns live and
 * archived answers into the same result, a model plus the total. The section and page index stored
 * when asking decide later whether and where the answer is archived.
 */
#include "Protocol/Picture/PhotosListRequest.h"

#include "Model/Picture/PhotosList.h"

namespace {

RequestResult photosPageOf(const Value& answer)
{
    auto list = PictureApiRequest::dataList(answer);
    if (!list)
        return {};
    RequestResult page;
    page.model = ModelList::createWithArray<PhotosList>(*list);
    page.value = Value::dictionary({ { "total", answer["Data"]["Total"] } });
    return page;
}

} // namespace

PhotosListRequest::PhotosListRequest()
{
    requestKey = kRequestKey;
}

void PhotosListRequest::PhotosListWithParams(const Dictionary& params)
{
    cacheId = params["sections"].stringValue();
    pageIndex = params["pageIndex"].intValue();
    // The work is done on a copy, so that "pageIndex" can be taken out of the query without
    // changing the caller's dictionary.
    Dictionary query = params;
    query.remove("pageIndex");
    setPictureApiPath("api/photos/list", query);
    startRequest();
}

RequestResult PhotosListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    RequestResult page = photosPageOf(result);
    // Just page 0 with data is archived; storing later pages under the same key would put them in
    // the first page's place. Section "7" is kept under "7_2.0".
    if (page.model && pageIndex == 0)
        cacheProtocol_withKey(result, cacheKeyForSections(cacheId));
    return page;
}

RequestResult PhotosListRequest::getCacheDataWithSections(const std::string& sections) const
{
    auto archived = getProtocolCacheDataWithKey(cacheKeyForSections(sections));
    return archived ? photosPageOf(unarchived(*archived)) : RequestResult {};
}

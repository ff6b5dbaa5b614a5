/*
 * Keeps the growing list of one picture section on top of a single reused PhotosListRequest.
 * Getting a page passes the parameters to that request, whose answer comes back through the
 * delegate methods, updates photosArray and total, and is then reported to the listener. pageIndex
 * is read both when asking and when the answer arrives, so it must not change in between.
 */
#include "Protocol/Picture/PhotosDataService.h"

#include "Model/Picture/PhotosList.h"
#include "Protocol/Picture/PhotosListRequest.h"

PhotosDataService::PhotosDataService()
    : photosArray(std::make_shared<PhotosList>())
{
}

PhotosDataService::~PhotosDataService()
{
    if (m_request)
        m_request->delegate.reset();
}

PhotosListRequest& PhotosDataService::request()
{
    // Made on first use, not in the constructor, where weak_from_this() would still be empty. The
    // service itself must be owned by a shared_ptr for the same reason.
    if (!m_request) {
        m_request = std::make_shared<PhotosListRequest>();
        m_request->delegate = weak_from_this();
    }
    return *m_request;
}

void PhotosDataService::getPhotosListWithParams(Dictionary params)
{
    params.set("pageSize", "10");
    params.set("pageIndex", std::to_string(pageIndex));
    params.set("platCode", "IOS");
    requestSections = params["sections"].stringValue();
    request().PhotosListWithParams(params);
}

void PhotosDataService::getCacheDataWithParams(const Dictionary& params)
{
    // Reads the archive directly: the listener is not called, and requestSections and pageIndex
    // stay as they were.
    RequestResult page = request().getCacheDataWithSections(params["sections"].stringValue());
    photosArray = page.modelAs<PhotosList>() ? page.modelAs<PhotosList>() : std::make_shared<PhotosList>();
    total = page.value["total"].intValue();
}

void PhotosDataService::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    total = result.value["total"].intValue();
    // The cast requires that this service is the delegate of PhotosListRequest objects only.
    requestSections = static_cast<PhotosListRequest&>(request).cacheId;
    auto groups = result.modelAs<PhotosList>();
    // A later page is added to the list, and one without groups leaves it as it is; page 0
    // replaces the list. With 10 groups on page 0 and 10 on page 1 the list holds 20.
    if (pageIndex != 0) {
        if (groups)
            photosArray->addObjectFromModelList(*groups);
    } else {
        photosArray = groups ? groups : std::make_shared<PhotosList>();
    }
    if (auto listener = delegate.lock())
        listener->getPhotosDataSuccess(true);
}

// A failure leaves the groups and total fetched so far in place.
void PhotosDataService::requestFailed_errorCode(RequestHelper&, int32_t)
{
    if (auto listener = delegate.lock())
        listener->getPhotosDataSuccess(false);
}

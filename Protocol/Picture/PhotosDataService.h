#pragma once

#include "foundation/Protocol/RequestDelegate.h"

#include <cstdint>
#include <memory>
#include <string>

class PhotosList;
class PhotosListRequest;

class PhotosDataServiceDelegate {
public:
    virtual ~PhotosDataServiceDelegate() = default;
    virtual void getPhotosDataSuccess(bool success) = 0;
};

// The paging of one funny-picture list: fetches a section's groups ten at a
// time, keeps the groups fetched so far and tells its delegate when an
// answer came. The owner sets pageIndex (0 for a first page) and hands the
// publish-date cursor; on each answer it compares requestSections with the
// section it shows.
class PhotosDataService : public RequestDelegate, public std::enable_shared_from_this<PhotosDataService> {
public:
    PhotosDataService();
    ~PhotosDataService() override;

    // `params` holds "sections" and "maxPublicDate"; the service adds
    // "pageSize", "pageIndex" and "platCode".
    void getPhotosListWithParams(Dictionary params);
    // The archived first page of {"sections": id}.
    void getCacheDataWithParams(const Dictionary& params);

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    std::weak_ptr<PhotosDataServiceDelegate> delegate;
    int32_t pageIndex = 0;
    int32_t total = 0;
    std::shared_ptr<PhotosList> photosArray;
    std::string requestSections;

private:
    PhotosListRequest& request();

    std::shared_ptr<PhotosListRequest> m_request;
};

#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>
#include <string>
#include <vector>

class ActivityListModel;

// A page of the portal's activities ("rest/cont/activity/list"). The
// delegate's result carries a Page model; a reply without activities gives
// no model. Every failure shows a toast, whatever the silent mode says.
class ActivityListRequest : public RequestBase {
public:
    class Page : public ModelBase {
    public:
        std::vector<std::shared_ptr<ActivityListModel>> model;
        long pageNo = 0;
        long totalCount = 0;
    };

    ActivityListRequest();

    void requestMethodPostWithDic(const Dictionary& params);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    static std::shared_ptr<Page> handleJsonObjs(const Value& reply);

    std::string cacheListKey;
};

#pragma once

#include "Protocol/Video/LiveSiteRequest.h"

#include <string>

// The live site's follow service: follow or unfollow an anchor (by master
// id), ask whether the user follows one, list every followed anchor. The
// answer is the reply when it is a JSON object ({"code", "msg", "obj"}),
// else nothing.
class LiveSubscribeRequest : public LiveSiteRequest {
public:
    void subScrbieLiveReporterWithId_IsSubscribe(const std::string& masterId, bool subscribe);
    void subScrbieLiveReporterWithId_IsSubscribe_Susess_Fail(const std::string& masterId, bool subscribe, SuccessBlock success,
        FailBlock fail);
    void querySubscribeStateByReporterID_Susess_Fail(const std::string& masterId, SuccessBlock success, FailBlock fail);
    void querySubscribedList_Fail(SuccessBlock success, FailBlock fail);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};

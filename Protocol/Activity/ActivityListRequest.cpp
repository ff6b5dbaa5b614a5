/*
 * Posts the caller's parameters to the activity list and turns the reply into a Page.
 * requestMethodPostWithDic fills postDictionary and then starts the request; a non-null reply goes
 * through handleJsonObjs, while a failure ends in one toast. The parsing is static and touches no
 * request state.
 */
#include "Protocol/Activity/ActivityListRequest.h"

#include "Model/Activity/ActivityListModel.h"
#include "Model/Activity/ActivityListModelList.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "platform/net/ServiceSettings.h"

ActivityListRequest::ActivityListRequest()
{
    requestMethod = "POST";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/activity/list";
}

void ActivityListRequest::requestMethodPostWithDic(const Dictionary& params)
{
    for (const auto& [name, value] : params)
        postDictionary.set(name, value);
    startRequest();
}

RequestResult ActivityListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (result.isNull())
        return {};
    return RequestResult { Value(), handleJsonObjs(result) };
}

std::shared_ptr<ActivityListRequest::Page> ActivityListRequest::handleJsonObjs(const Value& reply)
{
    const Value& datas = reply["datas"];
    auto list = ModelList::createWithArray<ActivityListModelList>(datas["list"]);
    // No Page is made for an empty list, so the pageNo and totalCount of such a reply are dropped
    // too.
    if (!list || list->count() == 0)
        return nullptr;
    auto page = std::make_shared<Page>();
    for (const auto& element : *list)
        page->model.push_back(std::static_pointer_cast<ActivityListModel>(element));
    page->pageNo = datas["pageNo"].longValue();
    page->totalCount = datas["totalCount"].longValue();
    return page;
}

void ActivityListRequest::handleRequestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    RequestHelper::handleRequestFailed_errorCode(request, errorCode);
    // Reachability outranks the code: without a connection the unreachable toast is shown even for
    // 504.
    if (!reachablityToInternet()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    // For example, 504 counts as slow, while 500 gets the loading-error text.
    bool slow = errorCode == 0 || errorCode == 408 || errorCode == 502 || errorCode == 504;
    ToastPresenter::showMessage(slow ? "网络不太给力哦，一会再试试~" : "数据加载异常，请稍后重试");
}

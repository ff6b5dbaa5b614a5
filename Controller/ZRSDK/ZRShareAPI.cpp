/*
 * Builds the comment service's topic and comment requests: loading, counting, listing, replies and
 * actions. Each method gathers its parameters into a dictionary and passes it with a path to the
 * base class's getRequest, which returns the request to the caller. The access token is not kept
 * here but borrowed from the user operations of the shared ZRSDK.
 */
#include "Controller/ZRSDK/ZRShareAPI.h"

#include "Controller/ZRSDK/ZROAuthAPI.h"
#include "Controller/ZRSDK/ZRSDK.h"

ZRShareAPI::ZRShareAPI(std::string clientId, std::string clientSecret)
    : ZRAPIBase(std::move(clientId), std::move(clientSecret))
{
}

// Looked up at each call, so a token installed by a sign-in or removed by a logout takes effect
// without rebuilding this object. The result is null when the user operations hold no token.
std::shared_ptr<ZRAccessToken> ZRShareAPI::currentAccessToken() const
{
    // This local reference keeps the user operations alive while the token is read, even if the
    // client replaces them meanwhile.
    auto oauth = ZRSDK::getInstance()->oauthApi();
    return oauth ? oauth->accessToken : nullptr;
}

std::shared_ptr<ZRBaseRequest> ZRShareAPI::getTopicInfo_TopicTitle_TopicSourceId_TopicKeywords_TopicDesc_OrderBy_LayoutStyle_PageSize_RequestDelegate(
    const Text& topicUrl, const Text& topicTitle, const Text& topicSourceId, const Text& topicKeywords, const Text& topicDesc,
    const Text& orderBy, const Text& layoutStyle, long pageSize, Delegate delegate) const
{
    Dictionary params;
    setIfGiven(params, "topic_url", topicUrl);
    setIfGiven(params, "topic_title", topicTitle);
    setIfGiven(params, "topic_source_id", topicSourceId);
    setIfGiven(params, "topic_keywords", topicKeywords);
    setIfGiven(params, "topic_desc", topicDesc);
    setIfGiven(params, "order_by", orderBy);
    setIfGiven(params, "style", layoutStyle);
    setIfPositive(params, "page_size", pageSize);
    return getRequest("2/topic/load", std::move(params), std::move(delegate));
}

// The second argument, the client id, is accepted but ignored; passing a different id does not
// change the request.
std::shared_ptr<ZRBaseRequest> ZRShareAPI::getCommentCountWithSID_client_id_requestKey_RequestDelegate(const Text& topicSourceIds,
    const Text&, const Text& requestKey, Delegate delegate) const
{
    Dictionary params;
    setIfGiven(params, "topic_source_id", topicSourceIds);
    setIfGiven(params, "requestKey", requestKey);
    return getRequest("2/topic/count", std::move(params), std::move(delegate));
}

// Here the page number comes before the page size, while getCommentReply takes the size first.
// Both are plain longs, so swapped arguments compile without complaint.
std::shared_ptr<ZRBaseRequest> ZRShareAPI::getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate(const Text& topicId,
    const Text& orderBy, long pageNo, long pageSize, const Text& layoutStyle, Delegate delegate) const
{
    Dictionary params;
    setIfGiven(params, "topic_id", topicId);
    setIfPositive(params, "page_size", pageSize);
    setIfPositive(params, "page_no", pageNo);
    setIfGiven(params, "style", layoutStyle);
    setIfGiven(params, "order_by", orderBy);
    return getRequest("2/topic/comments", std::move(params), std::move(delegate));
}

std::shared_ptr<ZRBaseRequest> ZRShareAPI::getCommentReply_TopicId_PageSize_PageNo_RequestDelegate(const std::string& commentId,
    const std::string& topicId, long pageSize, long pageNo, Delegate delegate) const
{
    // Both ids are put in unconditionally, even when empty, unlike the optional topic id of the
    // comment list.
    Dictionary params { { "comment_id", commentId }, { "topic_id", topicId } };
    setIfPositive(params, "page_size", pageSize);
    setIfPositive(params, "page_no", pageNo);
    return getRequest("2/comment/replies", std::move(params), std::move(delegate));
}

std::shared_ptr<ZRBaseRequest> ZRShareAPI::doTopicAction_TopicId_TopicRequestKey_RequestDelegate(int32_t actionType, const std::string& topicId,
    const Text& topicRequestKey, Delegate delegate) const
{
    // The action number is sent as decimal text, so 2 goes out as "2"; its range is not checked
    // here.
    Dictionary params { { "action_type", std::to_string(actionType) }, { "topic_id", topicId } };
    setIfGiven(params, "topic_request_key", topicRequestKey);
    return getRequest("2/topic/action", std::move(params), std::move(delegate));
}

std::shared_ptr<ZRBaseRequest> ZRShareAPI::doCommentAction_CommentId_TopicId_TopicRequestKey_CmtRequestKey_RequestDelegate(int32_t actionType,
    const std::string& commentId, const std::string& topicId, const Text& topicRequestKey, const Text& cmtRequestKey, Delegate delegate) const
{
    // A comment action names its topic as well as the comment, and each of the two can have its
    // own optional request key.
    Dictionary params { { "action_type", std::to_string(actionType) }, { "comment_id", commentId }, { "topic_id", topicId } };
    setIfGiven(params, "topic_request_key", topicRequestKey);
    setIfGiven(params, "cmt_request_key", cmtRequestKey);
    return getRequest("2/comment/action", std::move(params), std::move(delegate));
}

// Both credentials must be non-empty. Otherwise the delegate, if still alive, is told directly
// within this call and on the caller's thread, before false is returned. The failure comes with a
// null request, so delegates must not dereference that pointer unchecked.
bool ZRShareAPI::checkCondition(Delegate delegate) const
{
    if (!clientId.empty() && !clientSecret.empty())
        return true;
    if (auto target = delegate.lock()) {
        target->onZRRequestFailed_Error(nullptr, NSError { "API Failed", missingCredentialsCode, "missing clientId or clientSecret",
            Value::dictionary({ { "sdkerror_info", "missing clientId or clientSecret" }, { "user_friendly_msg", "sdk缺少特定信息" } }) });
    }
    return false;
}

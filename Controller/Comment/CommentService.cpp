/*
 * Turns asks for a topic or a page into requests, and their answers into the shared comment list.
 * Each ask passes through startRequest, which marks it as the latest, and both callbacks drop an
 * answer to an older one. pageIndex is read again when the answer arrives, so it has to stay
 * unchanged between ask and answer. The object must be owned by a shared_ptr: the requests get a
 * weak pointer to it, and tellDelegate calls shared_from_this.
 */
#include "Controller/Comment/CommentService.h"

#include "Controller/ZRSDK/ZRSDK.h"
#include "Controller/ZRSDK/ZRShareAPI.h"
#include "foundation/Protocol/ProtocolHelper.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/OperationQueue.h"
#include "shell/Config.h"

namespace {

std::string topicKey(const char* prefix, const std::string& topicId)
{
    return prefix + topicId;
}

}

CommentService::CommentService()
    : commentArray(std::make_shared<CommentList>())
    , m_commOperationQueue(std::make_unique<OperationQueue>())
{
}

CommentService::~CommentService()
{
    m_commOperationQueue->cancelAllOperations();
}

void CommentService::getTopicIdRequest_andSourceId(const std::string& topicUrl, int32_t itemNumber)
{
    // Item 57 becomes the source id "57_1_10009".
    getTopicIdRequest_andSourceString_andPageSize(topicUrl, std::to_string(itemNumber) + "_1_10009", pageSize);
}

void CommentService::getTopicIdRequest_andSourceString(const std::string& topicUrl, const std::string& topicSourceId)
{
    getTopicIdRequest_andSourceString_andPageSize(topicUrl, topicSourceId, pageSize);
}

void CommentService::getTopicIdRequest_andSourceString_andPageSize(const std::string& topicUrl, const std::string& topicSourceId, long size)
{
    auto api = ZRSDK::getInstance()->shareApi();
    startRequest(api->getTopicInfo_TopicTitle_TopicSourceId_TopicKeywords_TopicDesc_OrderBy_LayoutStyle_PageSize_RequestDelegate(topicUrl,
        std::nullopt, topicSourceId, std::nullopt, std::nullopt, std::nullopt, std::nullopt, size, weak_from_this()));
}

void CommentService::getCommentsRequest(const std::string& topicId)
{
    // The callbacks read these fields, so they are set before the request starts. Topic "42" gives
    // the data key "zr_comment_list_cache_data_42".
    commentId = topicId;
    dataCacheKey = topicKey("zr_comment_list_cache_data_", topicId);
    refreshCacheKey = topicKey("zr_comment_list_cache_refresh_", topicId);
    auto api = ZRSDK::getInstance()->shareApi();
    startRequest(api->getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate(topicId, std::nullopt, pageIndex, pageSize, std::nullopt,
        weak_from_this()));
}

void CommentService::startRequest(const std::shared_ptr<ZRBaseRequest>& request)
{
    if (!request)
        return;
    // Recorded before the request is queued, so its answer already finds it as the latest. The
    // older request is not cancelled, only ignored when it answers.
    m_latestRequest = request;
    m_commOperationQueue->addOperation(request);
}

bool CommentService::isSuperseded(const ZRBaseRequest* request) const
{
    // A null request counts as current, so its failure still reaches the owner. Comparing
    // addresses works because m_latestRequest keeps its request alive, and no other can share that
    // address.
    return request && request != m_latestRequest.get();
}

void CommentService::getCommentListWithData(const Value& answer)
{
    if (pageIndex == 1)
        commentArray->array.clear();
    commentArray->addCommentsOfAnswer(answer, anonymousNickname);
    commendId = std::to_string(answer["topic_id"].longValue());
    total = answer["cmt_sum"].intValue();
}

std::string CommentService::protocolCacheFileName() const
{
    // Changing isPersistenceCache redirects both reads and writes, so archives under the other
    // directory are no longer found.
    return (isPersistenceCache ? ProtocolHelper::persistenceProtocolCacheDir() : ProtocolHelper::protocolCacheDir()) + "/CommentService";
}

void CommentService::cacheProtocol_withKey(const Value& answer, std::string_view key) const
{
    KeyedArchive::writeValue(ProtocolHelper::archivePath(protocolCacheFileName(), key), key, answer);
}

std::optional<Value> CommentService::getProtocolCacheDataWithKey(std::string_view key) const
{
    return KeyedArchive::readValue(ProtocolHelper::archivePath(protocolCacheFileName(), key), key);
}

void CommentService::onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData)
{
    if (isSuperseded(&request))
        return;
    getCommentListWithData(jsonData);
    // An empty first page leaves the archive of an earlier visit alone.
    if (pageIndex == 1 && commentArray->count() > 0) {
        // The raw answer is stored, so the failure path can pass it through getCommentListWithData
        // like a live one.
        cacheProtocol_withKey(jsonData, dataCacheKey);
        Config::setLastRefreshDate_forKey(std::nullopt, refreshCacheKey);
    }
    tellDelegate(true);
}

// Without any answer the archived first page stands in for page 1. A later
// page is not filled from it (that would list page 1 again), and without an
// archive the owner hears of the failure rather than of an empty topic.
void CommentService::onZRRequestFailed_Error(ZRBaseRequest* request, const NSError& error)
{
    if (isSuperseded(request))
        return;
    // Only this code turns to the archive; another failure is reported at once.
    bool offline = error.code == ZRBaseRequest::httpErrorBase;
    auto archived = offline && pageIndex == 1 && !commentId.empty() ? getProtocolCacheDataWithKey(dataCacheKey) : std::nullopt;
    if (!archived) {
        tellDelegate(false);
        return;
    }
    getCommentListWithData(*archived);
    // The owner gets true here as well, so the flag does not tell an archived page from a fresh
    // one.
    tellDelegate(true);
}

void CommentService::tellDelegate(bool success)
{
    // Keeps the service alive if the owner drops it inside the callback.
    auto keep = shared_from_this();
    if (auto owner = delegate.lock())
        owner->getCommentDataSuccess(success);
}

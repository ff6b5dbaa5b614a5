#pragma once

#include "Controller/Comment/CommentServiceDelegate.h"
#include "Controller/ZRSDK/ZRRequestDelegate.h"
#include "Model/Comment/CommentList.h"

#include <memory>
#include <optional>
#include <string>

class OperationQueue;

// The comment list of one item on the comment service: finds the item's
// topic by its source id, asks for pages of 20 of the topic's comments,
// reads them into Comment records and keeps the first page on disk, so
// that without any network the list still shows. The owner sets
// pageIndex (1 to refresh, one more for the next page) before asking, and
// hears getCommentDataSuccess after the answer to its latest ask: an
// earlier ask still on its way when the next one starts is not read, as it
// would be read against the page asked since (its page appended after the
// next, or a lookup taken for a first page). Owned by one screen; going
// away cancels whatever it asked for. Main thread.
class CommentService : public ZRRequestDelegate, public std::enable_shared_from_this<CommentService> {
public:
    static constexpr long pageSize = 20;
    // The nickname of a comment whose writer has none.
    static constexpr const char* anonymousNickname = "orvikapp用户";

    CommentService();
    ~CommentService() override;
    CommentService(const CommentService&) = delete;
    CommentService& operator=(const CommentService&) = delete;

    // The topic of a funny-picture group: source id "%i_1_10009".
    void getTopicIdRequest_andSourceId(const std::string& topicUrl, int32_t itemNumber);
    void getTopicIdRequest_andSourceString(const std::string& topicUrl, const std::string& topicSourceId);
    void getTopicIdRequest_andSourceString_andPageSize(const std::string& topicUrl, const std::string& topicSourceId, long size);
    // Page pageIndex of the topic's comments.
    void getCommentsRequest(const std::string& topicId);
    void startRequest(const std::shared_ptr<ZRBaseRequest>& request);

    // Reads one answer: the comments (replacing the list on page 1), the
    // topic id and the count.
    void getCommentListWithData(const Value& answer);

    // The first-page archive, in the request layer's reply-cache format.
    std::string protocolCacheFileName() const;
    void cacheProtocol_withKey(const Value& answer, std::string_view key) const;
    std::optional<Value> getProtocolCacheDataWithKey(std::string_view key) const;

    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData) override;
    void onZRRequestFailed_Error(ZRBaseRequest* request, const NSError& error) override;

    std::weak_ptr<CommentServiceDelegate> delegate;
    int32_t pageIndex = 1;
    int32_t total = 0;
    std::shared_ptr<CommentList> commentArray;
    // The topic id of the last answer read, as text.
    std::string commendId;
    std::string refreshCacheKey;
    std::string dataCacheKey;
    bool isPersistenceCache = false;
    // The topic whose comments were last asked for.
    std::string commentId;

private:
    void tellDelegate(bool success);
    // Whether a later ask has started since `request` (none when the ask
    // failed before it was made).
    bool isSuperseded(const ZRBaseRequest* request) const;

    std::unique_ptr<OperationQueue> m_commOperationQueue;
    std::shared_ptr<ZRBaseRequest> m_latestRequest;
};

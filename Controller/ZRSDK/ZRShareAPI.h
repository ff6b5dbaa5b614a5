#pragma once

#include "Controller/ZRSDK/ZRAPIBase.h"

#include <optional>

// The comment-service operations that need no signed-in user: topic
// lookups, comment counts and lists, replies and actions. They carry the
// access token that the client's user operations hold.
class ZRShareAPI : public ZRAPIBase {
public:
    using Text = std::optional<std::string>;
    using Delegate = std::weak_ptr<ZRRequestDelegate>;

    static constexpr long missingCredentialsCode = 990301;

    ZRShareAPI(std::string clientId, std::string clientSecret);

    // "2/topic/load": the topic of an item (found or made by its source id)
    // with its counts and first page of comments.
    std::shared_ptr<ZRBaseRequest> getTopicInfo_TopicTitle_TopicSourceId_TopicKeywords_TopicDesc_OrderBy_LayoutStyle_PageSize_RequestDelegate(
        const Text& topicUrl, const Text& topicTitle, const Text& topicSourceId, const Text& topicKeywords, const Text& topicDesc,
        const Text& orderBy, const Text& layoutStyle, long pageSize, Delegate delegate) const;
    // "2/topic/count": the counts of the topics whose source ids are joined
    // by ","; answers {"result": {source id: {"sum": n}}}. The client id
    // argument is ignored: the client's own is sent.
    std::shared_ptr<ZRBaseRequest> getCommentCountWithSID_client_id_requestKey_RequestDelegate(const Text& topicSourceIds,
        const Text& ignoredClientId, const Text& requestKey, Delegate delegate) const;
    // "2/topic/comments": one page of a topic's comments.
    std::shared_ptr<ZRBaseRequest> getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate(const Text& topicId, const Text& orderBy,
        long pageNo, long pageSize, const Text& layoutStyle, Delegate delegate) const;
    // "2/comment/replies": one page of the replies to a comment.
    std::shared_ptr<ZRBaseRequest> getCommentReply_TopicId_PageSize_PageNo_RequestDelegate(const std::string& commentId, const std::string& topicId,
        long pageSize, long pageNo, Delegate delegate) const;
    // "2/topic/action" and "2/comment/action".
    std::shared_ptr<ZRBaseRequest> doTopicAction_TopicId_TopicRequestKey_RequestDelegate(int32_t actionType, const std::string& topicId,
        const Text& topicRequestKey, Delegate delegate) const;
    std::shared_ptr<ZRBaseRequest> doCommentAction_CommentId_TopicId_TopicRequestKey_CmtRequestKey_RequestDelegate(int32_t actionType,
        const std::string& commentId, const std::string& topicId, const Text& topicRequestKey, const Text& cmtRequestKey, Delegate delegate) const;

    // Whether client id and secret are both set; otherwise the delegate
    // hears of code 990301 (without a request).
    bool checkCondition(Delegate delegate) const;

protected:
    std::shared_ptr<ZRAccessToken> currentAccessToken() const override;
};

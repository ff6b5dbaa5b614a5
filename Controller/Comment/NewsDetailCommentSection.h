#pragma once

#include "Controller/Comment/NewsCommentSuccessDelegate.h"
#include "Controller/Comment/SendCommentDelegate.h"
#include "Controller/ZRSDK/ZRRequestDelegate.h"
#include "Model/Comment/Comment.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NewsCommentViewController;
class NewsDetail;
class OperationQueue;
class SendCommentView;
class UIView;

// The comments of an article screen: the comment area at the end of the
// article page (its latest five comments, first from the article's copy in
// the reply cache, then from the comment service's topic), the comment
// count the screen shows in its bar, the comment input over the screen and
// the comment list screen it opens. A comment written on the screen or on
// its list shows at once, before the service has it.
//
// The screen owns one and tells it what it needs through Host. Main
// thread; the topic lookup runs on the section's own queue, which goes away
// with it.
class NewsDetailCommentSection : public ZRRequestDelegate,
                                 public SendCommentDelegate,
                                 public NewsCommentSuccessDelegate,
                                 public std::enable_shared_from_this<NewsDetailCommentSection> {
public:
    static constexpr size_t shownComments = 5;
    static constexpr const char* inputPageName = "评论输入页";
    static constexpr const char* articlePageName = "新闻详情页";

    // What the article screen does for the section.
    struct Host {
        // Runs a script in the article page.
        std::function<void(const std::string& script)> evaluateScript;
        // The comment count changed: the bar's count item is rebuilt.
        std::function<void(int32_t totalCount)> commentCountChanged;
        // The comment input opened (true) or closed (false).
        std::function<void(bool open)> commentInputChanged;
    };

    explicit NewsDetailCommentSection(Host host);
    ~NewsDetailCommentSection() override;

    // The article shown: its id, title and comment-service source id.
    void setArticle(int64_t newsId, std::string title, std::string topicSourceId);

    // The page asked for its comments ("load"): the cached copy now, the
    // service's topic later.
    void loadComment();
    // Reads an answer's comments (at most the first five) and count.
    void getCommentListWithData(const Value& answer);

    // Opens the comment input over `screen`.
    void commentButtonClicked(UIView& screen);
    // The screen is about to turn: the input's keyboard goes.
    void willRotate();
    // The article's comment list screen, opened on this section's topic.
    std::shared_ptr<NewsCommentViewController> makeCommentListScreen(const std::shared_ptr<NewsDetail>& article, int64_t newsClientId,
        int64_t newsColumnID);

    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData) override;
    void onZRRequestFailed_Error(ZRBaseRequest*, const NSError&) override { }
    void sendButtonClickedWithString(const std::string& text) override;
    void hideSendCommentView() override;
    void newsCommentSuccessWith(const std::shared_ptr<Comment>& comment) override;

    // The page's copy of the shown comments: {"cmt_sum": "n", "comments":
    // [{"passport": {"nickname"}, "ip_location", "content", "create_time"
    // (a number), "comment_id"}]}.
    static std::string UpdateCommentsWithModelToJsonString(const std::vector<std::shared_ptr<Comment>>& comments, int32_t totalCount);
    // The script that hands an answer (JSON text, or "(null)" for none) to
    // the page.
    static std::string updateScript(const std::string& answerText);
    // The key of an article's copy in the reply cache.
    static std::string cacheKey(int64_t newsId);

    const std::vector<std::shared_ptr<Comment>>& commentsArray() const { return m_commentsArray; }
    int32_t totalCount() const { return m_totalCount; }
    const std::string& topicId() const { return m_topicId; }
    const std::shared_ptr<SendCommentView>& sendCommentView() const { return m_sendCommentView; }

private:
    void startRequest(const std::shared_ptr<ZRBaseRequest>& request);
    std::optional<std::string> knownTopicId() const;
    std::optional<Value> cachedAnswer() const;
    void storeCopy(const std::string& text) const;
    void tellCount();

    Host m_host;
    int64_t m_newsId { 0 };
    std::string m_title;
    std::string m_topicSourceId;
    std::vector<std::shared_ptr<Comment>> m_commentsArray;
    int32_t m_totalCount { 0 };
    int32_t m_pageIndex { 1 };
    std::string m_topicId { "0" };
    std::unique_ptr<OperationQueue> m_operationQueue;
    std::shared_ptr<SendCommentView> m_sendCommentView;
};

#pragma once

#include "Controller/Comment/CommentListBaseViewController.h"
#include "Controller/Comment/NewsCommentSuccessDelegate.h"
#include "Controller/ZRSDK/ZRRequestDelegate.h"
#include "foundation/Model/NewsDetail.h"

#include <memory>
#include <optional>
#include <string>

class OperationQueue;

// All comments of one article, twenty at a time, talking to the comment
// service directly: a topic lookup first when the article's topic is not
// known, then pages of the topic. The first page is kept in the reply cache
// and shown at once on the next visit. A comment written here is listed at
// the top and handed back to the article screen.
class NewsCommentViewController : public CommentListBaseViewController, public ZRRequestDelegate {
public:
    static constexpr const char* kInterfaceFile = "NewsCommentViewController";
    static constexpr const char* refreshDateKey = "NewsComment_RefreshDate";
    static constexpr long pageSize = 20;

    NewsCommentViewController();
    ~NewsCommentViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Set by the opener before the screen shows.
    std::weak_ptr<NewsCommentSuccessDelegate> delegate;
    int64_t newsId = 0;
    int64_t newsClientId = 0;
    int64_t newsColumnID = 0;
    std::string topicSourceId;
    std::optional<std::string> topicId;
    std::string NewsTitle;
    std::shared_ptr<NewsDetail> newsDetail;

    int32_t pageIndex() const { return m_pageIndex; }
    int32_t totalCount() const { return m_totalCount; }

    void getCommentsRequest();
    void getTopicIdRequest();
    void fetchComments();
    void commentButtonClicked();
    void getCommentListWithData(const Value& answer);
    // The first-page archive's key: "newsComment" and the article id.
    std::string archiveKey() const;

    void pullTableViewDidTriggerRefresh(PullTableView&) override;
    void pullTableViewDidTriggerLoadMore(PullTableView&) override;
    void sendButtonClickedWithString(const std::string& text) override;
    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData) override;
    void onZRRequestFailed_Error(ZRBaseRequest* request, const NSError& error) override;

protected:
    std::shared_ptr<CommentInputOverlay> makeCommentInput() override;

private:
    void startRequest(const std::shared_ptr<ZRBaseRequest>& request);
    void showArchivedFirstPage();
    void archiveFirstPage(const Value& answer);

    int32_t m_pageIndex { 1 };
    int32_t m_totalCount { 0 };
    std::unique_ptr<OperationQueue> m_operationQueue;
};

#pragma once

#include "Controller/Comment/CommentErrorTableViewCell.h"
#include "Controller/Game/GameRelateDealDelegate.h"
#include "Controller/ZRSDK/ZRRequestDelegate.h"
#include "Model/Comment/Comment.h"
#include "UIHelper/PullTableView.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameRelateDealManager;
class ModelBase;
class OperationQueue;
class Video;
class VideoCommentListDelegate;
class VideoPlayerViewDelegate;
class ZRBaseRequest;

// What the two comment lists of a video share: the video's topic on the
// comment service with its comments twenty to a page (the first page kept
// in the reply cache under the video's id), pull to refresh and load more,
// a comment written here listed at the top at once, the optional row of
// game offers and the swipes to the full comment screen and back. Only the
// newest comment-service operation answers. The subclasses lay out their
// rows and decide what a refresh asks. Main thread.
class VideoCommentListViewController : public BaseUIViewController,
                                       public UITableViewDataSource,
                                       public UITableViewDelegate,
                                       public PullTableViewDelegate,
                                       public ZRRequestDelegate,
                                       public GameRelateDealDelegate,
                                       public CommentErrorTableViewCellDelegate {
public:
    static constexpr long pageSize = 20;
    static constexpr const char* refreshDateKey = "VideoComment_RefreshDate";
    static constexpr const char* topicSourceFormatTail = "_V_90008";
    static constexpr const char* offlineToast = "哎呀,手机好像是没连上网~";
    static constexpr CGFloat adRowHeight = 70;
    static constexpr CGFloat statusRowHeight = 100;

    ~VideoCommentListViewController() override;

    void setDelegate(std::weak_ptr<VideoCommentListDelegate> delegate) { m_delegate = std::move(delegate); }
    void setViewDelegate(std::weak_ptr<VideoPlayerViewDelegate> delegate) { m_viewDelegate = std::move(delegate); }
    void setVideo(std::shared_ptr<Video> video) { m_video = std::move(video); }
    const std::shared_ptr<Video>& video() const { return m_video; }
    void setIsShowAD(bool show) { m_isShowAD = show; }
    bool isShowAD() const { return m_isShowAD; }

    // Starts the list's refresh (its loading page while it has no rows).
    void fetchComments();
    // Forgets the comments, the offers and the topic; the list is not reloaded.
    void clearComments();
    void reloadTableView();
    // Lists a comment just handed to the service at the top, before the
    // service has it.
    void sendCommentWithString(const std::string& text);
    void setTableBottom();
    void sendCommentButtonClicked();

    const std::optional<std::string>& topicId() const { return m_topicId; }
    int32_t totalCount() const { return m_totalCount; }
    bool bGetCommentSucceed() const { return m_bGetCommentSucceed; }
    int32_t pageIndex() const { return m_pageIndex; }
    bool lastLoadFailed() const { return m_lastLoadFailed; }
    const std::vector<std::shared_ptr<Comment>>& commentsArray() const { return m_commentsArray; }
    const std::vector<std::shared_ptr<ModelBase>>& advertisementDataArray() const { return m_advertisementDataArray; }
    const std::shared_ptr<PullTableView>& listView() const { return m_listView; }

    void loadView() override;
    void viewDidLoad() override;
    void gesturesSwipeLeftAction() override;
    void gesturesSwipeRightAction() override;

    bool respondsToSelector(std::string_view selector) const override;
    void pullTableViewDidTriggerLoadMore(PullTableView&) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;
    void refreshButtonClicked(CommentErrorTableViewCell&) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData) override;
    void onZRRequestFailed_Error(ZRBaseRequest* request, const NSError& error) override;
    // Reads a reply's comments and total; page 1 replaces the list.
    void getCommentListWithData(const Value& reply);

protected:
    VideoCommentListViewController();

    std::shared_ptr<VideoCommentListDelegate> listDelegate() const { return m_delegate.lock(); }
    // Asks for the offers of the video's games, when the row may show.
    void getGameRelateAdvertisement();
    void getTopicIdRequest();
    void getCommentsRequest();
    void setPageIndex(int32_t page) { m_pageIndex = page; }
    void replaceAdvertisements(const std::vector<std::shared_ptr<ModelBase>>& offers);

    bool hasAdRow() const { return !m_advertisementDataArray.empty(); }
    std::shared_ptr<UITableViewCell> adCell(UITableView& tableView);
    std::shared_ptr<UITableViewCell> commentCell(UITableView& tableView, size_t index);
    std::shared_ptr<UITableViewCell> statusCell(UITableView& tableView);
    CGFloat commentRowHeight(size_t index) const;

private:
    std::string cacheKey() const;
    void startRequest(const std::shared_ptr<ZRBaseRequest>& operation);
    void showRequestFailed();
    void adRightButtonTapped(const std::shared_ptr<ModelBase>& offer, const std::shared_ptr<UIView>& card);
    GameRelateDealManager& advertisementManager();

    std::weak_ptr<VideoCommentListDelegate> m_delegate;
    int32_t m_pageIndex = 1;
    bool m_isShowAD = false;
    bool m_bGetCommentSucceed = false;
    bool m_lastLoadFailed = false;
    int32_t m_totalCount = 0;
    std::shared_ptr<Video> m_video;
    std::unique_ptr<OperationQueue> m_operationQueue;
    std::optional<std::string> m_topicId;
    std::shared_ptr<PullTableView> m_listView;
    std::weak_ptr<VideoPlayerViewDelegate> m_viewDelegate;
    std::vector<std::shared_ptr<ModelBase>> m_advertisementDataArray;
    std::vector<std::shared_ptr<Comment>> m_commentsArray;
    std::shared_ptr<GameRelateDealManager> m_advertisementManager;
};

/*
 * Declares a controller that acts as delegate and data source for its own table, tab control,
 * network request, image loading and comment service. Answers from the network and the user's taps
 * therefore come back as calls on one object and meet in its private fields. The game code leads
 * to two separate loads, the game's record and its comments, each with its own data state, so one
 * can be loaded while the other is not. One table shows both tabs, so what it displays depends on
 * the selected tab as well as on the loaded data.
 */
#pragma once

#include "Controller/Comment/CommentServiceDelegate.h"
#include "Controller/Comment/SendCommentDelegate.h"
#include "Controller/Game/CombinedSegmentedControlDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "foundation/imageloader/KVWebImageManagerDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough here because these types appear only behind shared_ptr or
// references. The delegate interfaces are base classes and need their full headers.
class Comment;
class CommentService;
class CombinedSegmentedControl;
class JumboStatusView;
class PublicCommentView;
class QGGameDetailPullTableView;
class QGGameDetailRequest;
class StarView;
class UIBarButtonItem;
class UIButton;
class UIControl;
class UIImageView;
class UILabel;

// The page of one mobile game: a header with icon, blurred backdrop, score,
// size, type and download count; a table with two tabs ("游戏详情": the
// information row; "评论": the game's comments) under a tab control; a
// bottom bar that follows the tab (download and strategy buttons, or the
// comment bar); subscription, gifts and sharing. The record loads once per
// screen, when it first appears.
class QGGameDetailViewController : public BaseUIViewController, public RequestDelegate, public PullTableViewDelegate,
                                   public UITableViewDataSource, public UITableViewDelegate, public CombinedSegmentedControlDelegate,
                                   public KVWebImageManagerDelegate, public CommentServiceDelegate, public SendCommentDelegate {
public:
    static constexpr const char* kInterfaceFile = "QGGameDetailViewController";
    // The opener's page types.
    static constexpr long kInformation = 0;
    // Page types and tab indexes are both plain long, so the compiler won't catch a mix-up. There
    // are three page types but two tabs: 2 is a valid type and not a valid tab.
    static constexpr long kComments = 1;
    static constexpr long kCommentInput = 2;
    // The record's and the comments' data states (those of JumboStatusView,
    // with 4 for loaded).
    static constexpr long kLoaded = 4;

    // The game's comment topic on the comment service.
    static constexpr const char* kTopicSourceFormat = "%lld_QG_90124";

    QGGameDetailViewController();
    ~QGGameDetailViewController() override;
    // Takes no game code, so m_gameCode keeps its initial 0 until setGameCode is called; make
    // takes both values at once.
    explicit QGGameDetailViewController(long initialType);
    // A page for the game, opened on a tab.
    static std::shared_ptr<QGGameDetailViewController> make(int64_t gameCode, long initialType = kInformation);

    int64_t gameCode() const { return m_gameCode; }
    // Only stores the number. It starts no request and clears nothing already loaded, so set it
    // before the screen first appears.
    void setGameCode(int64_t gameCode) { m_gameCode = gameCode; }
    // Type 2 opens the comment tab with the input open.
    void setPageType(long type);
    long pageType() const { return m_pageType; }
    long originalPageType() const { return m_originalPageType; }
    bool shouldPopInput() const { return m_shouldPopInput; }
    // Compare with kLoaded instead of testing for nonzero, since the states shared with
    // JumboStatusView are not "loaded" either.
    long detailDataState() const { return m_detailDataState; }
    long commentDataState() const { return m_commentDataState; }

    void loadView() override;
    void viewDidLoad() override;
    // In the UIKit life cycle this runs again whenever the screen comes back, for instance after a
    // pushed page is closed, so work meant to happen once needs its own guard.
    // viewDidLayoutSubviews can also run many times and must be repeatable.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void requestGameDetailData();
    void setDetailDataState(long state);
    void setCommentDataState(long state);
    void statusViewClicked();
    // A count below 0 changes nothing; above 99 reads "99+".
    void setCommentCount(long count);

    // The bottom bar of the information tab, built once per screen.
    void detailBottomSetup();
    void btnDownloadClicked();
    void goStrategyController();
    void btnSubscribeClicked();
    void btnGiftClicked();
    void shareBarButtonClicked();

    // The comments road: the topic, then pages of its comments.
    void loadTopicID();
    void loadCommentListData(bool more);
    // Receives a flag and no comments, so the list itself has to be read from the comment service.
    void getCommentDataSuccess(bool success) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& tableView) override;
    void btnPopCommentClicked();
    void sendButtonClickedWithString(const std::string& text) override;
    void hideSendCommentView() override;
    void sendCommentFinished(bool success) override;
    const std::string& topicID() const { return m_topicID; }
    // Refers to the live list, not a copy. A later load can change it and invalidate iterators or
    // element references, so copy the vector to keep a snapshot.
    const std::vector<std::shared_ptr<Comment>>& aryComment() const { return m_aryComment; }
    const std::shared_ptr<PublicCommentView>& sendCommentView() const { return m_sendCommentView; }

    // Not const, unlike the outlet getters, so const methods can't call it.
    const std::shared_ptr<CombinedSegmentedControl>& segmentControl();
    void segmentedControlSelected_atIndex(CombinedSegmentedControl& control, long index) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void webImageManager_didFinishWithImage(KVWebImageManager& manager, const std::shared_ptr<UIImage>& image) override;

    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;
    // C++ can't ask at run time whether a class overrides a method, so the answer goes by name.
    // When adding or removing an optional delegate method, check that this still agrees.
    bool respondsToSelector(std::string_view selector) const override;

    // The row count, cells and heights must all follow the same tab and the same list. Reload the
    // table after either changes, or it may ask for rows that no longer exist.
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;

    // The interface file's outlets.
    const std::shared_ptr<QGGameDetailPullTableView>& tableView() const { return m_tableView; }
    // Each getter returns a reference to the member pointer, which is empty until the view is
    // loaded. Check it before use on a screen that has not been shown.
    const std::shared_ptr<UIView>& headerView() const { return m_headerView; }
    const std::shared_ptr<UIImageView>& imgLogo() const { return m_imgLogo; }
    const std::shared_ptr<UIImageView>& bgHeaderView() const { return m_bgHeaderView; }
    const std::shared_ptr<UIImageView>& bgHeaderViewDefault() const { return m_bgHeaderViewDefault; }
    const std::shared_ptr<UILabel>& lbDownloadCount() const { return m_lbDownloadCount; }
    const std::shared_ptr<UILabel>& lbGameSize() const { return m_lbGameSize; }
    const std::shared_ptr<UILabel>& lbGameCategory() const { return m_lbGameCategory; }
    const std::shared_ptr<UILabel>& lbGameScore() const { return m_lbGameScore; }
    const std::shared_ptr<StarView>& scoreStarView() const { return m_scoreStarView; }
    const std::shared_ptr<UIButton>& btnSubscribe() const { return m_btnSubscribe; }
    const std::shared_ptr<UIButton>& btnGiftAvailable() const { return m_btnGiftAvailable; }
    const std::shared_ptr<UIButton>& btnPopComment() const { return m_btnPopComment; }
    const std::shared_ptr<UIView>& detailBottomView() const { return m_detailBottomView; }
    const std::shared_ptr<UIView>& detailBottomSubView() const { return m_detailBottomSubView; }
    const std::shared_ptr<UIView>& commentBottomView() const { return m_commentBottomView; }
    const std::shared_ptr<JumboStatusView>& jumboStatusView() const { return m_jumboStatusView; }
    const std::shared_ptr<UIBarButtonItem>& shareBarButton() const { return m_shareBarButton; }
    const std::shared_ptr<QGGameDetailRequest>& gameDetailRequest() const { return m_gameDetailRequest; }
    double layoutBottomBarHeight() const { return m_layoutBottomBarHeight; }
    double layoutHeaderLogoLeft() const { return m_layoutHeaderLogoLeft; }

private:
    void loadHeaderData();
    void setLayoutBottomBarHeight(double height);
    void showBottomBarForTab(long index);
    void reloadTable();
    std::string pageName() const;
    // The game's share address (its record's id), once the record is in.
    std::string shareAddress() const;
    void blurHeader(const std::shared_ptr<UIImage>& icon);
    std::shared_ptr<UIView> emptyFooter(double height) const;
    // These handlers take the control that was tapped, while the public methods for the same
    // actions take no argument and can be called directly. Sharing has no handler here because a
    // UIBarButtonItem is not a UIControl.
    void statusTapped(UIControl& sender);
    void subscribeTapped(UIControl& sender);
    void giftTapped(UIControl& sender);
    void strategyTapped(UIControl& sender);
    void downloadTapped(UIControl& sender);
    void popCommentTapped(UIControl& sender);
    // Returns a reference, so a service must exist by the time it returns. Prefer it to
    // m_commentService, which starts empty.
    CommentService& commentService();
    bool commentTabSelected();
    void updateLoadMoreFooter();

    // Fills the %lld in kTopicSourceFormat: game 42 gives the topic source "42_QG_90124". %lld
    // expects long long, and int64_t is plain long on some platforms, so cast it when formatting.
    int64_t m_gameCode = 0;
    long m_pageType = kInformation;
    long m_originalPageType = kInformation;
    // Kept apart from m_pageType because type 2 asks for two things at once, a tab and an open
    // input.
    bool m_shouldPopInput = false;
    bool m_shouldReport = false;
    bool m_isComment = false;
    long m_detailDataState = 0;
    long m_commentDataState = 0;
    // The controller shares ownership of its helpers and is also their delegate. A helper holding
    // a shared_ptr back to it would form a cycle, and neither would be freed.
    std::shared_ptr<QGGameDetailRequest> m_gameDetailRequest;
    std::shared_ptr<CombinedSegmentedControl> m_segmentControl;
    std::shared_ptr<JumboStatusView> m_jumboStatusView;
    std::shared_ptr<UIBarButtonItem> m_shareBarButton;
    std::shared_ptr<CommentService> m_commentService;
    std::string m_topicID;
    std::vector<std::shared_ptr<Comment>> m_aryComment;
    std::shared_ptr<PublicCommentView> m_sendCommentView;

    std::shared_ptr<QGGameDetailPullTableView> m_tableView;
    std::shared_ptr<UIView> m_headerView;
    std::shared_ptr<UIImageView> m_imgLogo;
    std::shared_ptr<UIImageView> m_bgHeaderViewDefault;
    std::shared_ptr<UIImageView> m_bgHeaderView;
    std::shared_ptr<UILabel> m_lbDownloadCount;
    std::shared_ptr<UILabel> m_lbGameSize;
    std::shared_ptr<UILabel> m_lbGameCategory;
    std::shared_ptr<UILabel> m_lbGameScore;
    std::shared_ptr<StarView> m_scoreStarView;
    std::shared_ptr<UIButton> m_btnSubscribe;
    std::shared_ptr<UIButton> m_btnGiftAvailable;
    std::shared_ptr<UIButton> m_btnPopComment;
    std::shared_ptr<UIView> m_detailBottomView;
    std::shared_ptr<UIView> m_detailBottomSubView;
    std::shared_ptr<UIView> m_detailBottomLine;
    std::shared_ptr<UIView> m_commentBottomView;
    std::shared_ptr<UIView> m_commentBottomLine;
    double m_layoutBottomBarHeight = 0;
    double m_layoutHeaderLogoLeft = 10;
};

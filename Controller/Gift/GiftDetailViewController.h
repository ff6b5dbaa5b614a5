/*
 * Declares the screen controller that fetches a gift, shows it in a table and leads the user
 * through claiming it. Work starts from a view callback, a button or a timer, goes out as a
 * request, and comes back through the delegate overrides, where the private handle methods take it
 * on. The gift pointer, the selected tab and the timers are shared by those paths, so a change to
 * one of them reaches loading, countdown and claiming alike. A claim that needs a captcha goes
 * through showing the captcha view, receiving its image and taking the filled-in code before the
 * gift request.
 */
#pragma once

#include "Controller/Comment/CommentServiceDelegate.h"
#include "Controller/Comment/SendCommentDelegate.h"
#include "Controller/Gift/GiftDetailSegmentedControlDelegate.h"
#include "Controller/Gift/VcodeViewDelegate.h"
#include "Protocol/Gift/VcodeRequestDelegate.h"
#include "UIHelper/PopMenuWatch.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/web/UIWebViewDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"
#include "shell/ShareFlow.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

// Forward declarations are enough for these types because the class holds them by shared_ptr or
// names them as references and pointers. PopMenuWatch is a member by value and ShareFlow::Item is
// a nested type, so both need their full headers.
class AskStrategyOrGiftRequest;
class Comment;
class CommentBarView;
class CommentService;
class Gift;
class GiftDetailBottomView;
class GiftDetailHeaderView;
class GiftDetailRequest;
class GiftDetailSegmentedControl;
class GiftDetailTextContentCell;
class GiftPromptView;
class GiftQiangRequest;
class GiftTaoRequest;
class GiftView;
class LampText;
class PublicCommentView;
class PullTableView;
class QGServerResponse;
class QGUserCheckInfoRequest;
class StatusView;
class Timer;
class UITapGestureRecognizer;
class VcodeRequest;
class VcodeView;

// One gift: the header with the game and the gift's facts, three tabs
// (content, how to use, comments) and the action bar whose main button
// claims a code. It refetches the gift on every appearance and exactly at
// the issue (or draw) time, offers a reminder five minutes before the
// issue, counts down the last five minutes on the claim button, and runs
// the claim road: identity check, captcha, grab or draw, the code card.
class GiftDetailViewController : public BaseUIViewController, public RequestDelegate, public VcodeRequestDelegate, public VcodeViewDelegate,
                                 public PullTableViewDelegate, public UITableViewDataSource, public UITableViewDelegate,
                                 public UIWebViewDelegate, public GiftDetailSegmentedControlDelegate, public AppLifeCycleRefreshing,
                                 public CommentServiceDelegate, public SendCommentDelegate {
public:
    // Origins for m_giftDetailFrom, which starts as kFromList.
    static constexpr int64_t kFromList = 0;
    static constexpr int64_t kFromGiftBox = 1;
    static constexpr int64_t kFromTaoColumn = 2;
    // Values for m_action. That field starts at 0, which matches neither of them, so an unset
    // action can be told from a chosen one.
    static constexpr int64_t kActionQiang = 1;
    static constexpr int64_t kActionTao = 2;
    // These follow-ups to the identity check share the numbers 1 and 2 with the action constants
    // above, and both sets are int64_t. The compiler will not notice if one set is passed where
    // the other is meant.
    static constexpr int64_t kReloadDetail = 1;
    static constexpr int64_t kContinueClaim = 2;
    // In seconds: 300 / 60 gives the five minutes, so a gift issued at 12:00:00 has its reminder
    // at 11:55:00.
    static constexpr double kReminderLead = 300;
    static constexpr const char* kReminderKey = "GiftLocalNotification";
    static constexpr const char* kPageName = "礼包详情页";

    GiftDetailViewController();
    ~GiftDetailViewController() override;

    const std::shared_ptr<Gift>& gift() const { return m_gift; }
    // Stores the pointer and nothing else: m_giftId stays as it was and no view is refreshed. The
    // Gift object is shared with the caller, so changes made on either side show on both.
    void setGift(const std::shared_ptr<Gift>& gift) { m_gift = gift; }
    int64_t giftId();
    void setGiftId(int64_t giftId) { m_giftId = giftId; }
    int64_t giftDetailFrom() const { return m_giftDetailFrom; }
    void setGiftDetailFrom(int64_t from);
    bool isPushFromStrategy() const { return m_isPushFromStrategy; }
    void setIsPushFromStrategy(bool fromStrategy) { m_isPushFromStrategy = fromStrategy; }
    int64_t action();
    void setAction(int64_t action) { m_action = action; }
    // Starts true, so a new controller reports that authorization is required until the flag is
    // cleared.
    bool bindAuthorizationRequired() const { return m_bindAuthorizationRequired; }
    bool gameSubscribed() const { return m_gameSubscribed; }

    // UIKit runs loadView and viewDidLoad once for a loaded view, but the appear and disappear
    // callbacks on each visit. One-time building belongs in the first two, and work that must be
    // repeated or undone belongs in the others.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Closes a zone's open category menu before going back.
    void navigationBackItemPressed() override;

    // Coming back from the background does not trigger viewWillAppear on a screen that is already
    // showing, so these two hooks cover the application's own active and inactive changes.
    void refreshAfterBecomeActive() override;
    void refreshAfterResignActive() override;

    // Loading.
    void requestGiftDetail();
    void countGrabbedCode();
    void reloadGiftDetail();
    void loadGiftDetail();
    bool isFromStrategy() const;
    // Static, so it needs no controller and has to be given the width. The result may be empty, so
    // test it before reading the string.
    static std::optional<std::string> completeHTMLStringWithContentString(const std::string& content, CGFloat width);

    // Countdown and reminder.
    void startButtonLabelTimer();
    void stopButtonLabelTimer();
    void loadPromptView();
    void subscribeGiftNotification();
    bool isGiftNotificationSubscribed();

    // Bar and header buttons.
    void subscribeButtonPressed();
    void downloadGameButtonAction();
    void enterGameZoneButtonAction();
    void personalButtonTapped();
    void showPopMenu();

    // The menu's share item: the share sheet, and for Weibo the editor.
    void shareGiftButtonPressed();

    // The claim road.
    void claimGiftButtonPressed();
    void checkGiftUserForAction(int64_t nextAction);
    void claimGift();
    void claimGiftWithoutVcode();
    void claimGiftAgain();
    void showAlertForNewUser();
    void showAlertForOldUser();
    void showAlertForUserTokenInvailid();
    void presentVcodeViewLoading();
    void requestVcode();
    void startGiftRequestAnimation();
    void stopGiftRequestAnimationAndHide();
    void showGiftDrawFailedForResult(int64_t code);
    void hideGiftDrawFailed();
    // Account and password are optional independently of each other, and an absent value is
    // distinct from an empty string.
    void showGiftWithAccount_andPassword(const std::optional<std::string>& account, const std::optional<std::string>& password);
    void reportOperationForClaimingGift();

    // Comments: the gift's thread "<gift id>_info_654321".
    void loadTopicID();
    void loadCommentListData(bool more);
    void getCommentDataSuccess(bool success) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    std::string tipMessage() override;
    std::shared_ptr<UIImage> tipIcon() override;
    // A C++ override exists in every instance, so whether an optional delegate method counts as
    // implemented has to be answered here by selector name. Keep the answers in step with the
    // overrides this class offers.
    bool respondsToSelector(std::string_view selector) const override;
    long commentsRequestState() const { return m_commentsRequestState; }
    const std::shared_ptr<CommentService>& commentService() const { return m_commentService; }
    // The comment bar of the comments tab opens the compose panel; a sent
    // comment shows at the top at once and goes again if the post fails.
    void commentTextFieldButtonPressed();
    void sendButtonClickedWithString(const std::string& text) override;
    void hideSendCommentView() override;
    // The callback brings only a success flag and does not say which comment it concerns. The
    // order of m_pendingComments is what links an answer to its local copy.
    void sendCommentFinished(bool success) override;
    const std::shared_ptr<CommentBarView>& commentTextFieldView() const { return m_commentTextFieldView; }
    const std::shared_ptr<PublicCommentView>& sendCommentView() const { return m_sendCommentView; }

    // One pair of callbacks serves several kinds of request, so the request argument is what tells
    // which one has answered.
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void vcodeRequest_withVcodeImage(VcodeRequest& request, const std::shared_ptr<UIImage>& image) override;
    void vcodeViewDidPressRetryButton(VcodeView& view) override;
    // Takes the view by pointer, unlike the retry callback above, so the signature allows null.
    void vcodeView_didFilledUpWithCode(VcodeView* view, const std::string& code) override;

    void giftDetailSegmentedControl_selectedIndexChanged(GiftDetailSegmentedControl& control, long index) override;

    // By the UIWebView contract, returning false cancels the load and returning true lets it go
    // on.
    bool webView_shouldStartLoadWithRequest_navigationType(UIWebView& webView, const NSURLRequest& request,
        UIWebViewNavigationType navigationType) override;
    // A page's content height is known only after it has loaded, so a text tab cannot get its
    // final row height before this point.
    void webViewDidFinishLoad(UIWebView& webView) override;

    // Row count, cell and height are asked for in separate calls. They must be answered from the
    // same tab and the same data, or the table lays out rows that do not match its cells.
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // For tests and the application's reminder alert.
    const std::shared_ptr<PullTableView>& detailTableView() const { return m_detailTableView; }
    const std::shared_ptr<GiftDetailHeaderView>& headerView() const { return m_headerView; }
    const std::shared_ptr<GiftDetailBottomView>& bottomView() const { return m_bottomView; }
    const std::shared_ptr<GiftPromptView>& promptView() const { return m_promptView; }
    const std::shared_ptr<GiftDetailSegmentedControl>& segmentedControl() const { return m_segmentedControl; }
    const std::shared_ptr<GiftDetailTextContentCell>& textContentCell() const { return m_textContentCell; }
    const std::shared_ptr<StatusView>& loadingView() const { return m_loadingView; }
    const std::shared_ptr<StatusView>& giftRequestAnimationView() const { return m_giftRequestAnimationView; }
    const std::shared_ptr<VcodeView>& vcodeView() const { return m_vcodeView; }
    const std::shared_ptr<GiftView>& giftView() const { return m_giftView; }
    const std::shared_ptr<Timer>& refreshGiftDetailTimer() const { return m_refreshGiftDetailTimer; }
    const std::shared_ptr<Timer>& buttonLabelTextRefreshTimer() const { return m_buttonLabelTextRefreshTimer; }
    const std::shared_ptr<Timer>& wakeButtonLabelTextRefreshTimer() const { return m_wakeButtonLabelTextRefreshTimer; }
    const std::shared_ptr<UIView>& bottomContainerView() const { return m_bottomContainerView; }
    bool isLoadingPageShown() const;

private:
    // A shared pointer to this object can exist only once a shared_ptr owns the controller, so
    // this is no use in the constructor. Storing the result in something the controller itself
    // owns would form a cycle and keep both alive.
    std::shared_ptr<GiftDetailViewController> self();
    void showLoadingPage();
    void showFailedPage();
    void armReloadTimer(double time);
    void stopReloadTimer();
    void wireBarButtons();
    void handleDetailAnswer(const RequestResult& result);
    // The response comes as a pointer and can be null, while the claim handler below takes a
    // reference and always has one.
    void handleIdentityAnswer(const QGServerResponse* response);
    void handleClaimAnswer(RequestHelper& request, const QGServerResponse& response);
    void handleStrategyAskAnswer(const Value& answer);
    void showRemovedGiftAlert();
    void loadTextTab(long index);
    void layoutTableForBar(CGFloat barHeight);
    void measureTextTab(UIWebView& webView, size_t tab);
    // The tab indexes m_textContentHeights, so only 0 and 1 are valid. The comments tab is the
    // third, index 2, and has no slot there.
    void setTextTabHeight(size_t tab, CGFloat pageHeight);
    // The bar under the table: the comment bar on the comments tab, else
    // the action bar.
    CGFloat shownBarHeight() const;
    bool commentsShown() const;
    size_t loadedComments() const;
    void releaseRequests();
    void openGiftBox();
    ShareFlow::Item shareItem(const std::string& webAddress) const;
    static void toastByCode(int32_t errorCode);

    std::shared_ptr<Gift> m_gift;
    int64_t m_giftId = 0;
    int64_t m_giftDetailFrom = kFromList;
    bool m_isPushFromStrategy = false;
    int64_t m_action = 0;
    bool m_bindAuthorizationRequired = true;
    bool m_pushedToStrategy = false;
    bool m_gameSubscribed = false;
    bool m_loginSuccessAndPushToMyGift = false;
    long m_lastSegmentControlIndex = 0;
    // Measured heights for the content and how-to-use tabs, in that order. Both start at 0,
    // meaning nothing has been measured yet.
    std::array<CGFloat, 2> m_textContentHeights { 0, 0 };
    CGFloat m_originalHeaderViewHeight = 0;
    bool m_headerLoaded = false;

    std::shared_ptr<LampText> m_titleView;
    std::shared_ptr<PullTableView> m_detailTableView;
    std::shared_ptr<GiftDetailHeaderView> m_headerView;
    std::shared_ptr<GiftDetailSegmentedControl> m_segmentedControl;
    std::shared_ptr<GiftDetailTextContentCell> m_textContentCell;
    std::shared_ptr<UIView> m_bottomContainerView;
    std::shared_ptr<GiftDetailBottomView> m_bottomView;
    std::shared_ptr<GiftPromptView> m_promptView;
    std::shared_ptr<StatusView> m_loadingView;
    std::shared_ptr<UITapGestureRecognizer> m_loadingTap;
    std::shared_ptr<StatusView> m_giftRequestAnimationView;
    std::shared_ptr<VcodeView> m_vcodeView;
    std::shared_ptr<GiftView> m_giftView;

    std::shared_ptr<CommentService> m_commentService;
    std::shared_ptr<CommentBarView> m_commentTextFieldView;
    std::shared_ptr<PublicCommentView> m_sendCommentView;
    bool m_isComment = false;
    // Local copies of comments whose posts have not answered yet, oldest first.
    std::deque<std::shared_ptr<Comment>> m_pendingComments;
    // For gift 42 the thread id is "42_info_654321".
    std::string m_topicId;
    long m_commentsRequestState = 3;
    // Each kind of request has its own slot, so a detail refetch and a claim can be held at the
    // same time. Assigning a slot gives up this class's share of the request that was in it.
    std::shared_ptr<GiftDetailRequest> m_detailRequest;
    std::shared_ptr<QGUserCheckInfoRequest> m_checkUserRequest;
    std::shared_ptr<GiftQiangRequest> m_qiangRequest;
    std::shared_ptr<GiftTaoRequest> m_taoRequest;
    std::shared_ptr<VcodeRequest> m_vcodeRequest;
    std::shared_ptr<AskStrategyOrGiftRequest> m_strategyRequest;

    // Separate timers for the refetch and for the button label let one be stopped or re-armed
    // without disturbing the other.
    std::shared_ptr<Timer> m_refreshGiftDetailTimer;
    std::shared_ptr<Timer> m_buttonLabelTextRefreshTimer;
    std::shared_ptr<Timer> m_wakeButtonLabelTextRefreshTimer;
    std::shared_ptr<Timer> m_hideDrawFailedTimer;
    PopMenuWatch m_menuWatch;
};

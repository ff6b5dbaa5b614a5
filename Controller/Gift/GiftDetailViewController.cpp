/*
 * Runs one gift's detail screen, from loading the gift to claiming its code, with countdown,
 * reminder, sharing and comments on the side. Appearing shows the loading page, checks a known
 * user's identity and asks for the detail; a good answer fills the title, web view and bottom bar,
 * and the table is laid out when the web view finishes. Claims run through claimGiftButtonPressed,
 * claimGift and vcodeView_didFilledUpWithCode, and their answers return by way of
 * requestSuccessed_result. Nearly everything reads m_gift, which can be null until the first
 * detail answer, and m_action, which picks between the two kinds of claim.
 */
#include "Controller/Gift/GiftDetailViewController.h"

#include "Controller/Comment/CommentBarView.h"
#include "Controller/Comment/CommentService.h"
#include "Controller/Comment/CommentViewCell.h"
#include "Controller/Comment/PublicCommentView.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Gift/GiftAlert.h"
#include "Controller/Gift/GiftDetailBottomView.h"
#include "Controller/Gift/GiftDetailHeaderView.h"
#include "Controller/Gift/GiftDetailSegmentedControl.h"
#include "Controller/Gift/GiftDetailTextContentCell.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/Gift/GiftPromptView.h"
#include "Controller/Gift/GiftView.h"
#include "Controller/Gift/GiftWebViewController.h"
#include "Controller/Gift/MyGiftListViewController.h"
#include "Controller/Gift/VcodeView.h"
#include "Controller/Personal/SubscribePrompt.h"
#include "Controller/Strategy/CategoryView.h"
#include "Model/Comment/Comment.h"
#include "Model/Comment/CommentList.h"
#include "Model/Gift/Gift.h"
#include "Model/GiftUser/QGUser.h"
#include "Protocol/Gift/GiftDetailRequest.h"
#include "Protocol/Gift/GiftQiangRequest.h"
#include "Protocol/Gift/GiftTaoRequest.h"
#include "Protocol/Gift/VcodeRequest.h"
#include "Protocol/GiftUser/QGUserCheckInfoRequest.h"
#include "Protocol/Strategy/AskStrategyOrGiftRequest.h"
#include "UIHelper/LampText.h"
#include "UIHelper/PopMenu.h"
#include "UIHelper/PullTableView.h"
#include "UIHelper/StatusView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Timer.h"
#include "platform/net/NSURLRequest.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILocalNotification.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "platform/web/UIWebView.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/OperationLog.h"
#include "shell/OperationLogReporter.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareFlow.h"

#include <cmath>

namespace {

// These tags find the two extra subviews that showGiftDrawFailedForResult puts on the animation
// panel, so that startGiftRequestAnimation can take them off again when the panel is used for the
// next claim.
constexpr long kDrawFailedPopTag = 11;
constexpr long kContinueTaoTag = 12;
// Result codes of the server. The first three come back from a claim and are told apart in
// handleClaimAnswer; kGiftRemoved belongs to the detail answer.
constexpr int64_t kCaptchaRequired = 109;
constexpr int64_t kAlreadyDrawn = 111;
constexpr int64_t kDrawFailed = 112;
constexpr int64_t kGiftRemoved = 101;

// Seconds since 1970 by the device clock. It is subtracted from sendTime and taoStartTime as it
// stands, so those must be in the same unit.
double now()
{
    return Date::now().timeIntervalSince1970();
}

// Numbers start at 1 and are not padded: "gift_request_loading" with 3 gives
// gift_request_loading1, gift_request_loading2 and gift_request_loading3. A count of 0 gives an
// empty list.
std::vector<std::string> frameNames(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

// Null when the application has no key window, so callers test the result before they add a view
// to it. The pointer does not own the window and should not be kept.
UIWindow* keyWindow()
{
    auto window = UIApplication::sharedApplication().keyWindow();
    return window.get();
}

// Only a string counts as a code. A number or a null gives nullopt, which lets the caller tell a
// missing value from an empty one.
std::optional<std::string> codeValue(const Value& value)
{
    return value.isString() ? std::optional<std::string>(value.asString()) : std::nullopt;
}

} // namespace

GiftDetailViewController::GiftDetailViewController()
    : BaseUIViewController("GiftDetailViewController")
{
}

// The timer callbacks hold only weak pointers and would not touch a dead screen, but the timers
// themselves would still be scheduled, so each is invalidated here.
GiftDetailViewController::~GiftDetailViewController()
{
    stopReloadTimer();
    stopButtonLabelTimer();
    if (m_hideDrawFailedTimer)
        m_hideDrawFailedTimer->invalidate();
}

// The owning pointer to this screen, for delegates and for the weak pointers the callbacks
// capture. It needs the screen to be held by a shared_ptr already, so it is of no use in the
// constructor.
std::shared_ptr<GiftDetailViewController> GiftDetailViewController::self()
{
    return std::dynamic_pointer_cast<GiftDetailViewController>(sharedController());
}

// Zero means that no id was set. The id is then taken from m_gift once and kept, and with neither
// at hand the answer stays 0.
int64_t GiftDetailViewController::giftId()
{
    if (m_giftId == 0 && m_gift)
        m_giftId = m_gift->giftId;
    return m_giftId;
}

// A gift opened from the gift box starts without the need for an identity check; any other origin
// asks for one before a grab.
void GiftDetailViewController::setGiftDetailFrom(int64_t from)
{
    m_giftDetailFrom = from;
    m_bindAuthorizationRequired = from != kFromGiftBox;
}

// Zero in m_action means undecided. The first call then settles it from the gift, with
// kActionQiang winning when both kinds are open, and later calls return the kept value even if the
// gift has changed since. claimGiftButtonPressed and showGiftDrawFailedForResult set the field
// directly, which overrides this choice.
int64_t GiftDetailViewController::action()
{
    if (m_action != 0)
        return m_action;
    if (m_gift && m_gift->canQiang())
        m_action = kActionQiang;
    else if (m_gift && m_gift->canTao())
        m_action = kActionTao;
    else
        m_action = -1;
    return m_action;
}

// View ----------------------------------------------------------------------------------

void GiftDetailViewController::loadView()
{
    // The table and the bottom bar share the height between them and both start hidden, since
    // there is nothing to show before the detail has come. layoutTableForBar reveals the table and
    // loadGiftDetail the bar.
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(colorWithHexString("#f5f5f5").value_or(UIColor::whiteColor()));
    CGRect bounds = root->bounds();
    m_detailTableView = std::make_shared<PullTableView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height - GiftDetailBottomView::kHeight));
    m_detailTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_detailTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_detailTableView->setHidden(true);
    root->addSubview(m_detailTableView);
    m_bottomContainerView = std::make_shared<UIView>(
        CGRectMake(0, bounds.size.height - GiftDetailBottomView::kHeight, bounds.size.width, GiftDetailBottomView::kHeight));
    // The flexible top margin keeps the bar at the bottom edge when the root view is resized,
    // while the table above it takes up the change in height.
    m_bottomContainerView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_bottomContainerView->setHidden(true);
    root->addSubview(m_bottomContainerView);
    setView(root);
}

// The category view is closed before the screen is left, so that it does not stay open over the
// screen beneath.
void GiftDetailViewController::navigationBackItemPressed()
{
    CategoryView::closeIfOpen();
    BaseUIViewController::navigationBackItemPressed();
}

void GiftDetailViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    navigationItem()->setLeftBarButtonItem(
        Utility::navigationBackItemWithTarget_Selector(whileAlive(&GiftDetailViewController::navigationBackItemPressed)));
    m_titleView = std::make_shared<LampText>(CGRectMake(60, 0, 168, 44));
    m_titleView->setFont(UIFont::systemFontOfSize(18));
    m_titleView->setTextColor(colorWithHexString("48423c").value_or(UIColor::blackColor()));
    m_titleView->setBackgroundColor(UIColor::clearColor());
    // A screen opened by id alone has no gift yet. The empty title is what loadGiftDetail looks
    // for when it fills in the name later.
    m_titleView->setText(m_gift ? m_gift->giftName : std::string());
    navigationItem()->setTitleView(m_titleView);

    // The views built below are given this pointer or a weak copy of it. Callbacks stored in a
    // control take the weak form, because a strong one would make the screen own a button that
    // owns the screen.
    auto me = self();
    m_detailTableView->setRefreshViewHidden(true);
    m_detailTableView->setLoadMoreViewHidden(true);
    m_detailTableView->setDataSource(me);
    m_detailTableView->setDelegate(me);
    m_detailTableView->setPullDelegate(me);
    m_headerView = GiftDetailHeaderView::loadFromXib();
    m_headerView->subscribeButton()->addTarget_action_forControlEvents(this,
        [weak = std::weak_ptr(me)](UIControl&) {
            if (auto screen = weak.lock())
                screen->subscribeButtonPressed();
        },
        UIControlEventTouchUpInside);
    m_bottomView = GiftDetailBottomView::loadFromXib();
    m_segmentedControl = GiftDetailSegmentedControl::loadFromXib();
    m_segmentedControl->setDelegate(me);
    m_textContentCell = GiftDetailTextContentCell::loadFromXib();
    // One web view serves both text tabs, so its finish callback has to look at the selected
    // segment to know whose text it has loaded.
    m_textContentCell->detailWebView()->setDelegate(me);
    m_commentTextFieldView = std::make_shared<CommentBarView>(view()->bounds());
    m_commentTextFieldView->setHidden(true);
    m_commentTextFieldView->commentButton()->addTarget_action_forControlEvents(this,
        [compose = whileAlive(&GiftDetailViewController::commentTextFieldButtonPressed)](UIControl&) { compose(); }, UIControlEventTouchUpInside);
    view()->addSubview(m_commentTextFieldView);
    m_textContentCell->commentsLoadingButton()->addTarget_action_forControlEvents(this,
        [weak = std::weak_ptr(me)](UIControl&) {
            if (auto screen = weak.lock()) {
                // The retry goes to loadTopicID directly. loadCommentListData returns at once in
                // the loading state set here, and it needs a topic id that a failed first load
                // never delivered.
                screen->m_commentsRequestState = GiftDetailTextContentCell::kCommentsLoading;
                screen->m_detailTableView->reloadData();
                screen->loadTopicID();
            }
        },
        UIControlEventTouchUpInside);
}

// Everything is asked for anew on each appearance, because viewWillDisappear has dropped the
// requests and timers. With a known user the identity check goes first and its answer, good or
// bad, leads on to requestGiftDetail; without one the detail is requested at once.
void GiftDetailViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setRightBarButtonItems({ GiftMenuItems::moreItem(24, whileAlive(&GiftDetailViewController::showPopMenu)),
        GiftMenuItems::giftBoxItem(whileAlive(&GiftDetailViewController::personalButtonTapped)) });
    // The bottom view sits in a container, and the container is what gets hidden and laid out.
    // Adding it again on a later appearance does no harm, since a view has one parent.
    m_bottomContainerView->addSubview(m_bottomView);
    m_commentTextFieldView->setHidden(!commentsShown());
    showLoadingPage();
    if (QGUser::userAvailable() != 0)
        checkGiftUserForAction(kReloadDetail);
    else
        requestGiftDetail();
    m_menuWatch.start();
    loadTopicID();
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void GiftDetailViewController::viewDidAppear(bool animated)
{
    BaseUIViewController::viewDidAppear(animated);
    // Set by the login callback of personalButtonTapped. The push waits until this screen has
    // appeared again and happens once, because the flag is cleared before it.
    if (m_loginSuccessAndPushToMyGift) {
        m_loginSuccessAndPushToMyGift = false;
        openGiftBox();
    }
}

// Undoes what an appearance started. Timers stop, the code window goes, requests are dropped and
// image loading ends, so that no late answer changes a screen that is out of sight; viewWillAppear
// starts the work again.
void GiftDetailViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    m_menuWatch.stop();
    stopReloadTimer();
    // The countdowns start again with the next good detail load.
    stopButtonLabelTimer();
    if (m_giftView) {
        m_giftView->dismiss();
        m_giftView.reset();
    }
    if (m_hideDrawFailedTimer) {
        m_hideDrawFailedTimer->invalidate();
        m_hideDrawFailedTimer.reset();
    }
    releaseRequests();
    // The image loader is given a bare pointer to the header view, so its work is cancelled while
    // that view still exists.
    KVWebImageManager::sharedManager()->cancelForDelegate(m_headerView.get());
    m_bindAuthorizationRequired = true;
    // The code is wiped from the gift object while the screen is away. Other screens may hold the
    // same object, and the detail is requested again on the next appearance.
    if (m_gift) {
        m_gift->account.clear();
        m_gift->password.clear();
    }
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

// Drops every outstanding request. The delegate is cleared before the cancel, so nothing a request
// reports while being cancelled can reach this screen. Resetting the pointers also makes the
// request methods build a fresh object with a delegate next time.
void GiftDetailViewController::releaseRequests()
{
    auto drop = [](auto& request) {
        if (!request)
            return;
        request->delegate.reset();
        request->cancel();
        request.reset();
    };
    drop(m_detailRequest);
    drop(m_checkUserRequest);
    drop(m_qiangRequest);
    drop(m_taoRequest);
    drop(m_strategyRequest);
    // The captcha request has its delegate under another name, so the generic lambda cannot handle
    // it.
    if (m_vcodeRequest) {
        m_vcodeRequest->vcodeDelegate.reset();
        m_vcodeRequest->cancel();
        m_vcodeRequest.reset();
    }
}

// The reload timer is of no use while the app is inactive; refreshAfterBecomeActive either arms it
// again or reloads outright.
void GiftDetailViewController::refreshAfterResignActive()
{
    stopReloadTimer();
}

void GiftDetailViewController::refreshAfterBecomeActive()
{
    if (m_titleView)
        m_titleView->startLampAnimation();
    // A grab that has not opened yet only needs its timer back. If the opening passed in the
    // meantime, armReloadTimer turns the negative wait into 0 and the reload comes at once. Any
    // other gift is reloaded now, but only with a connection, so that being offline does not
    // replace a readable page with the failure page.
    if (m_gift && m_gift->canQiang() && m_gift->giftStatus() == 0)
        armReloadTimer(m_gift->sendTime);
    else if (Reachability::forInternetConnection()->isReachable())
        reloadGiftDetail();
    if (m_giftView)
        m_giftView->flashScrollIndicatorIfNeeded();
}

// Loading page -----------------------------------------------------------------------------

void GiftDetailViewController::showLoadingPage()
{
    // The page is built once and reused for loading and for failure, so every call sets the tap,
    // the pictures and the text again. handleDetailAnswer takes it out of the view tree, hence the
    // addSubview on each call.
    if (!m_loadingView) {
        m_loadingView = std::make_shared<StatusView>(view()->bounds());
        m_loadingView->setBackgroundColor(colorWithHexString("#f5f5f5").value_or(UIColor::whiteColor()));
        m_loadingTap = std::make_shared<UITapGestureRecognizer>([reload = whileAlive(&GiftDetailViewController::reloadGiftDetail)](UIGestureRecognizer&) { reload(); });
        m_loadingView->addGestureRecognizer(m_loadingTap);
    }
    // While loading, a tap must not start a second request; showFailedPage turns the tap on again.
    m_loadingTap->setEnabled(false);
    view()->addSubview(m_loadingView);
    m_loadingView->setHidden(false);
    m_loadingView->setTipImages_size_withTipMessage(StatusView::loadingImages(), CGSizeMake(82, 75), "有个礼包正在向您靠近...");
    m_loadingView->startLoading();
}

void GiftDetailViewController::showFailedPage()
{
    // Going through the loading page first makes sure the view exists and is attached. The order
    // matters, because showLoadingPage also starts the animation and switches off the tap that
    // failure needs.
    showLoadingPage();
    m_loadingView->stopLoading();
    m_loadingView->setTipImages_withTipMessage({ UIImage::imageNamed("emptyOrFailState") }, "加载失败，点击这里重新试试");
    m_loadingTap->setEnabled(true);
}

// Testing the hidden flag is not enough, since a good detail answer removes the page from its
// parent without hiding it.
bool GiftDetailViewController::isLoadingPageShown() const
{
    return m_loadingView && !m_loadingView->isHidden() && m_loadingView->superview();
}

void GiftDetailViewController::toastByCode(int32_t errorCode)
{
    // A code of 0 is treated like the HTTP timeout and gateway codes and blamed on the network;
    // 404 or 500, for instance, gets the text for faulty data.
    bool slow = errorCode == 0 || errorCode == 408 || errorCode == 502 || errorCode == 504;
    ToastPresenter::showMessage(slow ? "网络不太给力哦，一会再试试~" : "数据加载异常，请稍后重试");
}

// Detail ----------------------------------------------------------------------------------

void GiftDetailViewController::requestGiftDetail()
{
    // The request object is made once and reused until releaseRequests drops it. It does not put
    // up the loading page itself, so callers show that first; handleDetailAnswer uses
    // m_loadingView without a test.
    if (!m_detailRequest) {
        m_detailRequest = std::make_shared<GiftDetailRequest>();
        m_detailRequest->delegate = self();
    }
    // An existing gift is handed over to be filled in place, which keeps the object shared with
    // the list that opened the screen. With a null gift, handleDetailAnswer takes the object from
    // the result instead.
    m_detailRequest->toBeFilledGift = m_gift;
    m_detailRequest->type = 1;
    // Offline, no request goes out and so no answer would ever take down the loading page. The
    // failure page replaces it and offers the retry.
    if (!m_detailRequest->reachablityToInternet()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        showFailedPage();
        return;
    }
    m_detailRequest->giftDetailWithGiftId(giftId());
}

// A grab took a code from the stock: the gift, which the list that opened
// this screen shares, counts one code less, and the header shows it.
void GiftDetailViewController::countGrabbedCode()
{
    // Stays at zero or above: 1 becomes 0, which claimGiftButtonPressed reads as grabbed out, and
    // 0 stays 0.
    if (m_gift->qiangResidue > 0)
        --m_gift->qiangResidue;
    // Until the header has been installed in the table there is nothing to refresh, as
    // webViewDidFinishLoad fills it with the gift as it then stands.
    if (m_detailTableView->tableHeaderView() == m_headerView)
        m_headerView->setGift_from(m_gift, m_giftDetailFrom);
}

// Used by the retry tap, the reload timer and the return to the foreground. A pending timer is
// stopped first, so that it cannot fire a second reload on top of this one.
void GiftDetailViewController::reloadGiftDetail()
{
    stopReloadTimer();
    showLoadingPage();
    requestGiftDetail();
}

// The gift will not come: the loading page stops turning under the alert.
void GiftDetailViewController::showRemovedGiftAlert()
{
    if (m_loadingView)
        m_loadingView->stopLoading();
    // The alert may outlive the screen, so it holds a weak pointer and the pop happens only if the
    // screen is still in a navigation controller.
    std::weak_ptr<GiftDetailViewController> weak = self();
    GiftAlert::show(*this, "错误", "礼包可能已被下架或不存在", std::string("确定"), [weak] {
        auto screen = weak.lock();
        if (screen && screen->navigationController())
            screen->navigationController()->popViewControllerAnimated(true);
    }, std::nullopt, nullptr);
}

// A usable answer needs a gift with an id and a successful response. Such a gift is shown if it
// can be claimed in either way or has status 3, whose code can be viewed; otherwise it counts as
// removed. Of the failures, kGiftRemoved gets the same alert and the rest the failure page with
// its retry.
void GiftDetailViewController::handleDetailAnswer(const RequestResult& result)
{
    // Only the first load takes the gift from the result. Later answers keep the existing object,
    // so that lists and views holding it see the new values.
    if (!m_gift)
        m_gift = result.modelAs<Gift>();
    const auto& response = m_detailRequest->response;
    if (m_gift && m_gift->giftId != 0 && response && response->success) {
        if (!m_gift->canQiang() && !m_gift->canTao() && m_gift->giftStatus() != 3) {
            showRemovedGiftAlert();
            return;
        }
        // A status 3 gift has its code to show already, so there is no grab left that would need
        // an identity check.
        if (m_gift->giftStatus() == 3)
            m_bindAuthorizationRequired = false;
        m_loadingView->stopLoading();
        m_loadingView->removeFromSuperview();
        loadGiftDetail();
        return;
    }
    if (response && response->resultCode == kGiftRemoved) {
        showRemovedGiftAlert();
        return;
    }
    showFailedPage();
}

// Looks through the whole navigation stack, not just the screen below, so the answer holds with
// other screens in between. A stack of one holds no earlier screen and needs no search.
bool GiftDetailViewController::isFromStrategy() const
{
    auto* navigation = navigationController();
    if (!navigation || navigation->viewControllers().size() <= 1)
        return false;
    const auto& routes = RouteScreenRegistry::shared();
    return std::any_of(navigation->viewControllers().begin(), navigation->viewControllers().end(),
        [&](const auto& controller) { return routes.isScreen(*controller, RouteScreen::StrategyHomeViewController); });
}

// Wraps the text in a page of fixed width. Only the head goes through the fixed buffer and the
// content is appended to the string afterwards, so a long text cannot be cut off. The width is
// rounded to whole pixels: 293.6 is written as width:294px. Empty content gives nullopt rather
// than an empty frame.
std::optional<std::string> GiftDetailViewController::completeHTMLStringWithContentString(const std::string& content, CGFloat width)
{
    if (content.empty())
        return std::nullopt;
    char head[512];
    std::snprintf(head, sizeof head,
        "<meta name='viewport' content='user-scalable=no' /><body style='background-color: #f5f5f5'><div "
        "style='margin-left:4px;width:%.0fpx;word-wrap:break-word;overflow:auto;'><span style='font-size:14px;'>",
        width);
    return std::string(head) + content + "</span></div></body>";
}

// Index 0 is the gift's content and any other value its usage rule, so the comments tab must not
// get here; both callers see to that. On a table 320 points wide the text column is 294.
void GiftDetailViewController::loadTextTab(long index)
{
    const std::string& content = index == 0 ? m_gift->giftContent : m_gift->useRule;
    auto html = completeHTMLStringWithContentString(content, m_detailTableView->bounds().size.width - 26);
    m_textContentCell->loadHTMLTextContent(html.value_or(std::string()));
}

// Schedules a single reload for the given moment and replaces an earlier one, so at most one is
// pending. With time 1000 and the clock at 940 it waits 60 seconds; at 1010 the wait would be -10
// and is raised to 0, which reloads straight away.
void GiftDetailViewController::armReloadTimer(double time)
{
    stopReloadTimer();
    std::weak_ptr<GiftDetailViewController> weak = self();
    m_refreshGiftDetailTimer = Timer::scheduledTimer(std::max(0.0, time - now()), false, [weak](Timer&) {
        if (auto screen = weak.lock())
            screen->reloadGiftDetail();
    });
}

void GiftDetailViewController::stopReloadTimer()
{
    if (m_refreshGiftDetailTimer)
        m_refreshGiftDetailTimer->invalidate();
    m_refreshGiftDetailTimer.reset();
}

// Puts a freshly loaded gift on screen. It needs m_gift, and the order matters in places: the
// bottom view gets the gift before its buttons are wired, and the countdown is started before the
// prompt is built.
void GiftDetailViewController::loadGiftDetail()
{
    const Gift& gift = *m_gift;
    if (m_titleView->text().empty())
        m_titleView->setText(gift.giftName);
    // A gift of status 3 opens its code window at once. After a press of the game zone button the
    // next load skips that, so coming back does not throw the window up again; the flag is used up
    // either way.
    if (gift.giftStatus() == 3 && !m_pushedToStrategy)
        showGiftWithAccount_andPassword(gift.account, gift.password);
    m_pushedToStrategy = false;
    // The next moment at which the gift changes decides the reload. A gift that can only be drawn
    // and has not opened waits for taoStartTime; otherwise status 0 waits for sendTime. The draw
    // is tested first, since the two share one timer.
    if (!gift.canQiang() && gift.canTao() && gift.giftTaoStatus() == 0)
        armReloadTimer(gift.taoStartTime);
    else if (gift.giftStatus() == 0)
        armReloadTimer(gift.sendTime);
    long selected = m_segmentedControl->selectedSegmentIndex();
    // On the comments tab the web view is left alone;
    // giftDetailSegmentedControl_selectedIndexChanged loads the text when the user goes back to
    // it.
    if (selected == 0 || selected == 1)
        loadTextTab(selected);
    m_bottomContainerView->setHidden(false);
    m_bottomView->setGift_from_andFromStrategy(m_gift, m_giftDetailFrom, isFromStrategy());
    wireBarButtons();
    if (gift.canQiang() && gift.giftStatus() == 0) {
        startButtonLabelTimer();
        loadPromptView();
    }
}

// Runs after each setGift on the bottom view. Buttons that view does not have are skipped, and the
// touch action is removed before it is added, since otherwise one tap would fire once for every
// load so far.
void GiftDetailViewController::wireBarButtons()
{
    std::weak_ptr<GiftDetailViewController> weak = self();
    auto wire = [&](const std::shared_ptr<UIButton>& button, void (GiftDetailViewController::*method)()) {
        if (!button)
            return;
        button->removeTarget_action_forControlEvents(nullptr, UIControlEventTouchUpInside);
        button->addTarget_action_forControlEvents(this, [weak, method](UIControl&) {
            if (auto screen = weak.lock())
                (screen.get()->*method)();
        }, UIControlEventTouchUpInside);
    };
    wire(m_bottomView->claimGiftButton(), &GiftDetailViewController::claimGiftButtonPressed);
    wire(m_bottomView->goStrategyButton(), &GiftDetailViewController::enterGameZoneButtonAction);
    wire(m_bottomView->downloadButton(), &GiftDetailViewController::downloadGameButtonAction);
}

// Web view -----------------------------------------------------------------------------------

bool GiftDetailViewController::webView_shouldStartLoadWithRequest_navigationType(UIWebView&, const NSURLRequest& request,
    UIWebViewNavigationType navigationType)
{
    // The text web view shows only the HTML this screen gives it (which
    // has no base address); a link is opened by the app, not followed.
    const URL& url = request.URL();
    // Loading an HTML string also passes through here, as about:blank, and must be let in. Any
    // other navigation that is not a tap, such as a redirect or a frame in the text, is refused.
    if (navigationType != UIWebViewNavigationType::LinkClicked)
        return url.absoluteString() == "about:blank";
    // The app's own addresses are tried first, so that a routed one does not open a web page as
    // well. What is neither routed nor a web address is dropped.
    if (GiftWebViewController::routeAppAddress(url) || !GiftWebViewController::isWebAddress(url))
        return false;
    auto page = std::make_shared<GiftWebViewController>();
    page->setUrlString(url.absoluteString());
    if (navigationController())
        navigationController()->pushViewController_animated(page, true);
    return false;
}

// The first finished load is what brings the table onto the screen: it fills the header, records
// its height and lays the table out. Later loads only measure a tab that has no height yet and lay
// out again.
void GiftDetailViewController::webViewDidFinishLoad(UIWebView& webView)
{
    if (!m_gift)
        return;
    // The header's height is taken once, straight after it is filled, because layoutTableForBar
    // restores this value each time it installs the header.
    if (!m_headerLoaded) {
        m_headerView->setGift_from(m_gift, m_giftDetailFrom);
        m_originalHeaderViewHeight = m_headerView->frame().size.height;
        m_headerLoaded = true;
    }
    // A height of 0 stands for not measured. The comments tab has no entry in the array, so the
    // range test has to come before the index.
    long selected = m_segmentedControl->selectedSegmentIndex();
    if ((selected == 0 || selected == 1) && m_textContentHeights[static_cast<size_t>(selected)] == 0)
        measureTextTab(webView, static_cast<size_t>(selected));
    layoutTableForBar(shownBarHeight());
}

// The height comes when the page answers, which on a busy machine may be
// after a synchronous evaluation would have given up and left the text
// with no room.
void GiftDetailViewController::measureTextTab(UIWebView& webView, size_t tab)
{
    // The tab number is captured now, because the user may have switched tabs by the time the page
    // answers and the height would otherwise be stored for the wrong text.
    std::weak_ptr<GiftDetailViewController> weakSelf = self();
    webView.runJavaScript("document.body.offsetHeight", [weakSelf, tab](const std::string& answer) {
        if (auto screen = weakSelf.lock())
            screen->setTextTabHeight(tab, static_cast<CGFloat>(Value(answer).doubleValue()));
    });
}

// The first height stored for a tab stays; a second answer for it is ignored. Until then the row
// has height 0, so the table is laid out again once the value is in.
void GiftDetailViewController::setTextTabHeight(size_t tab, CGFloat pageHeight)
{
    if (!m_gift || m_textContentHeights[tab] != 0)
        return;
    CGFloat height = pageHeight;
    CGFloat promptHeight = m_promptView ? m_promptView->frame().size.height : 0;
    // Room is what the text has without scrolling. With a view of 568, a header of 120, tabs of
    // 40, a prompt of 30 and a bar of 50, that is 328. A text of 400 before the opening gets the
    // prompt's height added, so its last lines can be scrolled clear of the prompt lying over the
    // table.
    CGFloat room = view()->bounds().size.height - m_originalHeaderViewHeight - GiftDetailSegmentedControl::kHeight - promptHeight
        - m_bottomContainerView->frame().size.height;
    if (m_gift->giftStatus() == 0 && height > room)
        height += GiftPromptView::kHeight;
    m_textContentHeights[tab] = height;
    layoutTableForBar(shownBarHeight());
}

CGFloat GiftDetailViewController::shownBarHeight() const
{
    return commentsShown() ? CommentBarView::kHeight : m_bottomView->frame().size.height;
}

// Fits the table above whichever bar is showing and makes it visible. The header is set back to
// its recorded height and assigned again, because a table view takes a header's height at the
// moment it is assigned.
void GiftDetailViewController::layoutTableForBar(CGFloat barHeight)
{
    m_detailTableView->setHidden(false);
    CGRect frame = m_detailTableView->frame();
    frame.size.height = view()->bounds().size.height - barHeight;
    m_detailTableView->setFrame(frame);
    m_detailTableView->reloadData();
    CGRect headerFrame = m_headerView->frame();
    headerFrame.size.height = m_originalHeaderViewHeight;
    m_headerView->setFrame(headerFrame);
    m_detailTableView->setTableHeaderView(m_headerView);
}

// Table -----------------------------------------------------------------------------------

bool GiftDetailViewController::commentsShown() const
{
    // Index 2 is the comments tab. The null test lets this be asked before viewDidLoad has built
    // the control.
    return m_segmentedControl && m_segmentedControl->selectedSegmentIndex() == 2;
}

// How many comments are held here, as against the service's total on the server. Without a service
// or a list it is 0.
size_t GiftDetailViewController::loadedComments() const
{
    return m_commentService && m_commentService->commentArray ? m_commentService->commentArray->count() : 0;
}

// Loaded comments get a row each; a text tab and the other comment states have exactly one row,
// filled by the shared text cell.
long GiftDetailViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    if (commentsShown() && m_commentsRequestState == GiftDetailTextContentCell::kCommentsLoaded)
        return static_cast<long>(loadedComments());
    return 1;
}

std::shared_ptr<UITableViewCell> GiftDetailViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (!commentsShown())
        return m_textContentCell;
    // In these states there are no comment rows to build, and the cell that carries the text tabs
    // is reused to show the state button.
    if (m_commentsRequestState != GiftDetailTextContentCell::kCommentsLoaded) {
        m_textContentCell->showCommentRequestState(m_commentsRequestState);
        return m_textContentCell;
    }
    // A cell is recycled when the table has one to give. With none, or one of another type, the
    // cast yields null and a new cell is loaded.
    auto cell = std::dynamic_pointer_cast<CommentViewCell>(tableView.dequeueReusableCellWithIdentifier(CommentViewCell::reuseIdentifier));
    if (!cell)
        cell = CommentViewCell::loadFromXib();
    cell->contentView()->setBackgroundColor(colorWithHexString("f5f5f5").value_or(UIColor::whiteColor()));
    cell->loadDataWithModel(m_commentService->commentArray->objectAtIndex<Comment>(static_cast<size_t>(indexPath.row())));
    return cell;
}

CGFloat GiftDetailViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // The branches follow the same cases as the row count and the cell, and must stay in step with
    // them, or a comment would be looked up for a row that is no comment.
    long selected = m_segmentedControl->selectedSegmentIndex();
    if (selected == 0 || selected == 1)
        return m_textContentHeights[static_cast<size_t>(selected)];
    if (m_commentsRequestState == GiftDetailTextContentCell::kCommentsLoaded) {
        auto comment = m_commentService->commentArray->objectAtIndex<Comment>(static_cast<size_t>(indexPath.row()));
        return CommentViewCell::cellHeightWithContent(comment ? comment->content : std::string()) + CommentViewCell::fixedRowPart;
    }
    // The state row fills what is left between the tabs and the comment bar. With a view of 568, a
    // header of 120, tabs of 40 and a bar of 50 it is 358 high.
    return view()->bounds().size.height - m_originalHeaderViewHeight - GiftDetailSegmentedControl::kHeight - CommentBarView::kHeight;
}

CGFloat GiftDetailViewController::tableView_heightForHeaderInSection(UITableView&, long)
{
    return GiftDetailSegmentedControl::kHeight;
}

std::shared_ptr<UIView> GiftDetailViewController::tableView_viewForHeaderInSection(UITableView&, long)
{
    return m_segmentedControl;
}

void GiftDetailViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
}

void GiftDetailViewController::giftDetailSegmentedControl_selectedIndexChanged(GiftDetailSegmentedControl&, long index)
{
    // A tap on the tab already shown would reload its text for nothing. Without a gift there is no
    // text to load either, and m_lastSegmentControlIndex stays as it was.
    if (index == m_lastSegmentControlIndex || !m_gift)
        return;
    if (index == 2) {
        m_bottomContainerView->setHidden(true);
        m_commentTextFieldView->setHidden(false);
        layoutTableForBar(CommentBarView::kHeight);
        // Load more is offered only while the server has more than is held: 20 of 45 shows it, 45
        // of 45 hides it. Without a service there is nothing to fetch, so it is hidden.
        m_detailTableView->setLoadMoreViewHidden(m_commentService ? loadedComments() >= static_cast<size_t>(m_commentService->total) : true);
    } else {
        m_bottomContainerView->setHidden(false);
        m_commentTextFieldView->setHidden(true);
        loadTextTab(index);
        m_detailTableView->setLoadMoreViewHidden(true);
    }
    m_lastSegmentControlIndex = index;
}

// Countdown and reminder ---------------------------------------------------------------------

void GiftDetailViewController::startButtonLabelTimer()
{
    // Works in two stages. Further from the opening than kReminderLead, a single wake timer waits
    // out the difference and calls this method again; with 1000 seconds left and a lead of 300 it
    // would wait 700. Inside the lead, a timer rewrites the claim button's countdown every second.
    // Each stage stops the other's timer, so only one of them runs.
    double remaining = m_gift->sendTime - now();
    std::weak_ptr<GiftDetailViewController> weak = self();
    if (remaining < kReminderLead) {
        if (m_wakeButtonLabelTextRefreshTimer) {
            m_wakeButtonLabelTextRefreshTimer->invalidate();
            m_wakeButtonLabelTextRefreshTimer.reset();
        }
        // Inside the lead the reminder could no longer fire in time, so the prompt goes. The
        // member is cleared first and the local copy, held by the completion, keeps the view alive
        // until it has slid out.
        if (m_promptView) {
            auto prompt = m_promptView;
            m_promptView.reset();
            prompt->hideIntoBottomAnimatedWithBlock([prompt] { prompt->removeFromSuperview(); });
        }
        if (m_buttonLabelTextRefreshTimer)
            m_buttonLabelTextRefreshTimer->invalidate();
        m_buttonLabelTextRefreshTimer = Timer::scheduledTimer(1, true, [weak](Timer& timer) {
            auto screen = weak.lock();
            if (!screen) {
                timer.invalidate();
                return;
            }
            screen->m_bottomView->updateClaimButtonTimerTitle();
            // Past the issue the title stays put until the reload at the
            // issue time; nothing is left to count.
            if (screen->m_gift && screen->m_gift->sendTime - now() <= 0)
                timer.invalidate();
        });
        return;
    }
    if (m_buttonLabelTextRefreshTimer) {
        m_buttonLabelTextRefreshTimer->invalidate();
        m_buttonLabelTextRefreshTimer.reset();
    }
    if (remaining - kReminderLead > 0) {
        if (m_wakeButtonLabelTextRefreshTimer)
            m_wakeButtonLabelTextRefreshTimer->invalidate();
        m_wakeButtonLabelTextRefreshTimer = Timer::scheduledTimer(remaining - kReminderLead, false, [weak](Timer&) {
            if (auto screen = weak.lock())
                screen->startButtonLabelTimer();
        });
    }
}

// Stops both stages of the countdown. The pointers are cleared as well, so that a later start does
// not find old timers.
void GiftDetailViewController::stopButtonLabelTimer()
{
    if (m_buttonLabelTextRefreshTimer)
        m_buttonLabelTextRefreshTimer->invalidate();
    if (m_wakeButtonLabelTextRefreshTimer)
        m_wakeButtonLabelTextRefreshTimer->invalidate();
    m_buttonLabelTextRefreshTimer.reset();
    m_wakeButtonLabelTextRefreshTimer.reset();
}

// Builds the reminder prompt afresh on each detail load, so that its start time and button text
// match the gift; one from an earlier load slides out first.
void GiftDetailViewController::loadPromptView()
{
    if (m_promptView) {
        auto prompt = m_promptView;
        m_promptView.reset();
        prompt->hideIntoBottomAnimatedWithBlock([prompt] { prompt->removeFromSuperview(); });
    }
    // With less than the lead left, the reminder's moment has already passed, so no prompt is
    // offered.
    if (m_gift->sendTime - now() < kReminderLead)
        return;
    m_promptView = GiftPromptView::loadFromXib();
    m_promptView->setStartTime(m_gift->sendTime);
    m_promptView->button()->setTitle_forState(std::string(isGiftNotificationSubscribed() ? "已设置提醒" : "点此预订提醒"), UIControlStateNormal);
    std::weak_ptr<GiftDetailViewController> weak = self();
    m_promptView->button()->addTarget_action_forControlEvents(this, [weak](UIControl&) {
        if (auto screen = weak.lock())
            screen->subscribeGiftNotification();
    }, UIControlEventTouchUpInside);
    // Placed under the bar's container, the prompt slides up from behind the bar and does not
    // cover the claim button.
    view()->insertSubview_belowSubview(m_promptView, m_bottomContainerView.get());
    m_promptView->showFromBottomAnimatedWithBlock(nullptr);
}

// The app's scheduled notifications are the only record of a reminder, so the state survives a
// restart without being stored here. Notifications of other kinds lack the key and are passed
// over.
bool GiftDetailViewController::isGiftNotificationSubscribed()
{
    for (const auto& scheduled : UIApplication::sharedApplication().scheduledLocalNotifications()) {
        const Value& id = scheduled->userInfo[kReminderKey];
        if ((id.isString() || id.isNumber()) && id.longValue() == giftId())
            return true;
    }
    return false;
}

// Works as a switch: a reminder that exists is cancelled, otherwise one is scheduled. The prompt's
// button text follows, if the prompt is still there.
void GiftDetailViewController::subscribeGiftNotification()
{
    UIApplication& application = UIApplication::sharedApplication();
    std::string id = std::to_string(giftId());
    if (isGiftNotificationSubscribed()) {
        // The loop runs over a copy of the list, because cancelling changes the scheduled
        // notifications while they are being walked.
        for (const auto& scheduled : std::vector<std::shared_ptr<UILocalNotification>>(application.scheduledLocalNotifications())) {
            if (scheduled->userInfo[kReminderKey].stringValue() == id)
                application.cancelLocalNotification(*scheduled);
        }
        if (m_promptView)
            m_promptView->button()->setTitle_forState(std::string("点此预订提醒"), UIControlStateNormal);
        return;
    }
    auto reminder = std::make_shared<UILocalNotification>();
    // Fires kReminderLead seconds before the opening. The prompt that leads here is only built
    // while that moment is still ahead.
    reminder->fireDate = Date(m_gift->sendTime - kReminderLead);
    reminder->alertBody = "【" + m_gift->gameName + "】的【" + m_gift->giftName + "】" + Config::localPushForGiftText();
    reminder->alertAction = "查看";
    reminder->soundName = UILocalNotification::defaultSoundName;
    reminder->userInfo = Value::dictionary({ { kReminderKey, id } });
    application.scheduleLocalNotification(reminder);
    if (m_promptView)
        m_promptView->button()->setTitle_forState(std::string("已设置提醒"), UIControlStateNormal);
    DataReporter::trackEventPredetermineGiftRemindWithGameName(m_gift->gameName);
}

// Buttons -----------------------------------------------------------------------------------

void GiftDetailViewController::subscribeButtonPressed()
{
    if (!m_gift)
        return;
    // The local database is given other type numbers than the gift carries: 2 becomes 1, 1 becomes
    // 2 and anything else 0.
    int64_t localType = m_gift->gameType == 2 ? 1 : m_gift->gameType == 1 ? 2 : 0;
    bool done = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(
        m_gift->gameName, m_gift->giftImg, m_gift->gameCode, localType, !m_gameSubscribed);
    if (!done) {
        ToastPresenter::showMessage("操作失败");
        return;
    }
    m_headerView->subscribeAmountLabel()->setText(Utility::subscribeCountStringWithCount(m_gift->subscribeCount + 1) + "人订阅");
    // The text is set for the disabled state because the next line disables the button, and that
    // is the state it is drawn in from then on.
    m_headerView->subscribeButton()->setTitle_forState(std::string("已订阅"), UIControlStateDisabled);
    m_headerView->subscribeButton()->setEnabled(false);
    SubscribePrompt::showSubscribePrompt();
    m_gameSubscribed = !m_gameSubscribed;
}

void GiftDetailViewController::downloadGameButtonAction()
{
    if (!m_gift)
        return;
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(std::to_string(m_gift->gameCode), m_gift->gameName,
        true, kPageName);
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(m_gift->iosUrl);
}

void GiftDetailViewController::enterGameZoneButtonAction()
{
    // Tells the next detail load not to open the code window of a status 3 gift when the user
    // returns here.
    m_pushedToStrategy = true;
    if (!m_gift)
        return;
    // One button has three cases: a zone that can be entered is opened, one already asked for does
    // nothing, and otherwise the wish for it is sent to the server.
    if (m_bottomView->strategyEnterable()) {
        RouteScreenRequest request;
        request.screen = RouteScreen::StrategyHomeViewController;
        request.contentId = m_gift->strategyId;
        request.title = m_gift->gameName;
        auto zone = RouteScreenRegistry::shared().makeScreen(request);
        if (zone && navigationController())
            navigationController()->pushViewController_animated(zone, true);
        return;
    }
    if (m_bottomView->strategyAsk())
        return;
    // Disabled until the answer comes, so that impatient taps do not send the wish twice. A
    // refused answer, a failed request and a request that was not sent each enable it again.
    m_bottomView->goStrategyButton()->setEnabled(false);
    DataReporter::trackEventAskStrategyOrGift_withGameName("攻略详情页求礼包", m_gift->gameName);
    if (!m_strategyRequest) {
        m_strategyRequest = std::make_shared<AskStrategyOrGiftRequest>();
        m_strategyRequest->delegate = self();
    }
    // A gift without a game to ask about sends nothing.
    if (!m_strategyRequest->requestStrategy_gameName(m_gift->gameCode, m_gift->gameName))
        m_bottomView->goStrategyButton()->setEnabled(true);
}

void GiftDetailViewController::handleStrategyAskAnswer(const Value& answer)
{
    const Value& success = answer["success"];
    // Only the value 1 counts as taken; a missing or different value is handled as a refusal. Once
    // taken, the wish is also recorded in the local database under the game code.
    if (success.longValue() != 1) {
        // Not taken: the user may ask again.
        m_bottomView->goStrategyButton()->setEnabled(true);
        ToastPresenter::showMessage("数据加载异常，请稍后重试");
        return;
    }
    m_bottomView->markStrategyAsked();
    if (m_gift)
        DatabaseManager::sharedDatabaseManager()->setAskStragegyGamecode(m_gift->gameCode);
    ToastPresenter::showMessage("您已成功求购该攻略，当该攻略上架时，我们会在第一时间通知您，请注意查看您的消息哦～！");
}

void GiftDetailViewController::openGiftBox()
{
    if (navigationController())
        navigationController()->pushViewController_animated(std::make_shared<MyGiftListViewController>(), true);
}

// Without a user the gift box cannot be filled, so login is offered first. A successful login only
// sets a flag, and viewDidAppear opens the box when this screen is back in front.
void GiftDetailViewController::personalButtonTapped()
{
    if (QGUser::userAvailable() != 0) {
        openGiftBox();
        return;
    }
    std::weak_ptr<GiftDetailViewController> weak = self();
    GiftAlert::show(*this, "", "你还没有登录orvik通行证，无法查看礼包领取信息，是否要立即登录？", std::string("取消"), nullptr,
        std::string("确定"), [weak] {
            QGUser::goToLogin([weak](bool loggedIn) {
                if (auto screen = weak.lock(); screen && loggedIn)
                    screen->m_loginSuccessAndPushToMyGift = true;
            });
        });
}

void GiftDetailViewController::showPopMenu()
{
    // The same button opens and closes the menu, so a tap while it is up only dismisses it.
    if (m_menuWatch.menuPoped() || PopMenu::isShown()) {
        PopMenu::dismissMenu();
        return;
    }
    std::weak_ptr<GiftDetailViewController> weak = self();
    PopMenu::Item home { "   首页   ", UIColor::whiteColor(), [weak] {
                            auto screen = weak.lock();
                            if (screen && screen->navigationController())
                                screen->navigationController()->popToRootViewControllerAnimated(true);
                        } };
    PopMenu::Item share { "   分享   ", UIColor::whiteColor(), [weak] {
                             if (auto screen = weak.lock())
                                 screen->shareGiftButtonPressed();
                         } };
    UIView& root = *view();
    // The menu hangs from a rectangle of no height at the top edge, 80 points in from the right:
    // on a view 320 wide it starts at 240.
    PopMenu::showMenuInView_fromRect_menuItems(root, CGRectMake(root.bounds().size.width - 80, 0, 32, 0), { home, share },
        UIFont::boldSystemFontOfSize(15));
}

// Sharing -----------------------------------------------------------------------------------------

void GiftDetailViewController::shareGiftButtonPressed()
{
    if (!m_gift)
        return;
    // The sheet shares the bare gift address; the edited posts (Weibo, QQ
    // Zone) also carry the gift's own page.
    ShareFlow::showSheet(*this, shareItem(""), shareItem(m_gift->iosUrl).shareUrl);
    DataReporter::trackEventShareWithPage(kPageName);
}

// Needs m_gift, which shareGiftButtonPressed has tested. An empty web address gives the plain
// share link, and the gift's iosUrl goes along for the posts that carry a page.
ShareFlow::Item GiftDetailViewController::shareItem(const std::string& webAddress) const
{
    return { m_gift, ShareActinSheetView::Gift,
        Utility::shareURLWithContentType_contentID_contentTitle_sourceURL_webURL(ShareActinSheetView::Gift, std::to_string(m_gift->giftId), "", "",
            webAddress),
        true };
}

// The claim road -------------------------------------------------------------------------------

void GiftDetailViewController::claimGiftButtonPressed()
{
    // Tries the cases in a fixed order: a code already held is shown, then a draw is preferred
    // when there is nothing left to grab, and only a grab asks who the user is. When the identity
    // has to be confirmed first, handleIdentityAnswer calls this method again and the second pass
    // goes through to claimGift.
    if (!m_gift)
        return;
    if (!Reachability::forInternetConnection()->isReachable()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    if (m_giftDetailFrom == kFromGiftBox || m_gift->giftStatus() == 3) {
        showGiftWithAccount_andPassword(m_gift->account, m_gift->password);
        return;
    }
    // A gift open both ways is grabbed while codes remain: with 5 left this is false and the grab
    // goes on, with 0 left the draw takes over. Coming from the draw column settles on the draw
    // whatever the stock.
    bool grabbingOut = !m_gift->canQiang() || m_gift->qiangResidue == 0;
    if ((m_gift->canTao() && grabbingOut) || m_giftDetailFrom == kFromTaoColumn) {
        m_action = kActionTao;
        claimGift();
        return;
    }
    // Set before the user is looked at, because the alert for an old user goes straight to
    // claimGift, which reads the action.
    m_action = kActionQiang;
    switch (QGUser::userAvailable()) {
    case 0:
        showAlertForNewUser();
        return;
    case 1:
        showAlertForOldUser();
        return;
    default:
        break;
    }
    // Once the server has confirmed the user, the flag stays false while this screen is showing,
    // so further claims skip the round trip.
    if (!m_bindAuthorizationRequired) {
        claimGift();
        return;
    }
    // The button is off and the animation on while the identity is checked; both the answer and a
    // failure of the check put them back.
    m_bottomView->claimGiftButton()->setEnabled(false);
    startGiftRequestAnimation();
    checkGiftUserForAction(kContinueClaim);
}

// One request object serves both the check on appearing and the one before a claim. nextAction is
// set before sending, as it is all that tells the answer which way to go on.
void GiftDetailViewController::checkGiftUserForAction(int64_t nextAction)
{
    if (!m_checkUserRequest) {
        m_checkUserRequest = std::make_shared<QGUserCheckInfoRequest>();
        m_checkUserRequest->delegate = self();
    }
    m_checkUserRequest->nextAction = nextAction;
    m_checkUserRequest->checkInfo();
}

// Sends a claim of the kind in m_action and needs m_gift. A grab whose gift asks for a captcha
// shows the panel and waits for the user's code; everything else is sent straight away. The log
// entry is written when the claim is started, whatever its outcome.
void GiftDetailViewController::claimGift()
{
    if (m_gift->canQiang() && m_gift->captcha == 1 && action() == kActionQiang) {
        presentVcodeViewLoading();
        requestVcode();
    } else {
        claimGiftWithoutVcode();
    }
    reportOperationForClaimingGift();
}

// Takes the same road as a filled-in captcha, with no panel and an empty code, so the sending is
// written only once.
void GiftDetailViewController::claimGiftWithoutVcode()
{
    vcodeView_didFilledUpWithCode(nullptr, std::string());
}

void GiftDetailViewController::claimGiftAgain()
{
    if (m_giftView) {
        m_giftView->dismiss();
        m_giftView.reset();
    }
    hideGiftDrawFailed();
    claimGift();
}

void GiftDetailViewController::reportOperationForClaimingGift()
{
    OperationLog log;
    log.itemType = OperationLog::itemGift;
    log.serviceName = m_gift->giftName;
    log.setServiceId(std::to_string(m_gift->giftId));
    // A gift with a rate of 1 is logged as its own kind of claim.
    log.operatorType = m_gift->rate == 1 ? OperationLog::operatorGiftClaimedAtRateOne : OperationLog::operatorGiftClaimed;
    log.convertPlatformForGift(m_gift->gameType);
    // A game code of 0 means there is none and is logged as an empty string, not as "0".
    log.setGameCode(m_gift->gameCode == 0 ? std::string() : std::to_string(m_gift->gameCode));
    OperationLogReporter::sharedReporter()->reportItem(log);
}

void GiftDetailViewController::showAlertForNewUser()
{
    GiftAlert::show(*this, "登录orvik通行证后\n才能领取礼包", "", std::string("取消"), nullptr, std::string("注册登录"),
        [] { QGUser::goToLogin(nullptr); });
}

// An old user may claim without registering. That choice goes to claimGift directly and so skips
// the identity check in claimGiftButtonPressed.
void GiftDetailViewController::showAlertForOldUser()
{
    std::weak_ptr<GiftDetailViewController> weak = self();
    GiftAlert::show(*this, "登录orvik通行证", "全新用户系统给你带来\n更好的安全保障和云服务", std::string("直接领取"), [weak] {
        if (auto screen = weak.lock())
            screen->claimGift();
    }, std::string("注册登录"), [] { QGUser::goToLogin(nullptr); });
}

// The wording depends on who the user was, so this has to run before QGUser::clearCurrentUser;
// afterwards the old and the logged-in user could no longer be told apart.
void GiftDetailViewController::showAlertForUserTokenInvailid()
{
    int identity = QGUser::userAvailable();
    std::string title = identity == 2 ? "您的登录信息无效，请重新登录orvik通行证后再领取礼包"
        : identity == 1               ? "您的手机绑定信息已失效\n需注册登录orvik通行证后\n才能领取礼包"
                                      : "请登录orvik通行证";
    std::string message = identity == 1 ? "\n建议使用原手机号注册登录\n以便保留账号箱数据" : "";
    GiftAlert::show(*this, title, message, std::string("取消"), nullptr, std::string("注册登录"), [] { QGUser::goToLogin(nullptr); });
}

// The panel goes onto the key window, so it covers the navigation bar too. It is shown before the
// image is there, and requestVcode must follow to fill it.
void GiftDetailViewController::presentVcodeViewLoading()
{
    m_vcodeView = VcodeView::loadFromXib();
    m_vcodeView->setDelegate(self());
    if (auto* window = keyWindow())
        window->addSubview(m_vcodeView);
    m_vcodeView->presentAnimation();
}

void GiftDetailViewController::requestVcode()
{
    if (!m_vcodeRequest) {
        m_vcodeRequest = std::make_shared<VcodeRequest>();
        m_vcodeRequest->vcodeDelegate = self();
    }
    m_vcodeRequest->requestVcodeImage();
}

// The image may arrive after the panel has been closed, in which case there is nothing to put it
// in and it is dropped.
void GiftDetailViewController::vcodeRequest_withVcodeImage(VcodeRequest&, const std::shared_ptr<UIImage>& image)
{
    if (m_vcodeView)
        m_vcodeView->setVcodeImage(image);
}

void GiftDetailViewController::vcodeViewDidPressRetryButton(VcodeView& view)
{
    view.startLoadingViewAnimationAndShow();
    requestVcode();
}

// The one place where claims are sent, with or without a captcha. It shows the animation, checks
// the connection and then sends a grab or a draw according to action(). The animation ends in the
// answer handlers, or here when nothing is sent.
void GiftDetailViewController::vcodeView_didFilledUpWithCode(VcodeView* panel, const std::string& code)
{
    if (panel)
        panel->dismiss();
    // With a null panel this clears nothing: a captcha panel that is open stays, and without one
    // both sides are null. The reset may drop the last reference, so panel is not used after it.
    if (panel == m_vcodeView.get())
        m_vcodeView.reset();
    startGiftRequestAnimation();
    if (!Reachability::forInternetConnection()->isReachable()) {
        stopGiftRequestAnimationAndHide();
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    if (action() == kActionQiang) {
        if (!m_qiangRequest) {
            m_qiangRequest = std::make_shared<GiftQiangRequest>();
            m_qiangRequest->delegate = self();
        }
        // Without a site identity nothing is sent and no answer comes.
        if (!m_qiangRequest->qiangWithGift_andVcode(m_gift, code)) {
            stopGiftRequestAnimationAndHide();
            m_bottomView->claimGiftButton()->setEnabled(true);
            showAlertForNewUser();
        }
        return;
    }
    if (!m_taoRequest) {
        m_taoRequest = std::make_shared<GiftTaoRequest>();
        m_taoRequest->delegate = self();
    }
    m_taoRequest->taoWithGift_andVcode(m_gift, code);
}

// The panel is kept and reused for later claims, so whatever the last result left on it has to be
// undone: the two tagged subviews, the hidden flag and the alpha.
void GiftDetailViewController::startGiftRequestAnimation()
{
    if (!m_giftRequestAnimationView) {
        m_giftRequestAnimationView = std::make_shared<StatusView>(view()->bounds());
        m_giftRequestAnimationView->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.5));
    }
    if (auto pop = m_giftRequestAnimationView->viewWithTag(kDrawFailedPopTag))
        pop->removeFromSuperview();
    if (auto button = m_giftRequestAnimationView->viewWithTag(kContinueTaoTag))
        button->removeFromSuperview();
    view()->addSubview(m_giftRequestAnimationView);
    m_giftRequestAnimationView->setHidden(false);
    m_giftRequestAnimationView->setAlpha(1);
    m_giftRequestAnimationView->setTipImages_duration_size_withTipMessage(StatusView::imagesNamed(frameNames("gift_request_loading", 3)), 0.6,
        CGSizeMake(184, 130), std::string());
    m_giftRequestAnimationView->startLoading();
}

void GiftDetailViewController::stopGiftRequestAnimationAndHide()
{
    if (!m_giftRequestAnimationView)
        return;
    m_giftRequestAnimationView->stopLoading();
    m_giftRequestAnimationView->setHidden(true);
}

// Turns the running animation panel into the result picture for an already drawn or a failed
// claim. If a draw is open, a button offers it and the panel stays up; if not, the panel goes by
// itself after 3 seconds.
void GiftDetailViewController::showGiftDrawFailedForResult(int64_t code)
{
    if (!m_giftRequestAnimationView)
        startGiftRequestAnimation();
    StatusView& panel = *m_giftRequestAnimationView;
    panel.stopLoading();
    // Positions are counted from the middle of the panel. At 320 by 568 the middle is 160, 284,
    // which puts the pop at 188, 130 and the button at 107.5, 337; being 105 wide, the button is
    // centred.
    CGPoint centre = CGPointMake(panel.bounds().size.width / 2, panel.bounds().size.height / 2);
    if (code == kDrawFailed && !panel.viewWithTag(kDrawFailedPopTag)) {
        auto pop = std::make_shared<UIImageView>(CGRectMake(centre.x + 28, centre.y - 154, 104, 104));
        pop->setImage(UIImage::imageNamed("gift_draw_fail_pop"));
        pop->setTag(kDrawFailedPopTag);
        panel.addSubview(pop);
    }
    if (m_gift->canTao()) {
        bool failed = code == kDrawFailed;
        panel.setTipImages_size_withTipMessage({ UIImage::imageNamed(failed ? "gift_draw_fail_tao" : "gift_draw_already_tao") },
            failed ? CGSizeMake(184, 175) : CGSizeMake(185, 176), "");
        // The button leads to claimGiftAgain and claimGift, which read the action, so it has to be
        // switched to the draw before the tap. The tag test keeps a repeated result from adding a
        // second button.
        m_action = kActionTao;
        if (!panel.viewWithTag(kContinueTaoTag)) {
            auto button = std::make_shared<UIButton>(CGRectMake(centre.x - 52.5, centre.y + 53, 105, 29));
            button->setTag(kContinueTaoTag);
            button->setImage_forState(UIImage::imageNamed("gift_button_continue_tao"), UIControlStateNormal);
            button->setImage_forState(UIImage::imageNamed("gift_button_continue_tao_h"), UIControlStateHighlighted);
            std::weak_ptr<GiftDetailViewController> weak = self();
            button->addTarget_action_forControlEvents(this, [weak](UIControl&) {
                if (auto screen = weak.lock())
                    screen->claimGiftAgain();
            }, UIControlEventTouchUpInside);
            panel.addSubview(button);
        }
        return;
    }
    bool failed = code == kDrawFailed;
    panel.setTipImages_size_withTipMessage({ UIImage::imageNamed(failed ? "gift_draw_fail" : "gift_draw_already") },
        failed ? CGSizeMake(184, 103) : CGSizeMake(185, 140), "");
    // A button left from an earlier result would offer a draw that is no longer open.
    if (auto button = panel.viewWithTag(kContinueTaoTag))
        button->removeFromSuperview();
    std::weak_ptr<GiftDetailViewController> weak = self();
    if (m_hideDrawFailedTimer)
        m_hideDrawFailedTimer->invalidate();
    m_hideDrawFailedTimer = Timer::scheduledTimer(3, false, [weak](Timer&) {
        if (auto screen = weak.lock())
            screen->hideGiftDrawFailed();
    });
}

// Fades the panel out and hides it. Alpha is set back to 1 once it is hidden, ready for the next
// use. Both window tests skip the work when the screen is not on display, the second because it
// may have left during the fade.
void GiftDetailViewController::hideGiftDrawFailed()
{
    if (!m_giftRequestAnimationView || !view()->window())
        return;
    auto panel = m_giftRequestAnimationView;
    std::weak_ptr<GiftDetailViewController> weak = self();
    UIView::animateWithDuration_animations_completion(0.4, [panel] { panel->setAlpha(0); }, [weak, panel](bool) {
        auto screen = weak.lock();
        if (!screen || !screen->view()->window())
            return;
        panel->stopLoading();
        panel->setHidden(true);
        panel->setAlpha(1);
    });
}

// Shows one code window at a time, so an earlier one is dismissed first. It is sized to the key
// window to cover the bars, or to the screen when there is no window, though it is then not
// attached to anything.
void GiftDetailViewController::showGiftWithAccount_andPassword(const std::optional<std::string>& account, const std::optional<std::string>& password)
{
    if (m_giftView)
        m_giftView->dismiss();
    UIWindow* window = keyWindow();
    m_giftView = std::make_shared<GiftView>(window ? window->frame() : UIScreen::mainScreen().bounds());
    // A draw is offered next to the code only while the gift is open for it and is not of status
    // 3.
    bool offerDraw = m_gift->canTao() && m_gift->giftStatus() != 3;
    m_giftView->setGiftAccount_password_tao(account, password, offerDraw);
    if (offerDraw && m_giftView->continueTaoButton()) {
        std::weak_ptr<GiftDetailViewController> weak = self();
        m_giftView->continueTaoButton()->addTarget_action_forControlEvents(this, [weak](UIControl&) {
            if (auto screen = weak.lock())
                screen->claimGiftAgain();
        }, UIControlEventTouchUpInside);
    }
    if (window)
        window->addSubview(m_giftView);
    m_giftView->presentAnimation();
}

// Answers -----------------------------------------------------------------------------------

void GiftDetailViewController::handleIdentityAnswer(const QGServerResponse* response)
{
    // A missing response counts as a refusal. The identity is read before anything can clear the
    // user, because the messages below depend on it.
    bool accepted = response && response->success;
    int identity = QGUser::userAvailable();
    if (m_checkUserRequest->nextAction == kContinueClaim) {
        stopGiftRequestAnimationAndHide();
        m_bottomView->claimGiftButton()->setEnabled(true);
        if (!accepted) {
            showAlertForUserTokenInvailid();
            QGUser::clearCurrentUser();
            return;
        }
        m_bindAuthorizationRequired = false;
        // For identity 2 the claim starts over; with the flag now false it passes the check and is
        // sent. An old user is asked first whether to claim directly or to register.
        if (identity == 2)
            claimGiftButtonPressed();
        else if (identity == 1)
            showAlertForOldUser();
        return;
    }
    if (accepted) {
        m_bindAuthorizationRequired = false;
    } else {
        ToastPresenter::showMessage(identity == 1 ? "您的手机绑定状态已失效，需注册登录orvik通行证才能领取礼包"
                                                  : "您的登录状态已失效，需重新登录orvik通行证才能领取礼包");
        QGUser::clearCurrentUser();
    }
    // On appearing, the detail is loaded even if the identity was refused. The user is cleared
    // before that, so the request goes out without the stale login.
    requestGiftDetail();
}

void GiftDetailViewController::handleClaimAnswer(RequestHelper& request, const QGServerResponse& response)
{
    if (response.success) {
        // The code sits in the first entry of the list. An answer that is empty or has another
        // shape leaves both values unset, and the window still opens.
        const Value& first = response.list.isArray() && !response.list.empty() ? response.list[0] : Value::null();
        std::optional<std::string> account = first.isDictionary() ? codeValue(first["account"]) : std::nullopt;
        std::optional<std::string> password = first.isDictionary() ? codeValue(first["password"]) : std::nullopt;
        // Only a grabbed code is stored in the gift, where a later press of the button can find
        // it. A drawn one is passed to the window and not kept.
        if (&request == m_qiangRequest.get()) {
            m_gift->account = account.value_or(std::string());
            m_gift->password = password.value_or(std::string());
        }
        stopGiftRequestAnimationAndHide();
        showGiftWithAccount_andPassword(account, password);
        // The bottom view is set again because the gift's state may show differently after the
        // claim, and the wiring has to follow it for buttons that were replaced.
        m_bottomView->setGift_from_andFromStrategy(m_gift, m_giftDetailFrom, isFromStrategy());
        wireBarButtons();
        if (&request == m_qiangRequest.get())
            countGrabbedCode();
        return;
    }
    switch (response.resultCode) {
    // The server can demand a captcha even if the gift did not announce one. The code the user
    // then enters goes out through the same method as the first attempt, with m_action unchanged.
    case kCaptchaRequired:
        stopGiftRequestAnimationAndHide();
        presentVcodeViewLoading();
        requestVcode();
        ToastPresenter::showMessage(response.message.value_or(std::string()));
        return;
    // The animation is not hidden here, since its panel is what shows the result picture.
    case kAlreadyDrawn:
    case kDrawFailed:
        showGiftDrawFailedForResult(response.resultCode);
        return;
    default:
        stopGiftRequestAnimationAndHide();
        ToastPresenter::showMessage(response.message.value_or(std::string()));
        return;
    }
}

// Answers are matched by the address of the request that sent them. After releaseRequests the
// members are null, so an answer that still comes in matches nothing and is ignored.
void GiftDetailViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (m_detailRequest && &request == m_detailRequest.get()) {
        handleDetailAnswer(result);
        return;
    }
    if (m_checkUserRequest && &request == m_checkUserRequest.get()) {
        handleIdentityAnswer(result.modelAs<QGServerResponse>().get());
        return;
    }
    if (m_strategyRequest && &request == m_strategyRequest.get()) {
        handleStrategyAskAnswer(result.value);
        return;
    }
    auto response = result.modelAs<QGServerResponse>();
    if (response && ((m_qiangRequest && &request == m_qiangRequest.get()) || (m_taoRequest && &request == m_taoRequest.get())))
        handleClaimAnswer(request, *response);
}

void GiftDetailViewController::requestFailed_errorCode(RequestHelper& request, int32_t errorCode)
{
    toastByCode(errorCode);
    if (m_strategyRequest && &request == m_strategyRequest.get()) {
        m_bottomView->goStrategyButton()->setEnabled(true);
        ToastPresenter::showMessage("数据加载异常，请稍后重试");
        return;
    }
    // A failed reload hides the old table and bar as well, because the failure page takes their
    // place until the retry succeeds.
    if (m_detailRequest && &request == m_detailRequest.get()) {
        m_detailTableView->setHidden(true);
        m_bottomContainerView->setHidden(true);
        showFailedPage();
        return;
    }
    // If the check was for a claim, the button and the screen are freed for another try. If it
    // belonged to the appearance, the detail is loaded all the same, as viewing a gift does not
    // depend on it.
    if (m_checkUserRequest && &request == m_checkUserRequest.get()) {
        if (m_checkUserRequest->nextAction == kContinueClaim) {
            m_bottomView->claimGiftButton()->setEnabled(true);
            stopGiftRequestAnimationAndHide();
            if (m_vcodeView) {
                m_vcodeView->removeFromSuperview();
                m_vcodeView.reset();
            }
            return;
        }
        requestGiftDetail();
        return;
    }
    if (m_strategyRequest && &request == m_strategyRequest.get()) {
        m_bottomView->goStrategyButton()->setEnabled(true);
        ToastPresenter::showMessage("数据加载异常，请稍后重试");
        return;
    }
    // What remains are the claims themselves: the animation ends and the button works again.
    stopGiftRequestAnimationAndHide();
    m_bottomView->claimGiftButton()->setEnabled(true);
}

// Comments -------------------------------------------------------------------------------------

void GiftDetailViewController::loadTopicID()
{
    // Starts the comments by asking for the gift's topic. The source string is made from the gift
    // id, so gift 42 sends 42_info_654321 and each gift has a string of its own; the title falls
    // back to a dash while the gift is unknown.
    if (!Utility::connectedToNetwork()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    if (!m_commentService) {
        m_commentService = std::make_shared<CommentService>();
        m_commentService->delegate = self();
    }
    std::string title = m_gift ? m_gift->gameName + "-" + m_gift->giftName : std::string("-");
    m_commentService->getTopicIdRequest_andSourceString(title, std::to_string(giftId()) + "_info_654321");
}

void GiftDetailViewController::commentTextFieldButtonPressed()
{
    // m_isComment is true while the compose view is open, so that a second tap does not open it
    // again. Sending and closing both clear it.
    if (m_isComment)
        return;
    if (!m_sendCommentView) {
        m_sendCommentView = PublicCommentView::loadFromXib();
        m_sendCommentView->attachTo_delegate(*view(), std::static_pointer_cast<SendCommentDelegate>(self()));
    }
    m_sendCommentView->showWithTopicId(m_commentService ? std::optional(m_commentService->commendId) : std::nullopt);
    m_isComment = true;
    DataReporter::trackEventCommentWithPageName(kPageName);
}

// Puts a local copy at the top of the list at once, before the server has answered, and queues it
// for sendCommentFinished. Text that trims to nothing adds no comment.
void GiftDetailViewController::sendButtonClickedWithString(const std::string& text)
{
    m_isComment = false;
    auto trimmed = trimString(text);
    if (!trimmed || !m_commentService)
        return;
    if (!m_commentService->commentArray)
        m_commentService->commentArray = std::make_shared<CommentList>();
    auto comment = Comment::localCommentWithContent(*trimmed);
    m_commentService->commentArray->insertObject_atIndex(comment, 0);
    m_pendingComments.push_back(comment);
    // The first comment also ends a no comments or failed state, since otherwise the table would
    // keep its single state row and hide the new entry.
    m_commentsRequestState = GiftDetailTextContentCell::kCommentsLoaded;
    m_detailTableView->reloadData();
}

void GiftDetailViewController::hideSendCommentView()
{
    m_isComment = false;
}

// Outcomes carry no id, so each is taken to belong to the oldest waiting comment; they must arrive
// in the order the comments were sent. Success needs nothing more, as the local copy is already in
// the list.
void GiftDetailViewController::sendCommentFinished(bool success)
{
    if (m_pendingComments.empty())
        return;
    auto comment = m_pendingComments.front();
    m_pendingComments.pop_front();
    if (success || !m_commentService || !m_commentService->commentArray)
        return;
    // The post failed: its local copy goes, and with it the list when it
    // was the only comment.
    auto& comments = *m_commentService->commentArray;
    for (size_t index = 0; index < comments.count(); ++index) {
        // Compares the objects, not their text, so an equal comment by someone else stays. The
        // loop ends after the removal, which has shifted the indexes behind it.
        if (comments.objectAtIndex(index) == comment) {
            comments.removeObjectAtIndex(index);
            break;
        }
    }
    if (comments.count() == 0)
        m_commentsRequestState = GiftDetailTextContentCell::kNoComments;
    m_detailTableView->reloadData();
}

void GiftDetailViewController::loadCommentListData(bool more)
{
    if (!Utility::connectedToNetwork()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    // One page at a time: a second pull during a load would raise the page number again and skip a
    // page.
    if (m_commentsRequestState == GiftDetailTextContentCell::kCommentsLoading || !m_commentService)
        return;
    // Loading more after page 3 asks for page 4; a fresh load starts again from page 1.
    m_commentService->pageIndex = more ? m_commentService->pageIndex + 1 : 1;
    m_commentService->getCommentsRequest(m_topicId);
    m_commentsRequestState = GiftDetailTextContentCell::kCommentsLoading;
}

// Settles the comment state after a load. The state and the count on the tab are updated even when
// another tab is open, and only the table work is skipped then, because switching to the comments
// reloads the table anyway.
void GiftDetailViewController::getCommentDataSuccess(bool success)
{
    if (success) {
        m_topicId = m_commentService->commendId;
        int32_t total = m_commentService->total;
        if (total <= 0) {
            m_commentsRequestState = GiftDetailTextContentCell::kNoComments;
            m_segmentedControl->commentCountLabel()->setText("");
        } else {
            m_commentsRequestState = GiftDetailTextContentCell::kCommentsLoaded;
            // The tab has little room: 99 is written out, 100 and more become 99+.
            m_segmentedControl->commentCountLabel()->setText(total >= 100 ? std::string("99+") : std::to_string(total));
        }
    } else {
        // A failed load shows its retry text rather than loading forever.
        m_commentsRequestState = loadedComments() > 0 ? GiftDetailTextContentCell::kCommentsLoaded : GiftDetailTextContentCell::kCommentsFailed;
    }
    if (!commentsShown())
        return;
    // A total below zero is raised to 0 before the cast, as it would otherwise turn into a huge
    // unsigned number and load more would be offered for ever.
    m_detailTableView->setLoadMoreViewHidden(loadedComments() >= static_cast<size_t>(std::max(0, m_commentService->total)));
    m_detailTableView->reloadData();
    m_detailTableView->stopLoadingMore();
}

void GiftDetailViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    loadCommentListData(true);
}

std::string GiftDetailViewController::tipMessage()
{
    return m_detailTableView->requestFailed() ? "加载失败，点击这里重新试试" : "暂时还没有评论~快来抢沙发~";
}

// A screen of 320 by 480 points gets no picture, which leaves the short screen to the text.
std::shared_ptr<UIImage> GiftDetailViewController::tipIcon()
{
    CGSize screen = UIScreen::mainScreen().bounds().size;
    return screen.width == 320 && screen.height == 480 ? nullptr : UIImage::imageNamed("emptyOrFailState");
}

// The delegate methods this screen admits to when asked by name. Another one needs its name added
// here as well, or it will be reported as not implemented.
bool GiftDetailViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerLoadMore" || selector == "tipMessage" || selector == "tipIcon";
}

/*
 * Runs a game's detail page: one table whose rows are either the game's information or its
 * comments, depending on the selected segment. viewWillAppear requests the record; its arrival
 * fills the header and bottom bar and starts a topic lookup, whose answer in turn starts the first
 * page of comments. The information and the comments each keep their own load state, which drives
 * the status views and the retry on tap. Control taps and several delegate callbacks end in these
 * shared load methods, so state changes should go through the two state setters.
 */
#include "Controller/Game/QGGameDetailViewController.h"

#include "Controller/Comment/CommentService.h"
#include "Controller/Comment/CommentViewCell.h"
#include "Controller/Comment/PublicCommentView.h"
#include "Controller/Game/CombinedSegmentedControl.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/JumboStatusView.h"
#include "Controller/Game/QGDownloadButton.h"
#include "Controller/Game/QGGameDetailPullTableView.h"
#include "Controller/Game/QGGameDetailTableViewCell.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Game/StarView.h"
#include "Controller/Game/TableStatusViewCell.h"
#include "Controller/Game/VerticalAlignImageButton.h"
#include "Controller/Personal/SubscribePrompt.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Game/QGGift4GameDetail.h"
#include "Model/Game/QGGift4GameDetailList.h"
#include "Protocol/QGGame/QGDownloadHitRequest.h"
#include "Protocol/QGGame/QGGameDetailRequest.h"
#include "foundation/AnimationTools.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/UIImage+Blur.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/KVWebImageManager.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/OperationLog.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/ShareActinSheetView.h"
#include "shell/ShareFlow.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kHeaderHeight = 120;
constexpr double kTabHeight = 40;
constexpr double kDetailBarHeight = 65;
constexpr double kCommentBarHeight = 50;
constexpr const char* kOfflineText = "哎呀,手机好像是没连上网~";
constexpr const char* kStatusCellIdentifier = "jumboStatusViewCell";
constexpr const char* kNoCommentsTip = "暂时还没有评论哦~快来抢沙发~";
constexpr const char* kCommentsFailedTip = "评论获取失败，待会再试下吧~";
// Load states, passed on unchanged to the status views, so the numbers are shared with them. A
// comment state of 0 means that nothing has been requested yet. The detail code passes 1 and 2 as
// literals.
constexpr long kFailed = 1;
constexpr long kLoading = 2;
constexpr long kNoComments = 3;
constexpr double kInputFadeDuration = 0.3;
constexpr const char* kSharePageName = "游戏详情页/手游";

UIColor detailRgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

std::shared_ptr<UILabel> headerLabel(const CGRect& frame)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(UIColor::whiteColor());
    return label;
}

std::shared_ptr<UIButton> headerButton(const CGRect& frame, const char* title)
{
    auto button = std::make_shared<UIButton>(frame);
    button->setTitle_forState(std::string(title), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithWhite_alpha(1, 0.5), UIControlStateDisabled);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    button->setBorderColor(UIColor::whiteColor());
    button->setBorderWidth(1);
    button->setCornerRadius(4);
    return button;
}

// Converts bytes to megabytes with one decimal: 157286400 bytes give "大小：150.0M". A game without a
// store link shows an unknown size even if a size is present.
std::string sizeText(const QGGameDetail& game)
{
    double megabytes = static_cast<double>(game.gameSize) / 1024 / 1024;
    // A single byte is already about 9.5e-7 megabytes, so for whole byte counts this tolerance
    // matches zero alone.
    if (std::fabs(megabytes) < 5e-7 || !game.hasStoreLink())
        return "大小：未知";
    char text[64];
    std::snprintf(text, sizeof text, "大小：%.1fM", megabytes);
    return text;
}

} // namespace

QGGameDetailViewController::QGGameDetailViewController()
    : BaseUIViewController(kInterfaceFile)
{
}

// Clears the delegate links so that neither the comment service nor the input view calls back into
// a page that no longer exists.
QGGameDetailViewController::~QGGameDetailViewController()
{
    if (m_commentService)
        m_commentService->delegate.reset();
    if (m_sendCommentView)
        m_sendCommentView->setDelegate({});
}

QGGameDetailViewController::QGGameDetailViewController(long initialType)
    : QGGameDetailViewController()
{
    setPageType(initialType);
}

// The page has to be owned by a shared pointer, because it hands itself out as a delegate through
// sharedController() and takes weak references to itself.
std::shared_ptr<QGGameDetailViewController> QGGameDetailViewController::make(int64_t gameCode, long initialType)
{
    auto page = std::make_shared<QGGameDetailViewController>(initialType);
    page->setGameCode(gameCode);
    return page;
}

// kCommentInput is not a tab. It becomes the comments tab plus a flag that opens the input once
// the topic is known, while the original value is kept for pageName.
void QGGameDetailViewController::setPageType(long type)
{
    m_originalPageType = type;
    if (type == kCommentInput) {
        m_shouldPopInput = true;
        type = kComments;
    }
    m_pageType = type;
}

// Builds the view tree in code and leaves most frames to viewDidLayoutSubviews. The bottom bars
// are added after the table so that they lie above it.
void QGGameDetailViewController::loadView()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    double width = screen.size.width;
    auto root = std::make_shared<UIView>(screen);
    root->setBackgroundColor(colorWithHexString("f4f4f4"));

    m_tableView = std::make_shared<QGGameDetailPullTableView>(root->bounds());
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(UIColor::whiteColor());
    root->addSubview(m_tableView);

    m_headerView = std::make_shared<UIView>(CGRectMake(0, 0, width, kHeaderHeight));
    m_headerView->setClipsToBounds(true);
    m_bgHeaderViewDefault = std::make_shared<UIImageView>(m_headerView->bounds());
    m_bgHeaderViewDefault->setImage(UIImage::imageNamed("game_detail_header_bg"));
    m_bgHeaderViewDefault->setBackgroundColor(detailRgb(72, 66, 60));
    m_bgHeaderView = std::make_shared<UIImageView>(m_headerView->bounds());
    // Transparent until blurHeader has a picture to fade in; until then the default background
    // shows through.
    m_bgHeaderView->setAlpha(0);
    m_imgLogo = std::make_shared<UIImageView>(CGRectMake(m_layoutHeaderLogoLeft, 20, 70, 70));
    m_imgLogo->setCornerRadius(14);
    m_imgLogo->setClipsToBounds(true);
    m_imgLogo->setImage(UIImage::imageNamed("image_placeholder"));
    m_lbGameSize = headerLabel(CGRectZero);
    m_lbGameCategory = headerLabel(CGRectZero);
    m_lbDownloadCount = headerLabel(CGRectZero);
    m_lbGameScore = headerLabel(CGRectZero);
    m_scoreStarView = std::make_shared<StarView>(CGRectZero);
    m_btnSubscribe = headerButton(CGRectMake(width - 75, 24, 60, 26), "订阅");
    // Subscribed, the button is disabled and says so.
    m_btnSubscribe->setTitle_forState(std::string("已订阅"), UIControlStateDisabled);
    m_btnSubscribe->addTarget_action_forControlEvents(this, whileAlive(&QGGameDetailViewController::subscribeTapped), UIControlEventTouchUpInside);
    m_btnGiftAvailable = headerButton(CGRectMake(width - 75, 60, 60, 26), "礼包");
    // Enabled once a loaded record turns out to contain gifts.
    m_btnGiftAvailable->setEnabled(false);
    m_btnGiftAvailable->addTarget_action_forControlEvents(this, whileAlive(&QGGameDetailViewController::giftTapped), UIControlEventTouchUpInside);
    // The order is back to front: both backgrounds come first, so the logo and the labels stay
    // visible on top.
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_bgHeaderViewDefault, m_bgHeaderView, m_imgLogo, m_lbGameSize, m_lbGameCategory,
             m_lbDownloadCount, m_scoreStarView, m_lbGameScore, m_btnSubscribe, m_btnGiftAvailable })
        m_headerView->addSubview(view);

    m_detailBottomView = std::make_shared<UIView>();
    m_detailBottomView->setBackgroundColor(UIColor::whiteColor());
    m_detailBottomSubView = std::make_shared<UIView>();
    m_detailBottomLine = std::make_shared<UIView>();
    m_detailBottomLine->setBackgroundColor(detailRgb(220, 220, 220));
    m_detailBottomView->addSubview(m_detailBottomSubView);
    m_detailBottomView->addSubview(m_detailBottomLine);
    m_commentBottomView = std::make_shared<UIView>();
    m_commentBottomView->setBackgroundColor(UIColor::whiteColor());
    m_commentBottomLine = std::make_shared<UIView>();
    m_commentBottomLine->setBackgroundColor(detailRgb(220, 220, 220));
    m_btnPopComment = std::make_shared<UIButton>();
    m_btnPopComment->setTitle_forState(std::string("写评论..."), UIControlStateNormal);
    m_btnPopComment->setTitleColor_forState(detailRgb(160, 160, 160), UIControlStateNormal);
    m_btnPopComment->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_btnPopComment->setBorderColor(detailRgb(220, 220, 220));
    m_btnPopComment->setBorderWidth(1);
    m_btnPopComment->setCornerRadius(4);
    m_commentBottomView->addSubview(m_commentBottomLine);
    m_commentBottomView->addSubview(m_btnPopComment);
    m_btnPopComment->addTarget_action_forControlEvents(this, whileAlive(&QGGameDetailViewController::popCommentTapped), UIControlEventTouchUpInside);
    // Both bars start hidden; showBottomBarForTab and detailBottomSetup reveal one when its tab or
    // its buttons call for it.
    m_commentBottomView->setHidden(true);
    m_detailBottomView->setHidden(true);
    root->addSubview(m_detailBottomView);
    root->addSubview(m_commentBottomView);
    setView(root);
}

void QGGameDetailViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    setTitle("游戏详情");
    GameNavigationItems::setBackItem(*this, whileAlive(&QGGameDetailViewController::back));
    m_shareBarButton = Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector("game_common_share",
        "game_common_share_selected", CGRectMake(0, 0, 32, 32), whileAlive(&QGGameDetailViewController::shareBarButtonClicked));
    // There is nothing to share until the record has arrived; requestSuccessed_result enables the
    // button.
    m_shareBarButton->setEnabled(false);
    navigationItem()->setRightBarButtonItem(m_shareBarButton);

    auto self = std::dynamic_pointer_cast<QGGameDetailViewController>(sharedController());
    m_tableView->setRefreshViewHidden(true);
    m_tableView->setLoadMoreViewHidden(true);
    m_tableView->setTableHeaderView(m_headerView);
    // The information row is dequeued with an index path, which requires a class registered under
    // that identifier.
    m_tableView->registerClass_forCellReuseIdentifier<QGGameDetailTableViewCell>(QGGameDetailTableViewCell::kReuseIdentifier);
    m_tableView->setDelegate(self);
    m_tableView->setDataSource(self);
    m_tableView->setPullDelegate(self);

    // Taking the longer side makes the test independent of orientation. The new margin takes
    // effect at the next layout pass, since loadView has already placed the logo with the old one.
    double longerSide = std::max(UIScreen::mainScreen().bounds().size.width, UIScreen::mainScreen().bounds().size.height);
    if (longerSide == 667 || longerSide == 736)
        m_layoutHeaderLogoLeft = 15;
    view()->setNeedsLayout();
}

void QGGameDetailViewController::viewDidLayoutSubviews()
{
    BaseUIViewController::viewDidLayoutSubviews();
    CGRect bounds = view()->bounds();
    double width = bounds.size.width;
    double pixel = 1 / UIScreen::mainScreen().scale();
    // The table stops where the bar begins: on a view 667 high with a bar of 65, it gets 602.
    m_tableView->setFrame(CGRectMake(0, 0, width, bounds.size.height - m_layoutBottomBarHeight));
    CGRect bar = CGRectMake(0, bounds.size.height - m_layoutBottomBarHeight, width, m_layoutBottomBarHeight);
    m_detailBottomView->setFrame(bar);
    m_detailBottomSubView->setFrame(m_detailBottomView->bounds());
    m_detailBottomLine->setFrame(CGRectMake(0, 0, width, pixel));
    // Both bars take the same frame, so they would overlap if both were visible;
    // showBottomBarForTab hides the one that does not belong to the tab.
    m_commentBottomView->setFrame(bar);
    m_commentBottomLine->setFrame(CGRectMake(0, 0, width, pixel));
    m_btnPopComment->setFrame(CGRectMake(10, 8, width - 20, 34));

    double left = m_layoutHeaderLogoLeft;
    m_imgLogo->setFrame(CGRectMake(left, 20, 70, 70));
    // The logo's width of 70 plus a gap of 12.
    double textLeft = left + 82;
    m_lbGameSize->setFrame(CGRectMake(textLeft, 20, 150, 16));
    m_lbGameCategory->setFrame(CGRectMake(textLeft, 40, 150, 16));
    m_lbDownloadCount->setFrame(CGRectMake(textLeft, 60, 150, 16));
    m_scoreStarView->setFrame(CGRectMake(textLeft, 80, 85, 16));
    m_lbGameScore->setFrame(CGRectMake(textLeft + 88, 80, 50, 16));
}

// Applies the layout at once instead of waiting for the next pass. Code that runs right
// afterwards, such as the status row's height, reads the bars' bounds and needs the new values.
void QGGameDetailViewController::setLayoutBottomBarHeight(double height)
{
    m_layoutBottomBarHeight = height;
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
}

std::string QGGameDetailViewController::pageName() const
{
    // Uses the type the page was opened with, because m_pageType has already been turned into a
    // plain tab.
    return m_originalPageType == kCommentInput ? "评论输入页" : "游戏详情页/手游";
}

void QGGameDetailViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // Runs on every appearance, so coming back to the page after a failed load tries again; a
    // record already loaded ends the call early.
    requestGameDetailData();
    DataReporter::trackEventPageStartWithPageName(pageName());
}

void QGGameDetailViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(pageName());
}

// Starts or repeats the load of the record. An id of zero or less is refused with a toast, and the
// page then stays in its current state.
void QGGameDetailViewController::requestGameDetailData()
{
    if (m_gameCode <= 0) {
        ToastPresenter::showMessage("无效游戏ID");
        return;
    }
    if (m_gameDetailRequest && m_gameDetailRequest->gameDetail())
        return;
    setDetailDataState(2);
    // A retry reuses the same request object. requestSuccessed_result relies on that, since it
    // recognises its answer by the object's address.
    if (!m_gameDetailRequest) {
        m_gameDetailRequest = std::make_shared<QGGameDetailRequest>(m_gameCode);
        m_gameDetailRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    m_gameDetailRequest->startRequest();
}

// Brings the page to life from the record. The status view goes first, then header and bottom bar
// are filled, and last the topic lookup starts, which by now can send the game's name.
void QGGameDetailViewController::requestSuccessed_result(RequestHelper& request, const RequestResult&)
{
    if (&request != m_gameDetailRequest.get())
        return;
    auto game = m_gameDetailRequest->gameDetail();
    // An answer that arrives without a usable record is treated like a failed load, so the user
    // can tap to retry.
    if (!game) {
        setDetailDataState(1);
        return;
    }
    setDetailDataState(kLoaded);
    if (game->giftDispatching && game->giftDispatching->count() > 0)
        m_btnGiftAvailable->setEnabled(true);
    loadHeaderData();
    detailBottomSetup();
    // The bar was made for the information tab; the comment tab keeps its
    // own bar and height.
    if (segmentControl()->selectedIndex() == kComments)
        showBottomBarForTab(kComments);
    else
        reloadTable();
    setTitle(game->gameName);
    // Runs even on the information tab, because the lookup also delivers the comment count shown
    // in the other tab's title.
    loadTopicID();
    m_shareBarButton->setEnabled(true);
}

void QGGameDetailViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // Remembered by the table; tapPageToRefreshWhenTableIsEmpty reads this flag later.
    m_tableView->setRequestFailed(true);
    if (&request == m_gameDetailRequest.get())
        setDetailDataState(1);
}

void QGGameDetailViewController::setDetailDataState(long state)
{
    if (state == m_detailDataState)
        return;
    m_detailDataState = state;
    // On the comments tab the state is stored without showing a view, as the status view would
    // cover the comments too.
    if (segmentControl()->selectedIndex() != kInformation)
        return;
    if (state == kLoaded) {
        // Out of sight, the status view's loading animation would keep
        // ticking for as long as the screen lives.
        if (m_jumboStatusView) {
            m_jumboStatusView->setViewState(state);
            m_jumboStatusView->removeFromSuperview();
        }
        return;
    }
    // Created at the first state that needs it and then reused. It covers the whole page, and a
    // tap on it ends in statusViewClicked.
    if (!m_jumboStatusView) {
        m_jumboStatusView = std::make_shared<JumboStatusView>(view()->bounds());
        m_jumboStatusView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_jumboStatusView->setBackgroundColor(view()->backgroundColor());
        m_jumboStatusView->addTarget_action_forControlEvents(this, whileAlive(&QGGameDetailViewController::statusTapped),
            UIControlEventTouchUpInside);
    }
    // A finished load removes the view from its parent but keeps the object, so it may have to be
    // attached again.
    if (!m_jumboStatusView->superview())
        view()->addSubview(m_jumboStatusView);
    m_jumboStatusView->setViewState_withTip(state, std::nullopt);
}

void QGGameDetailViewController::setCommentDataState(long state)
{
    // Repeated states are dropped, except kLoaded: another page of comments leaves the state as it
    // was but adds rows, so the table still has to reload.
    if (state == m_commentDataState && state != kLoaded)
        return;
    m_commentDataState = state;
    if (segmentControl()->selectedIndex() == kComments)
        reloadTable();
}

// Retries the load of the visible tab, and only after a failure; taps while loading or on an empty
// comment list do nothing.
void QGGameDetailViewController::statusViewClicked()
{
    if (!commentTabSelected()) {
        if (m_detailDataState == kFailed)
            requestGameDetailData();
        return;
    }
    if (m_commentDataState != kFailed)
        return;
    // Without a topic id no comments can be requested, so the retry has to resume at the lookup.
    if (m_topicID.empty())
        loadTopicID();
    else
        loadCommentListData(false);
}

// Expects a loaded record; it dereferences the record without a check.
void QGGameDetailViewController::loadHeaderData()
{
    auto game = m_gameDetailRequest->gameDetail();
    // The subscription is read from the local database, not from the record, so the button
    // reflects what was done on this device.
    if (DatabaseManager::sharedDatabaseManager()->gameSubscribeState(game->gameID))
        m_btnSubscribe->setEnabled(false);
    if (!game->logo.empty()) {
        // The picture comes back through webImageManager_didFinishWithImage, which sets the logo
        // and derives the header background from it.
        KVWebImageManager::sharedManager()->downloadWithURL_delegate(game->logo,
            std::dynamic_pointer_cast<KVWebImageManagerDelegate>(sharedController()));
    }
    m_lbDownloadCount->setText("下载：" + Utility::subscribeCountStringWithCount(game->downloadCount));
    m_lbGameCategory->setText("类型：" + (game->categoryName.empty() ? std::string("未知") : game->categoryName));
    m_scoreStarView->setScore(game->score);
    m_lbGameScore->setText(std::to_string(game->score) + "分");
    m_lbGameSize->setText(sizeText(*game));
}

void QGGameDetailViewController::webImageManager_didFinishWithImage(KVWebImageManager&, const std::shared_ptr<UIImage>& image)
{
    m_imgLogo->setImage(image);
    blurHeader(image);
}

void QGGameDetailViewController::blurHeader(const std::shared_ptr<UIImage>& icon)
{
    auto blurred = blurredImage(icon, CGSizeMake(320, 320), 10);
    // If blurring yields nothing, the default background simply stays.
    if (!blurred)
        return;
    UIImageView square(CGRectMake(0, 0, 320, 320));
    square.setImage(blurred);
    // Cuts the band from y 70 to 250 out of the 320 point square, leaving 70 above and below, so
    // the header shows the middle of the icon.
    m_bgHeaderView->setImage(imageWithView_andFrame(square, CGRectMake(0, 70, 320, 180)));
    m_bgHeaderView->setAlpha(0);
    m_bgHeaderViewDefault->setAlpha(1);
    // The animation captures the two views and not the page, so it keeps alive only what it
    // changes.
    auto shown = m_bgHeaderView;
    auto fallback = m_bgHeaderViewDefault;
    UIView::animateWithDuration_animations(0.5, [shown, fallback] {
        fallback->setAlpha(0);
        shown->setAlpha(1);
    });
}

// Builds the tab control on first use. Its selected index is the one source for which tab is
// showing; m_pageType only supplies the initial choice.
const std::shared_ptr<CombinedSegmentedControl>& QGGameDetailViewController::segmentControl()
{
    if (!m_segmentControl) {
        m_segmentControl = std::make_shared<CombinedSegmentedControl>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kTabHeight));
        // The member is already assigned here, so a callback that calls segmentControl() during
        // the set-up finds this control and does not build a second one.
        m_segmentControl->setDelegate(std::dynamic_pointer_cast<CombinedSegmentedControlDelegate>(sharedController()));
        m_segmentControl->setTitles({ { "游戏详情" }, { "评论" } });
        m_segmentControl->setTextColor_forState(colorWithHexString("5c5c5c").value_or(UIColor::grayColor()), UIControlStateNormal);
        m_segmentControl->setTextColor_forState(colorWithHexString("ee633a").value_or(UIColor::orangeColor()), UIControlStateSelected);
        m_segmentControl->setSelectedIndex(m_pageType);
    }
    return m_segmentControl;
}

std::shared_ptr<UIView> QGGameDetailViewController::emptyFooter(double height) const
{
    return std::make_shared<UIView>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, height));
}

// Switches bar, footer and reserved height together. These three must agree, or the last rows
// would end up behind a bar or leave an empty strip.
void QGGameDetailViewController::showBottomBarForTab(long index)
{
    if (index == kComments) {
        m_tableView->setTableFooterView(emptyFooter(kCommentBarHeight));
        m_detailBottomView->setHidden(true);
        m_commentBottomView->setHidden(false);
        setLayoutBottomBarHeight(kCommentBarHeight);
        return;
    }
    // Loading more belongs to the comments, so the information tab always hides it.
    m_tableView->setLoadMoreViewHidden(true);
    // The buttons are made when the record arrives. Before that the bar counts as empty and takes
    // no height.
    bool hasButtons = !m_detailBottomSubView->subviews().empty();
    m_detailBottomView->setHidden(!hasButtons);
    m_tableView->setTableFooterView(hasButtons ? emptyFooter(kDetailBarHeight) : nullptr);
    setLayoutBottomBarHeight(hasButtons ? kDetailBarHeight : 0);
    m_commentBottomView->setHidden(true);
}

void QGGameDetailViewController::segmentedControlSelected_atIndex(CombinedSegmentedControl&, long index)
{
    showBottomBarForTab(index);
    const char* tabName = index == kComments ? "评论" : "基本信息";
    if (index == kComments) {
        // Comments load lazily: a state of 0 triggers the lookup or the first page, while any
        // other state just shows what is already there.
        if (m_commentDataState != 0)
            reloadTable();
        else if (m_topicID.empty())
            loadTopicID();
        else
            loadCommentListData(false);
        // The information tab hid the load-more view, so its visibility has to be worked out again
        // here.
        updateLoadMoreFooter();
    } else {
        reloadTable();
    }
    // While the flag is false a selection is not reported but sets the flag, so that the following
    // ones are.
    if (m_shouldReport)
        DataReporter::trackEventQGGameDetailTabName(tabName);
    else
        m_shouldReport = true;
}

// Negative counts are ignored. 99 is shown as it is, and 100 or more as "99+".
void QGGameDetailViewController::setCommentCount(long count)
{
    if (count < 0)
        return;
    auto titles = segmentControl()->titles();
    if (titles.size() != 2)
        return;
    titles[1] = { "评论", count > 99 ? std::string("99+") : std::to_string(count) };
    segmentControl()->setTitles(titles);
}

void QGGameDetailViewController::reloadTable()
{
    if (m_tableView)
        m_tableView->reloadData();
}

// The information tab has its single row even before the record arrives; its height is 0 then. On
// the comments tab an unrequested list has no rows, a loaded one has a row per comment, and every
// other state has one status row.
long QGGameDetailViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    if (segmentControl()->selectedIndex() == kInformation)
        return 1;
    if (m_commentDataState == kLoaded)
        return static_cast<long>(m_aryComment.size());
    return m_commentDataState == 0 ? 0 : 1;
}

std::shared_ptr<UITableViewCell> QGGameDetailViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (segmentControl()->selectedIndex() == kInformation) {
        auto cell = std::dynamic_pointer_cast<QGGameDetailTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier_forIndexPath(QGGameDetailTableViewCell::kReuseIdentifier, indexPath));
        auto game = m_gameDetailRequest ? m_gameDetailRequest->gameDetail() : nullptr;
        if (game)
            cell->setModel(game);
        // The cell keeps this block, and the page reaches the cell through its table, so strong
        // captures would keep page, table and cell alive together.
        std::weak_ptr<QGGameDetail> weakGame = game;
        std::weak_ptr<UIResponder> weakSelf = weak_from_this();
        cell->setIntroduceExpandBlock([weakGame, weakSelf](double extra) {
            auto record = weakGame.lock();
            auto self = std::static_pointer_cast<QGGameDetailViewController>(weakSelf.lock());
            if (!record || !self)
                return;
            // The value goes into the record because cells are rebound on each reload. A positive
            // value makes the cell keep its expanded text, and 0 makes it rebuild collapsed.
            record->introduceExpand = extra;
            self->reloadTable();
        });
        return cell;
    }
    if (m_commentDataState == kLoaded) {
        auto cell = std::dynamic_pointer_cast<CommentViewCell>(tableView.dequeueReusableCellWithIdentifier(CommentViewCell::reuseIdentifier));
        // No class is registered for comment rows in viewDidLoad, so the reuse queue may be empty
        // and the cell is then loaded from its layout file.
        if (!cell)
            cell = CommentViewCell::loadFromXib();
        auto row = static_cast<size_t>(indexPath.row());
        if (row < m_aryComment.size())
            cell->loadDataWithModel(m_aryComment[row]);
        return cell;
    }
    auto status = std::dynamic_pointer_cast<TableStatusViewCell>(tableView.dequeueReusableCellWithIdentifier(kStatusCellIdentifier));
    if (!status) {
        // The whole status row acts as a retry button, through the same handler as the page-wide
        // status view.
        status = std::make_shared<TableStatusViewCell>(UITableViewCellStyle::Default, kStatusCellIdentifier, this,
            whileAlive(&QGGameDetailViewController::statusTapped));
        status->setBackgroundColor(view()->backgroundColor());
    }
    // Loading passes no tip of its own; only the empty and failed states get a text from here.
    std::optional<std::string> tip;
    if (m_commentDataState == kNoComments)
        tip = kNoCommentsTip;
    else if (m_commentDataState == kFailed)
        tip = kCommentsFailedTip;
    status->setDataState_withTip(m_commentDataState, tip);
    return status;
}

CGFloat QGGameDetailViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (segmentControl()->selectedIndex() == kInformation) {
        auto game = m_gameDetailRequest ? m_gameDetailRequest->gameDetail() : nullptr;
        // The record computes the height, while the cell lays out its own stored heights. A change
        // to a section's size has to be made on both sides.
        return game ? game->contentCellHeight() : 0;
    }
    if (m_commentDataState == kLoaded) {
        auto row = static_cast<size_t>(indexPath.row());
        if (row >= m_aryComment.size())
            return 0;
        return CommentViewCell::cellHeightWithContent(m_aryComment[row]->content) + CommentViewCell::fixedRowPart;
    }
    // A status row fills the space between the tabs and the bar: on a view 667 high with the
    // header at 120, the bar at 50 and the tabs at 40, it gets 457.
    return view()->bounds().size.height - m_headerView->bounds().size.height - m_commentBottomView->bounds().size.height - kTabHeight;
}

CGFloat QGGameDetailViewController::tableView_heightForHeaderInSection(UITableView&, long)
{
    return kTabHeight;
}

std::shared_ptr<UIView> QGGameDetailViewController::tableView_viewForHeaderInSection(UITableView&, long)
{
    return segmentControl();
}

bool QGGameDetailViewController::tapPageToRefreshWhenTableIsEmpty()
{
    return m_tableView && m_tableView->requestFailed();
}

std::string QGGameDetailViewController::tipMessage()
{
    return tapPageToRefreshWhenTableIsEmpty() ? JumboStatusView::kFailedTip : JumboStatusView::kEmptyTip;
}

bool QGGameDetailViewController::respondsToSelector(std::string_view selector) const
{
    // Optional delegate methods are announced by name. A method that is renamed or newly
    // implemented must be changed here too, or a caller that asks first will skip it.
    return selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage" || selector == "pullTableViewDidTriggerLoadMore";
}

// Comments ---------------------------------------------------------------------------

bool QGGameDetailViewController::commentTabSelected()
{
    return segmentControl()->selectedIndex() == kComments;
}

// Created on first use, with the page as delegate. It also carries paging state, namely pageIndex,
// total and commentArray, which the methods below read and change.
CommentService& QGGameDetailViewController::commentService()
{
    if (!m_commentService) {
        m_commentService = std::make_shared<CommentService>();
        m_commentService->delegate = std::dynamic_pointer_cast<CommentServiceDelegate>(sharedController());
    }
    return *m_commentService;
}

// Finds the comment topic that belongs to this game, identified by a text built from the game
// code. Offline, it shows a toast and leaves the state unchanged.
void QGGameDetailViewController::loadTopicID()
{
    if (!Utility::connectedToNetwork()) {
        ToastPresenter::showMessage(kOfflineText);
        return;
    }
    setCommentDataState(kLoading);
    // The lookup can start from the comments tab before the record is there; the name is empty
    // then, and the game code alone has to identify the topic.
    auto game = m_gameDetailRequest ? m_gameDetailRequest->gameDetail() : nullptr;
    char sourceId[48];
    std::snprintf(sourceId, sizeof sourceId, kTopicSourceFormat, static_cast<long long>(m_gameCode));
    commentService().getTopicIdRequest_andSourceString(game ? game->gameName : std::string(), sourceId);
}

void QGGameDetailViewController::loadCommentListData(bool more)
{
    if (!Utility::connectedToNetwork()) {
        ToastPresenter::showMessage(kOfflineText);
        return;
    }
    if (m_topicID.empty()) {
        setCommentDataState(kFailed);
        return;
    }
    // The input opens once per page, and not before the topic id is known, because
    // btnPopCommentClicked passes that id to the input view.
    if (m_shouldPopInput) {
        m_shouldPopInput = false;
        btnPopCommentClicked();
    }
    auto& service = commentService();
    // Pages count from 1. A further page does not switch to the loading state, so the comments
    // already shown stay on screen while it loads.
    if (more) {
        service.pageIndex += 1;
    } else {
        service.pageIndex = 1;
        setCommentDataState(kLoading);
    }
    service.getCommentsRequest(m_topicID);
}

// Handles the answers to both requests. As long as m_topicID is empty, the answer belongs to the
// topic lookup; after that it belongs to a page of comments.
void QGGameDetailViewController::getCommentDataSuccess(bool success)
{
    auto& service = commentService();
    if (success && m_topicID.empty()) {
        // Storing the id is what moves the page on to the second kind of answer, so it has to
        // happen before the list is requested.
        m_topicID = service.commendId;
        setCommentCount(service.total);
        loadCommentListData(false);
        return;
    }
    if (success) {
        // The rows are rebuilt from the service's whole array after each page, not appended to.
        m_aryComment.clear();
        for (size_t index = 0; index < service.commentArray->count(); ++index)
            m_aryComment.push_back(service.commentArray->objectAtIndex<Comment>(index));
        setCommentDataState(m_aryComment.empty() ? kNoComments : kLoaded);
        setCommentCount(service.total);
    } else {
        m_tableView->setRequestFailed(true);
        if (m_topicID.empty()) {
            setCommentDataState(kFailed);
            return;
        }
        // Takes back the step made for the failed page: if page 3 fails, the index returns to 2
        // and the next pull asks for 3 again. The comments already loaded stay visible.
        if (!m_aryComment.empty())
            service.pageIndex -= 1;
        else
            setCommentDataState(kFailed);
    }
    reloadTable();
    // Ends the pull animation after success and failure alike.
    m_tableView->stopLoadingMore();
    updateLoadMoreFooter();
}

void QGGameDetailViewController::updateLoadMoreFooter()
{
    if (!commentTabSelected())
        return;
    long total = m_commentService ? m_commentService->total : 0;
    // With 20 of 45 comments loaded the load-more view shows; at 45 of 45 it disappears.
    bool more = m_commentDataState == kLoaded && static_cast<long>(m_aryComment.size()) < total;
    m_tableView->setLoadMoreViewHidden(!more);
}

void QGGameDetailViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    loadCommentListData(true);
}

void QGGameDetailViewController::btnPopCommentClicked()
{
    // Ignores further taps while the input is open. Sending or hiding it resets the flag.
    if (m_isComment)
        return;
    // Built once and reused. It starts transparent so that the first opening fades in like the
    // later ones.
    if (!m_sendCommentView) {
        m_sendCommentView = PublicCommentView::loadFromXib();
        m_sendCommentView->addTextView();
        m_sendCommentView->setDelegate(std::dynamic_pointer_cast<SendCommentDelegate>(sharedController()));
        m_sendCommentView->setFrame(view()->bounds());
        m_sendCommentView->setAlpha(0);
        view()->addSubview(m_sendCommentView);
    }
    // Set on each opening, since a reused input view may have been created with an older id.
    m_sendCommentView->setTopicId(m_topicID);
    m_sendCommentView->textViewBecomeFirstResponder();
    AnimationTools::showView_withTime(*m_sendCommentView, kInputFadeDuration);
    m_isComment = true;
}

void QGGameDetailViewController::sendButtonClickedWithString(const std::string&)
{
    m_isComment = false;
}

void QGGameDetailViewController::hideSendCommentView()
{
    m_isComment = false;
}

void QGGameDetailViewController::sendCommentFinished(bool success)
{
    // Reloads from page 1 and not just the current page, which also refreshes the count in the tab
    // title.
    if (success)
        loadCommentListData(false);
}

void QGGameDetailViewController::popCommentTapped(UIControl&)
{
    btnPopCommentClicked();
}

// Bottom bar and actions ---------------------------------------------------------------

void QGGameDetailViewController::detailBottomSetup()
{
    auto game = m_gameDetailRequest ? m_gameDetailRequest->gameDetail() : nullptr;
    // With neither a strategy nor a store link the bar has nothing to offer and gives its height
    // back to the table.
    if (!game || m_gameDetailRequest->strategyCodeAndStoreUrlEmpty()) {
        setLayoutBottomBarHeight(0);
        m_detailBottomView->setHidden(true);
        return;
    }
    // The buttons are built once; a later call leaves them in place.
    if (!m_detailBottomSubView->subviews().empty())
        return;
    double width = UIScreen::mainScreen().bounds().size.width;
    std::vector<std::shared_ptr<VerticalAlignImageButton>> buttons;
    if (game->strategyCode > 0) {
        // This size is provisional; the final frames are set below, once the number of buttons is
        // known.
        auto strategy = std::make_shared<VerticalAlignImageButton>(CGRectMake(0, 0, 100, 52));
        strategy->setImage(UIImage::imageNamed("game_detail_strategy"));
        strategy->setTitle_forState("进入攻略", UIControlStateNormal);
        strategy->addTarget_action_forControlEvents(this, whileAlive(&QGGameDetailViewController::strategyTapped), UIControlEventTouchUpInside);
        buttons.push_back(strategy);
    }
    if (game->hasStoreLink()) {
        auto download = std::make_shared<VerticalAlignImageButton>(CGRectMake(0, 0, 100, 52));
        download->setImage(UIImage::imageNamed("game_detail_download"));
        std::string title = QGDownloadButton::titleDownloadButtonDetailModel(*game);
        // For a limited-time free game the button shows the price and the charge mode in place of
        // the title. A chargeKind of "6" is printed as "￥6.00" followed by the mode name.
        if (title == "限时免费") {
            char price[96];
            std::snprintf(price, sizeof price, "￥%.2f %s", Value(game->chargeKind).doubleValue(), game->chargeModeName.c_str());
            download->setTitle_forState(price, UIControlStateNormal);
            download->setAttributedTitle(price);
        } else {
            download->setTitle_forState(title == "免费下载" ? std::string("下载游戏") : title, UIControlStateNormal);
        }
        download->addTarget_action_forControlEvents(this, whileAlive(&QGGameDetailViewController::downloadTapped), UIControlEventTouchUpInside);
        buttons.push_back(download);
    }
    // A lone button drops its icon and spans the width. At 43 high with 11 above and below, it
    // fills the bar of 65.
    if (buttons.size() == 1) {
        buttons[0]->setImage(nullptr);
        buttons[0]->setTextFont(UIFont::systemFontOfSize(16));
        buttons[0]->setFrame(CGRectMake(25, 11, width - 50, 43));
    } else {
        auto count = static_cast<double>(buttons.size());
        // Margins of 7 on both sides and gaps of 10: two buttons at 320 points are (320 - 14 - 10)
        // / 2 = 148 wide, at x 7 and 165.
        double buttonWidth = (width - 14 - (10 * count - 10)) / count;
        for (size_t index = 0; index < buttons.size(); ++index) {
            buttons[index]->setFrame(CGRectMake((buttonWidth + 10) * static_cast<double>(index) + 7, 7, buttonWidth, 52));
            if (index % 2 == 0)
                buttons[index]->setBackgroundColor(detailRgb(30, 175, 252));
        }
    }
    for (const auto& button : buttons)
        m_detailBottomSubView->addSubview(button);
    bool shown = !buttons.empty();
    m_detailBottomView->setHidden(!shown);
    setLayoutBottomBarHeight(shown ? kDetailBarHeight : 0);
    m_tableView->setTableFooterView(shown ? emptyFooter(kDetailBarHeight) : nullptr);
}

void QGGameDetailViewController::btnDownloadClicked()
{
    auto game = m_gameDetailRequest ? m_gameDetailRequest->gameDetail() : nullptr;
    if (!game)
        return;
    std::string link = trimString(game->storeURL).value_or(std::string());
    std::string code = std::to_string(m_gameCode);
    // The download is logged and counted when the button is tapped, before the store page opens,
    // so the figures mean taps and not finished downloads.
    OperationLog::reportGameDownloadWithGamename_withGamecode(game->gameName, code);
    QGDownloadHitRequest::downloadCountGameCode(m_gameCode);
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(link);
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, game->gameName, true, "游戏/手游详情页/底部");
}

void QGGameDetailViewController::goStrategyController()
{
    auto game = m_gameDetailRequest ? m_gameDetailRequest->gameDetail() : nullptr;
    if (!game || !navigationController())
        return;
    RouteScreenRequest request { .screen = RouteScreen::StrategyHomeViewController, .contentId = game->strategyCode, .title = game->gameName };
    if (auto zone = RouteScreenRegistry::shared().makeScreen(request))
        navigationController()->pushViewController_animated(zone, true);
}

void QGGameDetailViewController::btnSubscribeClicked()
{
    if (!Utility::connectedToNetwork()) {
        ToastPresenter::showMessage(kOfflineText);
        return;
    }
    auto game = m_gameDetailRequest ? m_gameDetailRequest->gameDetail() : nullptr;
    if (!game) {
        ToastPresenter::showMessage("订阅失败");
        return;
    }
    // The subscription is written to the local database. If that fails, the method returns and the
    // button stays enabled for another try.
    bool subscribed = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(
        game->gameName, game->logo, game->gameID, 1, true);
    if (!subscribed)
        return;
    // Disabling the button also switches its label, since the disabled state has its own title.
    m_btnSubscribe->setEnabled(false);
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(std::to_string(game->gameID), game->gameName, true,
        "游戏/必玩游戏");
    SubscribePrompt::showSubscribePrompt();
}

void QGGameDetailViewController::btnGiftClicked()
{
    auto game = m_gameDetailRequest ? m_gameDetailRequest->gameDetail() : nullptr;
    if (!game) {
        ToastPresenter::showMessage("暂未获取到礼包信息");
        return;
    }
    size_t gifts = game->giftDispatching ? game->giftDispatching->count() : 0;
    if (gifts == 0 || !navigationController())
        return;
    RouteScreenRequest request;
    // A single gift opens its own page directly; several open the game's gift list, which is
    // addressed by game id instead of gift id.
    if (gifts == 1)
        request = { .screen = RouteScreen::GiftDetailViewController, .contentId = game->giftDispatching->objectAtIndex<QGGift4GameDetail>(0)->giftID };
    else
        request = { .screen = RouteScreen::PopGameGiftListViewController, .contentId = game->gameID };
    if (auto screen = RouteScreenRegistry::shared().makeScreen(request))
        navigationController()->pushViewController_animated(screen, true);
}

std::string QGGameDetailViewController::shareAddress() const
{
    auto game = m_gameDetailRequest ? m_gameDetailRequest->gameDetail() : nullptr;
    // No record gives an empty address; shareBarButtonClicked checks for the record itself before
    // it asks.
    if (!game)
        return {};
    return Utility::shareURLWithContentType_contentID_contentTitle_sourceURL_webURL(ShareActinSheetView::MobileGame, std::to_string(game->gameID), "",
        "", "");
}

void QGGameDetailViewController::shareBarButtonClicked()
{
    auto game = m_gameDetailRequest ? m_gameDetailRequest->gameDetail() : nullptr;
    if (!game)
        return;
    DataReporter::trackEventShareWithPage(kSharePageName);
    ShareFlow::showSheet(*this, { game, ShareActinSheetView::MobileGame, shareAddress() });
}

// This handler and the ones below only adapt the control callback to the action methods, which
// take no sender and can also be called from code.
void QGGameDetailViewController::statusTapped(UIControl&)
{
    statusViewClicked();
}

void QGGameDetailViewController::subscribeTapped(UIControl&)
{
    btnSubscribeClicked();
}

void QGGameDetailViewController::giftTapped(UIControl&)
{
    btnGiftClicked();
}

void QGGameDetailViewController::strategyTapped(UIControl&)
{
    goStrategyController();
}

void QGGameDetailViewController::downloadTapped(UIControl&)
{
    btnDownloadClicked();
}

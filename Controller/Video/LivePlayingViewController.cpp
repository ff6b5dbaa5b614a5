/*
 * Runs the page of one live room, with the player on top and a table of a game offer and other
 * rooms below. A room arrives as a record or a bare id; for an id the content service is asked
 * first, then the site service, and the first record obtained prepares the stream. The site reply
 * also brings the anchor id needed for the follow state. A table refresh runs its own chain: room
 * list, advertisement, reload. Delegate replies are recognised by comparing the request with the
 * member holding it, so a replaced request's late reply is ignored.
 */
#include "Controller/Video/LivePlayingViewController.h"

#include "Controller/Game/GameRelateDealManager.h"
#include "Controller/Personal/PassportCheck/PassprotUserInfoManager.h"
#include "Controller/Video/LivePlayerViewController.h"
#include "Controller/Video/BeautyLiveTableViewCell.h"
#include "Controller/Video/MiscHelper.h"
#include "Controller/Video/OtherLiveTableViewCell.h"
#include "Model/Video/LiveDetailList.h"
#include "Protocol/Video/BeautyGirlLiveListRequest.h"
#include "Protocol/Video/LiveDetailRequest.h"
#include "Protocol/Video/LiveListRequest.h"
#include "Protocol/Video/LiveRoomDetailRequest.h"
#include "Protocol/Video/LiveSubscribeRequest.h"
#include "UIHelper/AlertView.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Model/LiveDetail.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/URLEncoding.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/AdvertisementTableViewCell.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/Model/HyAdPosition.h"
#include "shell/Model/OperationLog.h"
#include "shell/MultiAdvertisementTableViewCell.h"
#include "shell/NavigationController.h"
#include "shell/OperationLogReporter.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/Protocol/HyAdPositionRequest.h"
#include "shell/PushTagService.h"
#include "shell/TabBarViewController.h"

#include <algorithm>
#include <cstdio>

namespace {

// One screen is reported as two pages. Appear, disappear and rotation pair starts with ends under
// these names, so a new path that changes orientation has to close one page before it opens the
// other.
constexpr const char* kPortraitPage = "直播间详情页";
constexpr const char* kLandscapePage = "直播间横屏页";
constexpr const char* kListAdReportPosition = "直播详情页/其他直播列表广告3位";
constexpr CGFloat kOtherLivesRowHeight = 320;
constexpr CGFloat kGameRelateRowHeight = 69;
constexpr const char* kGameRelateCellIdentifier = "AdvertisementInLivePlayerCell";
// Number of characters listAdPictureAddress cuts from the end. The replacement "_292_162.jpg" is
// 12 characters long too, so an address already rewritten comes out unchanged.
constexpr size_t kAdPictureSuffix = 12;

// Builds the push tag for an anchor: the id "123" gives "123_9". Following sets this tag and
// unfollowing deletes it, so both have to build it here or the deletion would miss.
std::string pushTagOf(const std::string& masterId)
{
    return masterId + "_9";
}

// Cancels a request and empties its member. The emptying matters as well, since replies are
// matched against the member and the refresh makes a new show list request when it finds none. It
// is a template because a member of a derived request type cannot bind to a reference to a base
// class shared_ptr.
template<typename Request>
void dropRequest(std::shared_ptr<Request>& request)
{
    if (request)
        request->cancel();
    request.reset();
}

// Goes by the status bar, that is, how the interface stands and not how the device is held.
// Whatever is not portrait counts as landscape.
bool isLandscapeNow()
{
    return !UIInterfaceOrientationIsPortrait(UIApplication::sharedApplication().statusBarOrientation());
}

} // namespace

LivePlayingViewController::LivePlayingViewController()
{
    setDisableGesturesSwiple(true);
}

LivePlayingViewController::~LivePlayingViewController()
{
    // The pointers are copied into one vector of the common base so a single loop can cancel them.
    // A request member added to the page belongs in this list too.
    for (auto request : std::vector<std::shared_ptr<RequestHelper>> { m_liveDetailRequest, m_liveRoomDetailRequest, m_liveSubscribeRequest,
             m_subscribeStateRequest, m_liveListRequest, m_beautyGirlLiveListRequest, m_hyRequest }) {
        if (request)
            request->cancel();
    }
    // The manager is shared and may outlive the page, so its link back is cleared here.
    if (m_advertisementManager)
        m_advertisementManager->delegate.reset();
}

// Works only while a shared_ptr owns the page, so it must not be called from the constructor or
// destructor. The same goes for livePlayerController, which uses it on first call.
std::shared_ptr<LivePlayingViewController> LivePlayingViewController::self()
{
    return std::static_pointer_cast<LivePlayingViewController>(shared_from_this());
}

const std::shared_ptr<LivePlayerViewController>& LivePlayingViewController::livePlayerController()
{
    // The player is made on first use because playLiveWithLiveID_andSourceType may need it before
    // the view is loaded.
    if (!m_livePlayerController) {
        m_livePlayerController = std::make_shared<LivePlayerViewController>();
        m_livePlayerController->setDelegate(self());
    }
    return m_livePlayerController;
}

// Only notes the room; the requests start in viewDidLoad. The id is kept as text, since that is
// what the detail requests take.
void LivePlayingViewController::playLiveWithLiveID_andSourceType(int64_t liveId, long sourceType)
{
    m_strLiveID = std::to_string(liveId);
    m_liveSourceType = sourceType;
    livePlayerController()->setIsVideoADShowCompleted(false);
}

bool LivePlayingViewController::isLogin() const
{
    return PassprotUserInfoManager::sharedPassprotUserInfoManager().checkUserIsLogin();
}

void LivePlayingViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    CGFloat width = root->bounds().size.width;
    m_playerView = std::make_shared<UIView>(CGRectMake(0, 0, width, kPlayerHeight));
    m_playerView->setBackgroundColor(UIColor::blackColor());
    // The lower part gets the height the player leaves over. The flexible masks let it and the
    // table follow when the root view is resized on rotation.
    m_bottomView = std::make_shared<UIView>(CGRectMake(0, kPlayerHeight, width, root->bounds().size.height - kPlayerHeight));
    m_bottomView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView = std::make_shared<PullTableView>(m_bottomView->bounds());
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setDataSource(self());
    m_tableView->setDelegate(self());
    m_tableView->setPullDelegate(self());
    m_bottomView->addSubview(m_tableView);
    root->addSubview(m_playerView);
    root->addSubview(m_bottomView);

    // Asking for the view loads it, which has to happen before loadLiveRoomInfo writes to the
    // player's labels further down.
    auto playerRoot = livePlayerController()->view();
    playerRoot->setFrame(m_playerView->bounds());
    playerRoot->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_playerView->addSubview(playerRoot);
    m_tableView->reloadData();

    // Empties the tab bar controller's own navigation item so that buttons set for a tab do not
    // stay on. The delegate and the controller are both tested, as either pointer may be null.
    auto app = AppDelegate::getAppDelegate();
    if (app && app->tabBarViewController()) {
        auto& item = *app->tabBarViewController()->navigationItem();
        item.setRightBarButtonItem(nullptr);
        item.setRightBarButtonItems({});
        item.setLeftBarButtonItems({});
    }
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector([this] { navBackButtonPressed(); }));
    updateSubscribeButton();
    loadLiveRoomInfo();
    // With a record at hand, loadLiveRoomInfo goes straight to the stream and asks for no detail,
    // so it is asked for here. Without one, the request by id has already gone out.
    if (m_liveDetail)
        requestRoomDetail(m_liveDetail->liveRoomId);
    refreshData();
}

void LivePlayingViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    bool landscape = isLandscapeNow();
    // Starts the page name that fits the present orientation; a later rotation ends it and starts
    // the other.
    DataReporter::trackEventPageStartWithPageName(landscape ? kLandscapePage : kPortraitPage);
    if (landscape && navigationController())
        navigationController()->setNavigationBarHidden(true);
    view()->bringSubviewToFront(m_playerView.get());
    livePlayerController()->updateVideoPlayStatusForViewAppear();
}

void LivePlayingViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    // Read once so that the navigation bar, the landscape flag and the reported page name agree
    // with each other.
    bool landscape = isLandscapeNow();
    if (landscape) {
        if (navigationController())
            navigationController()->setNavigationBarHidden(false);
        // Set before updateVideoPlayStatusForViewDisappear at the end, so the flag is already up
        // when the player handles the disappearance.
        livePlayerController()->setIsNeedToExitLandscape(true);
    }
    DataReporter::trackEventPageEndWithPageName(landscape ? kLandscapePage : kPortraitPage);
    livePlayerController()->updateVideoPlayStatusForViewDisappear();
}

void LivePlayingViewController::willAnimateRotationToInterfaceOrientation_duration(UIInterfaceOrientation orientation, double)
{
    // Taking the smaller and larger side gives the same result whether or not the bounds have
    // already turned: 375 by 667 and 667 by 375 both yield 375 and 667.
    CGRect screen = UIScreen::mainScreen().bounds();
    CGFloat shorter = std::min(screen.size.width, screen.size.height);
    CGFloat longer = std::max(screen.size.width, screen.size.height);
    if (orientation == UIInterfaceOrientation::Portrait) {
        DataReporter::trackEventPageEndWithPageName(kLandscapePage);
        if (navigationController())
            navigationController()->setNavigationBarHidden(false);
        CGRect frame = m_playerView->frame();
        // A frame with either side already at kPlayerHeight is left as it is. Otherwise the player
        // goes back to the shorter screen side in width, keeping its origin.
        if (frame.size.width != kPlayerHeight && frame.size.height != kPlayerHeight)
            m_playerView->setFrame(CGRectMake(frame.origin.x, frame.origin.y, shorter, kPlayerHeight));
        livePlayerController()->setVerticalFrame();
        DataReporter::trackEventPageStartWithPageName(kPortraitPage);
        m_bottomView->setHidden(false);
        return;
    }
    DataReporter::trackEventPageEndWithPageName(kPortraitPage);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true);
    // The root view is widened together with the player, for example to 667 by 375, so that the
    // player view filling it is not larger than its parent.
    CGRect frame = view()->frame();
    view()->setFrame(CGRectMake(frame.origin.x, frame.origin.y, longer, shorter));
    m_playerView->setFrame(CGRectMake(0, 0, longer, shorter));
    // Comes after the resizing above, so the player lays out its controls for the full-screen
    // size.
    livePlayerController()->setHorizontalFrame();
    DataReporter::trackEventPageStartWithPageName(kLandscapePage);
    m_bottomView->setHidden(true);
}

bool LivePlayingViewController::shouldAutorotate() const
{
    // Uses the member and not livePlayerController, which would create a player and cannot be
    // called from a const method. Before a player exists, rotation is allowed.
    return !(m_livePlayerController && m_livePlayerController->isLock());
}

unsigned long LivePlayingViewController::supportedInterfaceOrientations() const
{
    // A lock taken in landscape still allows both landscape directions in the mask. With the lock
    // on in portrait the mask stays open, and shouldAutorotate is what holds the screen.
    if (isLandscapeNow() && m_livePlayerController && m_livePlayerController->isLock())
        return UIInterfaceOrientationMaskLandscape;
    return UIInterfaceOrientationMaskAll;
}

void LivePlayingViewController::loadLiveRoomInfo()
{
    // This method runs in two passes when the page was opened by id. The first finds no record,
    // asks for one and shows the loading state; the reply handlers call it again once m_liveDetail
    // is set.
    if (!m_liveDetail) {
        requestRoomDetail(m_strLiveID);
        livePlayerController()->setIsLoading(true);
        return;
    }
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(m_liveDetail->userName));
    updateMasterInfo();
    // Works on a copy, so the record's own address stays as it was and a second call does not
    // append the parameter twice.
    std::string address = m_liveDetail->url;
    // Despite its name, this parameter carries the id of the logged-in viewer, not the anchor's.
    // It is joined with "&", so the address must already contain a query.
    if (isLogin())
        address += "&masterId=" + URLEncoding::encodeComponent(PassprotUserInfoManager::sharedPassprotUserInfoManager().currentUid().value_or(""));
    livePlayerController()->prepareLiveByUrl(address);
}

// Needs m_liveDetail to be set; callers check or assign it first. It refreshes the labels on the
// player, while the navigation title is set by loadLiveRoomInfo.
void LivePlayingViewController::updateMasterInfo()
{
    livePlayerController()->titleLabel()->setText(m_liveDetail->liveTitle);
    livePlayerController()->masterNameLabel()->setText(m_liveDetail->userName);
}

void LivePlayingViewController::refreshData()
{
    // Starts a refresh from code, with the pull and load-more views hidden. Opening the page and
    // switching rooms both end with this call.
    m_tableView->setTableRefreshID("LivePlayingDetailView_RefreshDate");
    m_tableView->setRefreshViewHidden(true);
    m_tableView->setLoadMoreViewHidden(true);
    m_tableView->startRefreshing();
}

// Asking again for the record a running request asks for would only send
// the same question twice: the opening asks, and the refresh that follows
// at once asks again for a record that lacks its anchor's picture.
void LivePlayingViewController::requestRoomDetail(const std::string& roomId)
{
    // The stored id counts only while a request is held. Success and failure both empty the
    // member, so the same room can be asked for again later; a different id replaces the running
    // request.
    if (m_liveDetailRequest && m_liveDetailRequestRoomId == roomId)
        return;
    m_liveDetailRequestRoomId = roomId;
    m_liveDetailRequest = std::make_shared<LiveDetailRequest>();
    m_liveDetailRequest->isSilenceRequest = true;
    m_liveDetailRequest->delegate = self();
    m_liveDetailRequest->LiveDetailWithLiveRoomId(roomId);
}

void LivePlayingViewController::requestSiteDetail()
{
    // Prefers the room id in the record. If the content service gave no record, or one without
    // that id, the id the page was opened with is used.
    std::string roomId = m_liveDetail && !m_liveDetail->liveRoomId.empty() ? m_liveDetail->liveRoomId : m_strLiveID;
    m_liveRoomDetailRequest = std::make_shared<LiveRoomDetailRequest>();
    m_liveRoomDetailRequest->isSilenceRequest = true;
    m_liveRoomDetailRequest->delegate = self();
    m_liveRoomDetailRequest->RoomDetailWithRoomId(roomId);
}

void LivePlayingViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Being offline brings up a message but does not stop the refresh. The requests still go out,
    // and their failures lead to the table's failed state.
    if (!Utility::connectedToNetwork())
        ToastPresenter::showMessage(kOfflineToast);
    // Both marks are cleared at the start because the failure page appears when the two lists have
    // failed within the same refresh.
    m_isGetlivesListFailed = false;
    m_isGetBeautyGirlLiveListFailed = false;
    requestGameRelate();
    m_liveListRequest = std::make_shared<LiveListRequest>();
    m_liveListRequest->isSilenceRequest = true;
    m_liveListRequest->delegate = self();
    // Rooms of the same game are asked for. A page opened by id may not know its game yet and then
    // asks with gameId "0".
    m_liveListRequest->LivesListWithParams_source(
        Dictionary { { "pageIndex", "1" }, { "gameId", std::to_string(m_liveDetail ? m_liveDetail->gameId : 0) } }, 1);
    // The room list gets a new request on each refresh, while this one is kept and used again
    // until a failure or a change of room empties it.
    if (!m_beautyGirlLiveListRequest) {
        m_beautyGirlLiveListRequest = std::make_shared<BeautyGirlLiveListRequest>();
        m_beautyGirlLiveListRequest->isSilenceRequest = true;
        m_beautyGirlLiveListRequest->delegate = self();
    }
    m_beautyGirlLiveListRequest->GetBeautyGirlLiveList(4);
    // A record with both picture and name is complete enough and is not asked for again. Otherwise
    // the room's own id is used, or the opening id while there is no record or it lacks one.
    if (m_liveDetail && !m_liveDetail->userImg.empty() && !m_liveDetail->userName.empty())
        return;
    if (m_liveDetail && !m_liveDetail->liveRoomId.empty())
        requestRoomDetail(m_liveDetail->liveRoomId);
    else if (!m_strLiveID.empty())
        requestRoomDetail(m_strLiveID);
}

void LivePlayingViewController::requestGameRelate()
{
    // The offer is chosen by the room's game, so a refresh that runs before the record is known
    // leaves it out.
    if (!m_isNeedGetGameRelate || !m_liveDetail)
        return;
    // Made once and kept for later refreshes. switchToRoom throws it away, and the next refresh
    // builds a new one here.
    if (!m_advertisementManager) {
        m_advertisementManager = std::make_shared<GameRelateDealManager>();
        m_advertisementManager->delegate = std::dynamic_pointer_cast<GameRelateDealDelegate>(sharedController());
    }
    m_advertisementManager->GetGameRelateDataByGameType_gameCodes_source(m_liveDetail->gameType, std::to_string(m_liveDetail->gameCode),
        GameRelateDealManager::Live);
}

void LivePlayingViewController::GameRelateRequestFinishedWithData(const std::vector<std::shared_ptr<ModelBase>>& offers)
{
    m_advertisementDataArray = offers;
    if (hasGameRelateRow())
        m_tableView->reloadData();
}

void LivePlayingViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // The order of the tests does not matter, since each member holds a different request object.
    // A request that is no longer in its member matches none of them, and its reply is dropped.
    if (&request == m_liveRoomDetailRequest.get())
        takeSiteDetail(result);
    else if (&request == m_liveDetailRequest.get())
        takeContentDetail(result);
    else if (&request == m_liveSubscribeRequest.get())
        takeFollowReply(result);
    else if (&request == m_liveListRequest.get())
        takeOtherLives(result);
    else if (&request == m_hyRequest.get())
        placeListAd(result);
}

void LivePlayingViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request == m_liveRoomDetailRequest.get()) {
        m_liveRoomDetailRequest.reset();
        showRoomUnavailable();
    } else if (&request == m_liveDetailRequest.get()) {
        m_liveDetailRequest.reset();
        // A failed content request is not the end: the site service can still supply a whole
        // record, and only its failure makes the room unavailable.
        requestSiteDetail();
    } else if (&request == m_liveSubscribeRequest.get()) {
        // The follow state changes only after a successful reply, so it still shows the state
        // before the tap: followed means that the failed request was an unfollow.
        ToastPresenter::showMessage(livePlayerController()->isSubscribed() ? "取消关注失败" : "关注失败");
        m_liveSubscribeRequest.reset();
    } else if (&request == m_liveListRequest.get()) {
        m_liveListRequest.reset();
        m_isGetlivesListFailed = true;
        // The two lists can fail in either order, and whichever fails second shows the failure. An
        // offer row keeps the table from being replaced by it.
        if (m_isGetBeautyGirlLiveListFailed && !hasGameRelateRow())
            showListFailure();
    } else if (&request == m_beautyGirlLiveListRequest.get()) {
        // With an offer row on screen the page has something to show, so this failure is not
        // counted.
        if (hasGameRelateRow())
            return;
        m_beautyGirlLiveListRequest.reset();
        m_isGetBeautyGirlLiveListFailed = true;
        if (m_isGetlivesListFailed)
            showListFailure();
    }
}

// Ends the refresh and any load-more state before marking the table as failed and redrawing it.
// Callers make sure that both lists have failed and that there is no offer row.
void LivePlayingViewController::showListFailure()
{
    m_tableView->stopRefreshingUnRefreshDate();
    m_tableView->stopLoadingMore();
    m_tableView->setRequestFailed(true);
    m_tableView->refreshTable();
}

void LivePlayingViewController::takeContentDetail(const RequestResult& result)
{
    if (auto detail = result.modelAs<LiveDetail>()) {
        if (m_liveDetail) {
            // Carries over the anchor id already known, because the new record replaces the old
            // object as a whole. takeSiteDetail then writes the id from the site service over it.
            detail->masterId = m_liveDetail->masterId;
            m_liveDetail = detail;
            // A record was there before, so the stream already has its address. Only the labels
            // are renewed, and playback is not prepared a second time.
            updateMasterInfo();
        } else {
            m_liveDetail = detail;
            loadLiveRoomInfo();
        }
        dropCurrentRoomFromOthers();
        if (!isLogin()) {
            // A history entry is made here for viewers who are not logged in. A room without a
            // name goes in under its title.
            if (m_liveDetail->liveRoomName.empty())
                m_liveDetail->liveRoomName = m_liveDetail->liveTitle;
            m_liveDetail->addHistroy();
        }
    }
    // Reached with or without a usable record, so an unreadable reply goes on to the site service
    // just as a failed request does.
    m_liveDetailRequest.reset();
    requestSiteDetail();
}

// A room opened by id asks for other rooms before it knows its own.
void LivePlayingViewController::dropCurrentRoomFromOthers()
{
    // Advertisements in the list fail the cast and are passed over. If the record was known before
    // the list came, takeOtherLives has already left the room out and nothing is found.
    auto current = std::find_if(m_livesList.begin(), m_livesList.end(), [this](const auto& item) {
        auto room = std::dynamic_pointer_cast<LiveDetail>(item);
        return room && room->liveId == m_liveDetail->liveId;
    });
    if (current == m_livesList.end())
        return;
    m_livesList.erase(current);
    m_tableView->reloadData();
}

void LivePlayingViewController::takeSiteDetail(const RequestResult& result)
{
    m_liveRoomDetailRequest.reset();
    // A reply that is not a dictionary is treated like a failed request.
    if (!result.value.isDictionary()) {
        showRoomUnavailable();
        return;
    }
    auto site = ModelBase::createWithDictionary<LiveDetail>(result.value["live"]);
    if (m_liveDetail) {
        // Taken over regardless of the other fields, because querySubscribeState at the end works
        // with this id.
        m_liveDetail->masterId = site->masterId;
        // Picture, game name and anchor name are taken as a set. If one is empty, the values from
        // the content service stay, so the two sources are not mixed.
        if (!site->userImg.empty() && !site->gameName.empty() && !site->userName.empty()) {
            m_liveDetail->userImg = site->userImg;
            m_liveDetail->gameName = site->gameName;
            m_liveDetail->userName = site->userName;
            updateMasterInfo();
        }
    } else {
        m_liveDetail = site;
        // Without a content record the stream address is built from the room id. It already holds
        // a query, which loadLiveRoomInfo relies on when it appends "&masterId=".
        m_liveDetail->url = ServiceSettings::shared().serviceAddress("liveSite") + "index/getCidByLiveRoomId.action?liveRoomId="
            + URLEncoding::encodeComponent(m_liveDetail->liveRoomId);
        loadLiveRoomInfo();
    }
    querySubscribeState();
}

// Neither service knows the room: the player stops loading and says so.
void LivePlayingViewController::showRoomUnavailable()
{
    // Once there is a record the stream has its address, so a failing site service must not cover
    // the picture with a notice.
    if (m_liveDetail)
        return;
    livePlayerController()->setIsLoading(false);
    livePlayerController()->showLiveNotice(LivePlayerViewController::kUnavailableNotice);
}

void LivePlayingViewController::querySubscribeState()
{
    // The question needs a logged-in viewer and an anchor. Without them the button keeps its
    // present state.
    if (!isLogin() || !m_liveDetail || m_liveDetail->masterId.empty())
        return;
    m_subscribeStateRequest = std::make_shared<LiveSubscribeRequest>();
    m_subscribeStateRequest->isSilenceRequest = true;
    // The reply may come after the page is gone, so the callbacks hold it weakly and lock it for
    // as long as they run. This request answers through them and not through
    // requestSuccessed_result.
    std::weak_ptr<LivePlayingViewController> weakSelf = self();
    m_subscribeStateRequest->querySubscribeStateByReporterID_Susess_Fail(
        m_liveDetail->masterId,
        [weakSelf](RequestHelper&, const RequestResult& result) {
            auto page = weakSelf.lock();
            if (!page)
                return;
            const Value& reply = result.value;
            if (reply.isDictionary() && reply["code"].stringValue() == LiveSiteRequest::successCode) {
                bool followed = reply["obj"]["subStatus"].stringValue() == "1";
                // Both copies have to change together: the navigation button is drawn from the
                // page's flag, while a tap is judged by the player's.
                page->livePlayerController()->setIsSubscribed(followed);
                page->setIsSubscribed(followed);
            }
            page->m_subscribeStateRequest.reset();
        },
        [weakSelf](RequestHelper&, const std::string&) {
            if (auto page = weakSelf.lock())
                page->m_subscribeStateRequest.reset();
        });
}

void LivePlayingViewController::setIsSubscribed(bool subscribed)
{
    m_isSubscribed = subscribed;
    updateSubscribeButton();
}

void LivePlayingViewController::updateSubscribeButton()
{
    // Captures the bare pointer because the button sits in the page's own navigation item; a
    // shared pointer here would make the page keep itself alive.
    auto action = [this] { subscribeButtonPressed(*livePlayerController()); };
    if (m_isSubscribed)
        navigationItem()->setRightBarButtonItem(Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(
            "live_unsubscribe_btn_up", "live_unsubscribe_btn_down", CGRectMake(0, 0, 68, 24), action));
    else
        navigationItem()->setRightBarButtonItem(Utility::navigationButtonItemWithImageName_hlImageName_frame_target_Selector(
            "live_subscribe_btn_up", "live_subscribe_btn_down", CGRectMake(0, 0, 46, 24), action));
}

void LivePlayingViewController::subscribeButtonPressed(LivePlayerViewController&)
{
    // Taps on the navigation button land here, and the player reports its own through the same
    // delegate method. Network comes first, then login, then direction: following is sent at once,
    // unfollowing asks first.
    if (!Utility::connectedToNetwork()) {
        ToastPresenter::showMessage(kOfflineToast);
        return;
    }
    if (!isLogin()) {
        alertLogin();
        return;
    }
    if (!livePlayerController()->isSubscribed()) {
        follow(true);
        return;
    }
    alertUnfollow();
}

void LivePlayingViewController::alertLogin()
{
    auto alert = AlertView::create("温馨提示", "马上登录，与游戏主播做朋友", "取消", "注册登录");
    std::weak_ptr<LivePlayingViewController> weakSelf = self();
    alert->setHandleBlock([weakSelf](AlertView&, long index) {
        // Index 1 is the second button, "注册登录"; cancelling gives another index and ends here.
        auto page = weakSelf.lock();
        if (!page || index != 1)
            return;
        // The screen is turned upright before the login page opens. The flag is set ahead of the
        // turn so that the player already knows landscape is to be left.
        if (MiscHelper::isNowLandscapeOrietationInterface()) {
            page->livePlayerController()->setIsNeedToExitLandscape(true);
            MiscHelper::enterPortraitOrietation();
        }
        PassprotUserInfoManager::sharedPassprotUserInfoManager().goToLoginViewControllerWihtcomcompletionHandler([](bool) { });
    });
    alert->show();
}

void LivePlayingViewController::alertUnfollow()
{
    std::string name = m_liveDetail ? m_liveDetail->userName : std::string();
    auto alert = AlertView::create("温馨提示", "是否取消对" + name + "的关注", "否", "是");
    std::weak_ptr<LivePlayingViewController> weakSelf = self();
    alert->setHandleBlock([weakSelf](AlertView&, long index) {
        // Only "是", the second button, has index 1 and sends the unfollow.
        if (auto page = weakSelf.lock(); page && index == 1)
            page->follow(false);
    });
    alert->show();
}

void LivePlayingViewController::follow(bool subscribe)
{
    std::string masterId = m_liveDetail ? m_liveDetail->masterId : std::string();
    // A second tap replaces the running request, and the reply to the first then no longer matches
    // the member.
    m_liveSubscribeRequest = std::make_shared<LiveSubscribeRequest>();
    m_liveSubscribeRequest->isSilenceRequest = true;
    m_liveSubscribeRequest->delegate = self();
    m_liveSubscribeRequest->subScrbieLiveReporterWithId_IsSubscribe(masterId, subscribe);
    // Reported when the request is sent, so the count covers attempts and not just successful
    // changes.
    DataReporter::trackEventMasterWithIsSubscribe_withMasterID_withIsShow(subscribe, masterId, false);
}

void LivePlayingViewController::takeFollowReply(const RequestResult& result)
{
    // Moving the pointer out empties the member for each of the returns below, while the local
    // copy keeps the request alive until the method ends.
    auto request = std::move(m_liveSubscribeRequest);
    const Value& code = result.value["code"];
    if (!result.value.isDictionary() || code.isNull())
        return;
    auto& player = *livePlayerController();
    // The direction is not read from the reply but from the state before the change, so this has
    // to be read before setIsSubscribed is called.
    bool wasFollowed = player.isSubscribed();
    if (code.stringValue() != LiveSiteRequest::successCode) {
        ToastPresenter::showMessage(wasFollowed ? "取消关注失败" : "关注失败");
        return;
    }
    std::string masterId = m_liveDetail ? m_liveDetail->masterId : std::string();
    OperationLog log;
    log.itemType = OperationLog::itemAnchor;
    if (wasFollowed) {
        ToastPresenter::showMessage("取消关注成功");
        // Removes the tag that following has set, built by the same function from the same anchor
        // id.
        PushTagService::shared().delTag(pushTagOf(masterId));
        player.setIsSubscribed(false);
        setIsSubscribed(false);
        log.operatorType = OperationLog::operatorUnsubscribe;
    } else {
        ToastPresenter::showMessage("关注成功");
        setIsSubscribed(true);
        PushTagService::shared().setTag(pushTagOf(masterId), [] { }, [] { });
        player.setIsSubscribed(true);
        log.operatorType = OperationLog::operatorSubscribe;
    }
    log.setGameCode(std::to_string(m_liveDetail ? m_liveDetail->gameCode : 0));
    log.setServiceId(masterId);
    log.serviceName = m_liveDetail ? m_liveDetail->userName : std::string();
    OperationLogReporter::sharedReporter()->reportItem(log);
}

void LivePlayingViewController::takeOtherLives(const RequestResult& result)
{
    // Cleared before the reply is looked at, so a reply without a list leaves no rooms from an
    // earlier refresh.
    m_livesList.clear();
    if (auto list = result.modelForKey<LiveDetailList>("list")) {
        for (const auto& element : *list) {
            if (m_livesList.size() >= kOtherLivesShown)
                break;
            auto room = std::dynamic_pointer_cast<LiveDetail>(element);
            // The current room is skipped without using up a place, so a further room can fill it
            // as long as the reply has one.
            if (room && !(m_liveDetail && room->liveId == m_liveDetail->liveId))
                m_livesList.push_back(room);
        }
    }
    m_liveListRequest.reset();
    if (!m_hyRequest) {
        m_hyRequest = std::make_shared<HYRequester>();
        m_hyRequest->delegate = self();
    }
    // The table is not reloaded yet. placeListAd does that when the advertisement reply arrives,
    // so rooms and advertisement appear together.
    m_hyRequest->getHYADWithGroup(kListAdGroup);
}

std::string LivePlayingViewController::listAdPictureAddress(const std::string& address)
{
    // A short address has no size suffix to replace.
    if (address.size() < kAdPictureSuffix)
        return address;
    // Swaps the size ending for a fixed one: "a_640_360.jpg" loses its last 12 characters and
    // becomes "a_292_162.jpg". The cut goes by length alone, so the old ending is not checked.
    return address.substr(0, address.size() - kAdPictureSuffix) + "_292_162.jpg";
}

void LivePlayingViewController::placeListAd(const RequestResult& result)
{
    // The advertisement is the last link of the refresh chain, so this is where a successful
    // refresh ends, with or without an advertisement in the reply.
    m_tableView->stopRefreshing();
    auto ad = result.modelForKey<HyAd>(kListAdPosition);
    if (ad) {
        if (ad->adPos == kListAdPosition && ad->custom)
            ad->custom->ad_url = listAdPictureAddress(ad->custom->ad_url);
        bool placed = false;
        // One advertisement is enough: if the list already holds one, the new one is not placed.
        for (const auto& item : m_livesList)
            placed = placed || std::dynamic_pointer_cast<HyAd>(item) != nullptr;
        if (!placed) {
            // First place unless the position table says otherwise. The loop does not stop at a
            // match, so the last matching entry decides.
            long position = 1;
            for (const auto& entry : HyAdPositionRequest::getHyAdPosition()) {
                if (entry && entry->adNums == kListAdPosition)
                    position = entry->sequence;
            }
            // A full list gives up its last room so that the advertisement does not push the count
            // past kOtherLivesShown.
            if (m_livesList.size() == kOtherLivesShown)
                m_livesList.pop_back();
            // A place before the first is taken as the end of the list.
            if (position <= 0 || static_cast<long>(m_livesList.size()) < position)
                m_livesList.push_back(ad);
            else
                m_livesList.insert(m_livesList.begin() + (position - 1), ad);
        }
    }
    m_tableView->reloadData();
}

bool LivePlayingViewController::tapPageToRefreshWhenTableIsEmpty()
{
    // Tapping to retry is offered only when both lists failed; tipMessage tests the same
    // condition, so text and behaviour match.
    return m_isGetlivesListFailed && m_isGetBeautyGirlLiveListFailed;
}

std::string LivePlayingViewController::tipMessage()
{
    return m_isGetlivesListFailed && m_isGetBeautyGirlLiveListFailed ? "加载失败，点击这里重新试试" : "内容暂时为空，敬请期待～";
}

bool LivePlayingViewController::respondsToSelector(std::string_view selector) const
{
    // Names the optional pull methods this page answers. They are compared as text, so renaming a
    // method without changing its string here goes unnoticed by the compiler.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage";
}

long LivePlayingViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    // The other rooms share a single row, so the count runs from 0 to 2: an offer without rooms
    // gives 1, an offer with rooms gives 2.
    return (hasGameRelateRow() ? 1 : 0) + (m_livesList.empty() ? 0 : 1);
}

CGFloat LivePlayingViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // With an offer the heights are 69 and then 320; without one, row 0 is the row of rooms and
    // gets 320.
    return indexPath.row() == 0 && hasGameRelateRow() ? kGameRelateRowHeight : kOtherLivesRowHeight;
}

std::shared_ptr<UITableViewCell> LivePlayingViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    if (indexPath.row() == 0 && hasGameRelateRow())
        return gameRelateCell(tableView);
    if (!m_livesList.empty())
        return otherLivesCell(tableView);
    return showLiveCell(tableView);
}

std::shared_ptr<UITableViewCell> LivePlayingViewController::gameRelateCell(UITableView& tableView)
{
    auto cell = std::dynamic_pointer_cast<AdvertisementTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kGameRelateCellIdentifier));
    if (!cell) {
        cell = AdvertisementTableViewCell::loadFromXib(kGameRelateCellIdentifier);
        cell->setBackgroundColor(UIColor::clearColor());
    }
    // front() needs at least one offer. The single caller comes here only after hasGameRelateRow
    // has said yes.
    setAdvertisementData_toCell(m_advertisementDataArray.front(), *cell);
    // The page owns the table and the table its cells, so a strong pointer in these callbacks
    // would close a circle.
    std::weak_ptr<LivePlayingViewController> weakSelf = self();
    cell->setDidTapLeftButton([weakSelf](AdvertisementTableViewCell&) {
        auto page = weakSelf.lock();
        // Asked again at the time of the tap, because a change of room may have emptied the offers
        // since the cell was filled.
        if (page && page->hasGameRelateRow())
            page->m_advertisementManager->DealGameRelateClickWithRect_data(GameRelateDealManager::Row, page->m_advertisementDataArray.front());
    });
    cell->setDidTapRightButton([weakSelf](AdvertisementTableViewCell& tapped) {
        if (auto page = weakSelf.lock())
            page->gameRelateButtonPressed(tapped);
    });
    return cell;
}

void LivePlayingViewController::gameRelateButtonPressed(AdvertisementTableViewCell& cell)
{
    if (!hasGameRelateRow() || !m_advertisementManager)
        return;
    auto offer = m_advertisementDataArray.front();
    // The button's text tells what a tap means. Titles other than "订阅游戏" go straight to the
    // manager, without the network test and the reload that subscribing needs.
    if (cell.rightButton()->titleForState(UIControlStateNormal) != "订阅游戏") {
        m_advertisementManager->DealGameRelateClickWithRect_data(GameRelateDealManager::Button, offer);
        return;
    }
    if (!Utility::connectedToNetwork())
        return;
    m_advertisementManager->DealGameRelateClickWithRect_data(GameRelateDealManager::Button, offer);
    // Fills the offer cell again, so its button can show the state after the subscription.
    m_tableView->reloadData();
}

void LivePlayingViewController::setAdvertisementData_toCell(const std::shared_ptr<ModelBase>& offer, AdvertisementTableViewCell& cell)
{
    // An offer that yields no card content is shown as an empty AdCardContent, so showContent gets
    // a value either way.
    cell.showContent(MultiAdvertisementTableViewCell::cardContentOf(offer).value_or(AdCardContent {}));
}

std::shared_ptr<UITableViewCell> LivePlayingViewController::otherLivesCell(UITableView& tableView)
{
    auto cell = std::dynamic_pointer_cast<OtherLiveTableViewCell>(tableView.dequeueReusableCellWithIdentifier(OtherLiveTableViewCell::reuseIdentifier));
    if (!cell) {
        cell = std::make_shared<OtherLiveTableViewCell>();
        cell->setBackgroundColor(UIColor::clearColor());
    }
    cell->titleLabel()->setText("其他直播");
    std::weak_ptr<LivePlayingViewController> weakSelf = self();
    // Set again each time the cell is handed out, which gives a reused cell a callback that
    // belongs to this page.
    cell->setDidTapCell([weakSelf](LiveItemsTableViewCell& tapped) {
        if (auto page = weakSelf.lock())
            page->didTapCell(tapped);
    });
    fillOtherLivesCell(*cell);
    return cell;
}

// Taps on the show rooms lead nowhere.
std::shared_ptr<UITableViewCell> LivePlayingViewController::showLiveCell(UITableView& tableView)
{
    auto cell = std::dynamic_pointer_cast<BeautyLiveTableViewCell>(tableView.dequeueReusableCellWithIdentifier(BeautyLiveTableViewCell::reuseIdentifier));
    if (!cell) {
        cell = std::make_shared<BeautyLiveTableViewCell>();
        cell->setBackgroundColor(UIColor::clearColor());
    }
    cell->titleLabel()->setText("秀场直播");
    cell->setDidTapCell([](LiveItemsTableViewCell&) { });
    return cell;
}

std::string LivePlayingViewController::viewerCountText(long viewSum)
{
    char text[32];
    // Above 9999 the count is given in units of ten thousand with one decimal: 9999 becomes "
    // 9999", 10000 becomes " 1.0万" and 12345 becomes " 1.2万". The leading space is part of the
    // text.
    if (viewSum > 9999)
        std::snprintf(text, sizeof text, " %.1f万", static_cast<double>(viewSum) / 10000);
    else
        std::snprintf(text, sizeof text, " %ld", viewSum);
    return text;
}

void LivePlayingViewController::fillOtherLivesCell(LiveItemsTableViewCell& cell)
{
    size_t count = m_livesList.size();
    // The cell numbers its items from 1 and the list counts from 0, hence the number - 1 below.
    // Items beyond the end of the list are hidden.
    for (int number = 1; number <= LiveItemsTableViewCell::itemCount; ++number) {
        auto item = cell.subItemView(number);
        if (static_cast<size_t>(number) > count) {
            item->setHidden(true);
            continue;
        }
        const auto& element = m_livesList[static_cast<size_t>(number - 1)];
        // The parts of an item are found by tag and used without a null test, so a changed item
        // layout must keep these tags and the view types cast to here.
        auto* picture = dynamic_cast<UIImageView*>(item->viewWithTag(11));
        auto* title = dynamic_cast<UILabel*>(item->viewWithTag(15));
        if (auto room = std::dynamic_pointer_cast<LiveDetail>(element)) {
            setImageWithURL_placeholderImage(*picture, trimString(room->liveImg).value_or(""), UIImage::imageNamed("placeholder-videos"));
            auto* viewers = dynamic_cast<UIButton*>(item->viewWithTag(14));
            std::string countText = viewerCountText(room->viewSum);
            viewers->setTitle_forState(countText, UIControlStateNormal);
            CGSize size = sizeWithFont_constrainedToSize(countText, viewers->titleLabel()->font(), CGSizeMake(100, 10));
            // The button fits its text and keeps its right edge 6 from the item's. In an item 150
            // wide, a text of 28 gives a button of 40 at x = 104.
            CGFloat buttonWidth = size.width + 12;
            CGRect frame = viewers->frame();
            viewers->setFrame(CGRectMake(item->frame().size.width - buttonWidth - 6, frame.origin.y, buttonWidth, frame.size.height));
            auto* anchor = dynamic_cast<UILabel*>(item->viewWithTag(13));
            anchor->setText(room->userName);
            CGRect anchorFrame = anchor->frame();
            // The name gets the space up to the viewer count, so this has to follow the button's
            // new frame. Starting at x = 8 with the button at 104, it is 96 wide.
            anchor->setFrame(CGRectMake(anchorFrame.origin.x, anchorFrame.origin.y, viewers->frame().origin.x - anchorFrame.origin.x, anchorFrame.size.height));
            title->setText(room->liveTitle);
            item->viewWithTag(16)->setHidden(room->liveType == 0);
            item->setHidden(false);
        } else if (auto ad = std::dynamic_pointer_cast<HyAd>(element)) {
            // Runs whenever the cell is filled, so another reload of the table calls it again.
            ad->show();
            std::string address = ad->custom ? ad->custom->ad_url : std::string();
            setImageWithURL_placeholderImage(*picture, trimString(address).value_or(""), UIImage::imageNamed("placeholder-videos.png"));
            item->viewWithTag(12)->setHidden(true);
            title->setText(ad->custom ? ad->custom->ad_title : std::string());
            item->viewWithTag(16)->setHidden(true);
            item->viewWithTag(66)->setHidden(false);
        }
    }
}

void LivePlayingViewController::didTapCell(LiveItemsTableViewCell& cell)
{
    // Turns the item number, counted from 1, into a list index. A number of 0 wraps round to a
    // huge value, which the test below rejects along with items past the end.
    auto index = static_cast<size_t>(cell.lastTapedItemIndex() - 1);
    if (index >= m_livesList.size())
        return;
    // A copy of the pointer and not a reference, because switchToRoom clears the list while the
    // element is still in use.
    const auto element = m_livesList[index];
    if (auto room = std::dynamic_pointer_cast<LiveDetail>(element)) {
        switchToRoom(room);
        return;
    }
    if (auto ad = std::dynamic_pointer_cast<HyAd>(element)) {
        ad->click();
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, ad->originalityId,
            ad->custom ? ad->custom->ad_title : std::string(), kListAdReportPosition);
        if (!ad->gameId.empty())
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad->gameId, ad->gameName, true, kListAdReportPosition);
    }
}

void LivePlayingViewController::switchToRoom(const std::shared_ptr<LiveDetail>& room)
{
    // The new record goes in first because the calls further down read it. The opening id is
    // emptied, since it names the room being left.
    m_liveDetail = room;
    m_strLiveID.clear();
    // These replies would otherwise be taken for the new room. The detail request is not among
    // them: requestRoomDetail replaces it if it was for another room.
    dropRequest(m_liveRoomDetailRequest);
    dropRequest(m_liveSubscribeRequest);
    dropRequest(m_liveListRequest);
    dropRequest(m_beautyGirlLiveListRequest);
    // The manager is cut off before it is dropped, so an offer for the old room's game cannot
    // reach the page. requestGameRelate makes a new one.
    if (m_advertisementManager)
        m_advertisementManager->delegate.reset();
    m_advertisementManager.reset();
    m_advertisementDataArray.clear();
    m_livesList.clear();
    auto& player = *livePlayerController();
    player.setControlViewHidden(false);
    player.setIsSubscribed(false);
    player.setIsVideoADShowCompleted(false);
    // The old stream is stopped before loadLiveRoomInfo hands over the next address.
    player.stopLive();
    // Offers and rooms are both empty by now, so this takes the old room's rows away before new
    // data arrives.
    m_tableView->reloadData();
    loadLiveRoomInfo();
    // A room from the list can play at once from its own record; this asks for the fuller one. The
    // refresh below may want the same record, and the guard in requestRoomDetail then keeps it to
    // one request.
    requestRoomDetail(room->liveRoomId);
    player.setIsLoading(true);
    refreshData();
}

void LivePlayingViewController::navBackButtonPressed()
{
    // The player is closed before the page is popped. That way its ending does not depend on when
    // the page itself is destroyed.
    livePlayerController()->exit();
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void LivePlayingViewController::refreshAfterResignActive()
{
    // The embedded player is told by the page when the app leaves the foreground;
    // refreshAfterBecomeActive is the counterpart on return.
    livePlayerController()->resignActive();
}

void LivePlayingViewController::refreshAfterBecomeActive()
{
    livePlayerController()->becomeActive();
}

/*
 * Routes the events of one live room screen through a single controller: network replies, player
 * buttons, table rows and game offers reach this object through the delegate interfaces it
 * implements. The current room, the follow flag and the two item lists are the state these
 * callbacks share, so a reply can change what the table rows are built from. Separate requests
 * give no promise about which answers first, so no handler should count on another having run.
 */
#pragma once

#include "Controller/Game/GameRelateDealDelegate.h"
#include "Controller/Video/LivePlayerViewControllerDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"
#include "shell/AppLifeCycleRefreshing.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AdvertisementTableViewCell;
class BeautyGirlLiveListRequest;
class GameRelateDealManager;
class HYRequester;
class HyAd;
class LiveDetail;
class LiveDetailRequest;
class LiveItemsTableViewCell;
class LiveListRequest;
class LivePlayerViewController;
class LiveRoomDetailRequest;
class LiveSubscribeRequest;
class ModelBase;
class PullTableView;

// The live room: one room's stream in the embedded live player view with
// its title, anchor and follow button, and under it up to four other rooms
// of the same game with at most one list ad, after an offer for the
// room's game when there is one. Opened with a room the caller
// has (setLiveDetail) or by id alone (playLiveWithLiveID_andSourceType).
// Logged out, a watched room goes into the device's watch history;
// logged in, the stream address names the user instead.
class LivePlayingViewController : public BaseUIViewController, public LivePlayerViewControllerDelegate, public RequestDelegate,
                                  public PullTableViewDelegate, public UITableViewDataSource, public UITableViewDelegate,
                                  public GameRelateDealDelegate, public AppLifeCycleRefreshing {
public:
    static constexpr const char* kOfflineToast = "哎呀,手机好像是没连上网~";
    static constexpr const char* kListAdPosition = "newsDS_banner_AD_0014";
    static constexpr int64_t kListAdGroup = 10;
    static constexpr size_t kOtherLivesShown = 4;
    static constexpr CGFloat kPlayerHeight = 180;

    LivePlayingViewController();
    ~LivePlayingViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willAnimateRotationToInterfaceOrientation_duration(UIInterfaceOrientation orientation, double duration) override;
    bool shouldAutorotate() const override;
    unsigned long supportedInterfaceOrientations() const override;

    // The id is a number here but text in strLiveID and requestRoomDetail, so convert it before
    // comparing the two.
    void playLiveWithLiveID_andSourceType(int64_t liveId, long sourceType);
    // The getters returning const references expose the members themselves; copy the shared_ptr or
    // vector if it must outlast a room change or this controller.
    const std::shared_ptr<LiveDetail>& liveDetail() const { return m_liveDetail; }
    // Only stores the pointer: no request starts and no view is updated. The record stays shared
    // with the caller, so later edits to it show up on both sides.
    void setLiveDetail(std::shared_ptr<LiveDetail> detail) { m_liveDetail = std::move(detail); }
    const std::string& strLiveID() const { return m_strLiveID; }
    long liveSourceType() const { return m_liveSourceType; }
    void setLiveSourceType(long source) { m_liveSourceType = source; }
    bool isNeedGetGameRelate() const { return m_isNeedGetGameRelate; }
    // Stores the flag and nothing more; it starts out true, so a caller wanting false has to set
    // it before the flag is read.
    void setIsNeedGetGameRelate(bool need) { m_isNeedGetGameRelate = need; }
    bool isSubscribed() const { return m_isSubscribed; }
    void setIsSubscribed(bool subscribed);
    const std::shared_ptr<LivePlayerViewController>& livePlayerController();
    // Other rooms (LiveDetail) and the list ad (HyAd), in item order.
    const std::vector<std::shared_ptr<ModelBase>>& livesList() const { return m_livesList; }
    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    // The offers for the room's game; the first one shows.
    const std::vector<std::shared_ptr<ModelBase>>& advertisementDataArray() const { return m_advertisementDataArray; }

    void navBackButtonPressed();
    void subscribeButtonPressed(LivePlayerViewController& player) override;
    void refreshAfterResignActive() override;
    void refreshAfterBecomeActive() override;

    // Both reply callbacks receive the request that answered, because several requests live in
    // members at once and the handler has to tell them apart. Game offers come in through
    // GameRelateRequestFinishedWithData instead.
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void GameRelateRequestFinishedWithData(const std::vector<std::shared_ptr<ModelBase>>& offers) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;
    bool respondsToSelector(std::string_view selector) const override;

    // The table asks for count, cell and height separately, so these three methods must agree on
    // whether the offer row is present; hasGameRelateRow() gives them one common test.
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // The text of a viewer count on an item of the other rooms.
    static std::string viewerCountText(long viewSum);
    // The list ad's picture at the size the room's items show.
    static std::string listAdPictureAddress(const std::string& address);

private:
    void loadLiveRoomInfo();
    void updateMasterInfo();
    void refreshData();
    void updateSubscribeButton();
    void querySubscribeState();
    void requestRoomDetail(const std::string& roomId);
    void requestSiteDetail();
    void takeContentDetail(const RequestResult& result);
    void takeSiteDetail(const RequestResult& result);
    void showRoomUnavailable();
    void takeFollowReply(const RequestResult& result);
    void takeOtherLives(const RequestResult& result);
    // m_livesList mixes LiveDetail and HyAd items, so the kind of an item has to be checked before
    // a room id is read from it.
    void dropCurrentRoomFromOthers();
    // The ad has a result of its own, apart from the one for takeOtherLives, so neither method may
    // assume that the other has already filled the list.
    void placeListAd(const RequestResult& result);
    void showListFailure();
    void alertLogin();
    void alertUnfollow();
    void follow(bool subscribe);
    void didTapCell(LiveItemsTableViewCell& cell);
    void switchToRoom(const std::shared_ptr<LiveDetail>& room);
    void fillOtherLivesCell(LiveItemsTableViewCell& cell);
    // Derived from the offers, so no second flag has to be kept in step. No offers means no row,
    // while one or three offers both mean a single row, as only the first is shown. Changing the
    // array can therefore change the row count, and the table must be reloaded afterwards.
    bool hasGameRelateRow() const { return !m_advertisementDataArray.empty(); }
    void requestGameRelate();
    std::shared_ptr<UITableViewCell> gameRelateCell(UITableView& tableView);
    std::shared_ptr<UITableViewCell> otherLivesCell(UITableView& tableView);
    std::shared_ptr<UITableViewCell> showLiveCell(UITableView& tableView);
    void setAdvertisementData_toCell(const std::shared_ptr<ModelBase>& offer, AdvertisementTableViewCell& cell);
    void gameRelateButtonPressed(AdvertisementTableViewCell& cell);
    bool isLogin() const;
    // Yields an owning pointer, which a long-lived callback should hold only weakly or it keeps
    // the screen alive. It is of no use in the constructor, where no shared_ptr owns the object
    // yet.
    std::shared_ptr<LivePlayingViewController> self();

    // Starts null and can still be null when the room was opened by id alone, so check it before
    // use.
    std::shared_ptr<LiveDetail> m_liveDetail;
    std::string m_strLiveID;
    long m_liveSourceType = 1;
    bool m_isNeedGetGameRelate = true;
    bool m_isSubscribed = false;
    // One flag for each of two list requests, so a failure of one is not mistaken for a failure of
    // the other.
    bool m_isGetlivesListFailed = false;
    bool m_isGetBeautyGirlLiveListFailed = false;
    std::shared_ptr<LivePlayerViewController> m_livePlayerController;
    std::shared_ptr<UIView> m_playerView;
    std::shared_ptr<UIView> m_bottomView;
    std::shared_ptr<PullTableView> m_tableView;
    std::vector<std::shared_ptr<ModelBase>> m_livesList;
    std::shared_ptr<LiveDetailRequest> m_liveDetailRequest;
    // The room whose record m_liveDetailRequest asks for.
    std::string m_liveDetailRequestRoomId;
    std::shared_ptr<LiveRoomDetailRequest> m_liveRoomDetailRequest;
    std::shared_ptr<LiveSubscribeRequest> m_liveSubscribeRequest;
    // Has the same type as m_liveSubscribeRequest, so a reply must be matched by comparing the
    // request object; its class alone cannot tell a follow action from a state query.
    std::shared_ptr<LiveSubscribeRequest> m_subscribeStateRequest;
    std::shared_ptr<LiveListRequest> m_liveListRequest;
    std::shared_ptr<BeautyGirlLiveListRequest> m_beautyGirlLiveListRequest;
    std::shared_ptr<HYRequester> m_hyRequest;
    std::shared_ptr<GameRelateDealManager> m_advertisementManager;
    std::vector<std::shared_ptr<ModelBase>> m_advertisementDataArray;
};

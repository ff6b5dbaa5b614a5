#pragma once

#include "Controller/Strategy/SubscriptionSyncDelegate.h"
#include "UIHelper/CustomCollectionViewDataSource.h"
#include "UIHelper/CustomCollectionViewDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <vector>

class BubbleRequest;
class CustomCollectionView;
class StrategyDetailInfo;
class SubscribeGamesPullTableView;
class SubscribeRelationshipRequest;
class SubscribeRequest;
class SubscriptionSync;
class UILabel;

// "订阅游戏": the subscribed strategy zones ("我的攻略", with update bubbles
// and an add tile that leads to the strategy tab) and the subscribed games
// ("游戏订阅"), each a grid of tiles in one pull-to-refresh table; an edit
// mode deletes and reorders them. Logged in, each appearance reports the
// local subscriptions and, once the report has answered, fetches the
// server's codes; each refresh brings the local lists in line with what
// the content service says the codes stand for.
class SubscribeGamesViewController : public BaseUIViewController,
                                     public CustomCollectionViewDataSource,
                                     public CustomCollectionViewDelegate,
                                     public PullTableViewDelegate,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate,
                                     public RequestDelegate,
                                     public SubscriptionSyncDelegate {
public:
    static constexpr const char* kPageName = "个人/游戏/订阅游戏";
    static constexpr const char* kPrompt = "订阅游戏后将在第一时间收到攻略/礼包/下载相关动态信息哦～";
    static constexpr long kGridTag = 101;

    SubscribeGamesViewController();
    ~SubscribeGamesViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backViewController();
    void editSubscribedStrategyWithGame();
    void requestBubble();
    void requestStrategyAndPCGame();

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    std::vector<std::shared_ptr<StrategyDetailInfo>> subscriptionSyncLocalZones() override { return m_strategyArray; }
    void subscriptionSyncDidSyncZones(std::vector<std::shared_ptr<StrategyDetailInfo>> zones) override;
    void subscriptionSyncDidSyncGames(Array games) override { m_gameArray = std::move(games); }
    void subscriptionSyncDidAnswer(bool failed) override { answered(failed); }

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;

    long numberOfColumnInCollectionView(CustomCollectionView&) override { return 3; }
    long numberOfItemInCollectionView(CustomCollectionView& grid) override;
    std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndex(CustomCollectionView& grid, long index) override;
    bool collectionView_canEditItemAtIndex(CustomCollectionView& grid, long index) override;
    bool collectionView_canMoveItemAtIndex(CustomCollectionView& grid, long index) override;
    void collectionView_moveItemFromIndex_toIndex(CustomCollectionView& grid, long from, long to) override;
    CGSize sizeForItemInCollectionView(CustomCollectionView& grid) override;
    bool respondsToSelector(std::string_view selector) const override;

    const std::shared_ptr<SubscribeGamesPullTableView>& contentTableView() const { return m_contentTableView; }
    const std::shared_ptr<CustomCollectionView>& strategyCollectionView() const { return m_strategyCollectionView; }
    const std::shared_ptr<CustomCollectionView>& gameCollectionView() const { return m_gameCollectionView; }
    const std::shared_ptr<UILabel>& promptLabel() const { return m_promptLabel; }
    const std::vector<std::shared_ptr<StrategyDetailInfo>>& strategyArray() const { return m_strategyArray; }
    const Array& gameArray() const { return m_gameArray; }
    bool isEdittingSubscribed() const { return m_isEdittingSubscribed; }

private:
    CGFloat scale() const;
    std::shared_ptr<CustomCollectionView> makeGrid(bool fixedLastItem);
    void getSubscribedCacheData();
    void loadBubbleCache();
    void reportLocalSubscriptions();
    void fetchSubscribeRelationship();
    void takeSubscribeRelationship(const Value& subscriptions);
    void answered(bool failed);
    void rememberSubscribedCodes();
    void finishIfDone();
    CGFloat gridHeight(long items) const;
    void openZone(const std::shared_ptr<StrategyDetailInfo>& zone);
    void openGame(const Value& game);
    void addTileTapped();
    void deleteZone(const std::shared_ptr<StrategyDetailInfo>& zone);
    void deleteGame(const Value& game);
    void deleted(bool done);

    std::shared_ptr<SubscribeGamesPullTableView> m_contentTableView;
    std::shared_ptr<UILabel> m_promptLabel;
    std::shared_ptr<CustomCollectionView> m_strategyCollectionView;
    std::shared_ptr<CustomCollectionView> m_gameCollectionView;
    std::vector<std::shared_ptr<StrategyDetailInfo>> m_strategyArray;
    Array m_gameArray;
    Value m_bubbleDictionary;
    bool m_isEdittingSubscribed = false;
    // The report of this appearance has not answered yet: the fetch waits.
    bool m_isReporting = false;
    std::shared_ptr<SubscribeRequest> m_subscribeRequest;
    std::shared_ptr<SubscribeRelationshipRequest> m_subscribeRelationshipRequest;
    std::shared_ptr<BubbleRequest> m_bubbleRequest;
    std::shared_ptr<SubscriptionSync> m_subscriptionSync;
    bool m_bubbleFinnish = false;
};

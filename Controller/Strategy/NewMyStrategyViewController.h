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
class SubscriptionSync;
class UILabel;

// "订阅": the subscribed zones as a grid of tiles with update bubbles and an
// add tile; an edit mode deletes and reorders them. Every appearance asks
// what each subscribed game code stands for (zone, PC game or mobile game),
// brings the local subscriptions in line with a well-formed answer and
// fetches the update counts.
class NewMyStrategyViewController : public BaseUIViewController,
                                    public CustomCollectionViewDataSource,
                                    public CustomCollectionViewDelegate,
                                    public PullTableViewDelegate,
                                    public UITableViewDataSource,
                                    public UITableViewDelegate,
                                    public RequestDelegate,
                                    public SubscriptionSyncDelegate {
public:
    static constexpr const char* kAddNotification = "AddButtonAction";
    static constexpr const char* kLoggedInRefreshNotification = "kk";
    static constexpr long kGridTag = 101;

    NewMyStrategyViewController();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void requestBubble();
    void requestStrategyAndPCGame();
    void editSubscribedStrategyWithGame();

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    std::vector<std::shared_ptr<StrategyDetailInfo>> subscriptionSyncLocalZones() override { return m_strategyArray; }
    void subscriptionSyncDidSyncZones(std::vector<std::shared_ptr<StrategyDetailInfo>> zones) override;
    void subscriptionSyncDidSyncGames(Array games) override { m_gameArray = std::move(games); }
    void subscriptionSyncDidAnswer(bool failed) override { answered(failed); }

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;

    long numberOfColumnInCollectionView(CustomCollectionView&) override { return 3; }
    long numberOfItemInCollectionView(CustomCollectionView& grid) override;
    std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndex(CustomCollectionView& grid, long index) override;
    bool collectionView_canMoveItemAtIndex(CustomCollectionView& grid, long index) override;
    void collectionView_moveItemFromIndex_toIndex(CustomCollectionView& grid, long from, long to) override;
    CGSize sizeForItemInCollectionView(CustomCollectionView& grid) override;
    bool respondsToSelector(std::string_view selector) const override;

    const std::shared_ptr<SubscribeGamesPullTableView>& contentTableView() const { return m_contentTableView; }
    const std::shared_ptr<CustomCollectionView>& strategyCollectionView() const { return m_strategyCollectionView; }
    const std::vector<std::shared_ptr<StrategyDetailInfo>>& strategyArray() const { return m_strategyArray; }
    const Array& gameArray() const { return m_gameArray; }
    const Value& bubbleDictionary() const { return m_bubbleDictionary; }
    bool isEdittingSubscribed() const { return m_isEdittingSubscribed; }

private:
    CGFloat scale() const;
    void reloadStoredSubscriptions();
    void openZone(const std::shared_ptr<StrategyDetailInfo>& zone);
    void deleteZone(const std::shared_ptr<StrategyDetailInfo>& zone);
    void addZone();
    void answered(bool failed);
    void finishIfDone();

    std::shared_ptr<SubscribeGamesPullTableView> m_contentTableView;
    std::shared_ptr<UILabel> m_promptLabel;
    std::shared_ptr<CustomCollectionView> m_strategyCollectionView;
    std::vector<std::shared_ptr<StrategyDetailInfo>> m_strategyArray;
    Array m_gameArray;
    Value m_bubbleDictionary;
    bool m_isEdittingSubscribed = false;
    std::shared_ptr<BubbleRequest> m_bubbleRequest;
    std::shared_ptr<SubscriptionSync> m_subscriptionSync;
    bool m_bubbleFinnish = false;
};

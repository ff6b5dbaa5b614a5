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
#include <string>
#include <vector>

class BubbleRequest;
class CustomCollectionView;
class StrategyCollectionViewCell;
class StrategyDetailInfo;
class StrategyHomeViewController;
class SubscribeGamesPullTableView;
class SubscriptionSync;

// The base of the pages that show the subscribed strategy zones as a grid of
// tiles with update bubbles and an add tile, in a pull-to-refresh table, with
// an edit mode that deletes and reorders them. It owns the two steps of a
// refresh that every such page runs: the bubble counts and the sync of the
// local subscriptions with what the content service says the codes stand
// for; a refresh has ended when both have answered.
class SubscribedZonesViewController : public BaseUIViewController,
                                      public CustomCollectionViewDataSource,
                                      public CustomCollectionViewDelegate,
                                      public PullTableViewDelegate,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public RequestDelegate,
                                      public SubscriptionSyncDelegate {
public:
    static constexpr long kGridTag = 101;

    ~SubscribedZonesViewController() override;

    void requestBubble();
    void requestStrategyAndPCGame();
    virtual void editSubscribedStrategyWithGame();

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    std::vector<std::shared_ptr<StrategyDetailInfo>> subscriptionSyncLocalZones() override { return m_strategyArray; }
    void subscriptionSyncDidSyncZones(std::vector<std::shared_ptr<StrategyDetailInfo>> zones) override;
    void subscriptionSyncDidSyncGames(Array games) override { m_gameArray = std::move(games); }
    void subscriptionSyncDidAnswer(bool failed) override { answered(failed); }

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;

    long numberOfColumnInCollectionView(CustomCollectionView&) override { return 3; }
    CGSize sizeForItemInCollectionView(CustomCollectionView& grid) override;
    bool respondsToSelector(std::string_view selector) const override;

    const std::shared_ptr<SubscribeGamesPullTableView>& contentTableView() const { return m_contentTableView; }
    const std::shared_ptr<CustomCollectionView>& strategyCollectionView() const { return m_strategyCollectionView; }
    const std::vector<std::shared_ptr<StrategyDetailInfo>>& strategyArray() const { return m_strategyArray; }
    const Array& gameArray() const { return m_gameArray; }
    const Value& bubbleDictionary() const { return m_bubbleDictionary; }
    bool isEdittingSubscribed() const { return m_isEdittingSubscribed; }

protected:
    // dropsMobileGamesWhenNoneAnswered: see SubscriptionSync.
    SubscribedZonesViewController(std::string className, bool dropsMobileGamesWhenNoneAnswered);

    CGFloat scale() const;
    std::shared_ptr<CustomCollectionView> makeGrid(bool fixedLastItem);
    CGFloat gridHeight(long items) const;
    std::shared_ptr<UITableViewCell> gridRow(UITableView& tableView, const char* identifier, const std::shared_ptr<CustomCollectionView>& grid, CGFloat height);
    std::shared_ptr<UIView> sectionHeader(UITableView& tableView, const std::string& title);
    void addEditButton(UIView& header, UITableView& tableView);
    std::shared_ptr<StrategyCollectionViewCell> dequeueTile(CustomCollectionView& grid, const std::string& identifier);
    void showZoneTile(StrategyCollectionViewCell& tile, long index);
    bool moveZone(long from, long to);
    std::shared_ptr<StrategyHomeViewController> makeZoneHome(const std::shared_ptr<StrategyDetailInfo>& zone) const;
    void deleteZone(const std::shared_ptr<StrategyDetailInfo>& zone);
    // After a tile's deletion was done or refused.
    void deleted(bool done);

    // Both steps of the refresh have answered (or failed).
    bool isRefreshFinished() const;
    // Ends a refresh once both steps have answered.
    void finishIfDone();

    // What the page shows beside the zones counts as a subscription too.
    virtual bool hasSubscriptions() const { return !m_strategyArray.empty(); }
    virtual void reloadGrids();
    virtual void answered(bool failed) = 0;
    virtual void openZone(const std::shared_ptr<StrategyDetailInfo>& zone) = 0;
    virtual void addZone() = 0;
    // Where a deletion is reported to have happened.
    virtual const char* deletePosition() const = 0;

    std::shared_ptr<SubscribeGamesPullTableView> m_contentTableView;
    std::shared_ptr<CustomCollectionView> m_strategyCollectionView;
    std::vector<std::shared_ptr<StrategyDetailInfo>> m_strategyArray;
    Array m_gameArray;
    Value m_bubbleDictionary;
    bool m_isEdittingSubscribed = false;
    bool m_bubbleFinnish = false;

private:
    static std::vector<int32_t> zoneIdsOf(const std::vector<std::shared_ptr<StrategyDetailInfo>>& zones);

    const bool m_dropsMobileGamesWhenNoneAnswered;
    // The zones the counts were last asked for.
    std::vector<int32_t> m_bubbleZoneIds;
    std::shared_ptr<BubbleRequest> m_bubbleRequest;
    std::shared_ptr<SubscriptionSync> m_subscriptionSync;
};

#pragma once

#include "Controller/Strategy/SubscribedZonesViewController.h"

#include <memory>

class ServerSubscriptionFetch;
class UILabel;

// "订阅游戏": the subscribed strategy zones ("我的攻略", with update bubbles
// and an add tile that leads to the strategy tab) and the subscribed games
// ("游戏订阅"), each a grid of tiles in one pull-to-refresh table; an edit
// mode deletes and reorders them. Logged in, each appearance reports the
// local subscriptions and, once the report has answered, fetches the
// server's codes; each refresh brings the local lists in line with what
// the content service says the codes stand for, for a logged-in user once
// the server's codes are in.
class SubscribeGamesViewController : public SubscribedZonesViewController {
public:
    static constexpr const char* kPageName = "个人/游戏/订阅游戏";
    static constexpr const char* kPrompt = "订阅游戏后将在第一时间收到攻略/礼包/下载相关动态信息哦～";

    SubscribeGamesViewController();
    ~SubscribeGamesViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backViewController();
    void editSubscribedStrategyWithGame() override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;

    long numberOfSectionsInTableView(UITableView& tableView) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;

    long numberOfItemInCollectionView(CustomCollectionView& grid) override;
    std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndex(CustomCollectionView& grid, long index) override;
    bool collectionView_canEditItemAtIndex(CustomCollectionView& grid, long index) override;
    bool collectionView_canMoveItemAtIndex(CustomCollectionView& grid, long index) override;
    void collectionView_moveItemFromIndex_toIndex(CustomCollectionView& grid, long from, long to) override;

    const std::shared_ptr<CustomCollectionView>& gameCollectionView() const { return m_gameCollectionView; }
    const std::shared_ptr<UILabel>& promptLabel() const { return m_promptLabel; }

private:
    void getSubscribedCacheData();
    void loadBubbleCache();
    void reportLocalSubscriptions();
    void takeSubscribeRelationship(const Value& subscriptions);
    void requestSteps();
    void answered(bool failed) override;
    void rememberSubscribedCodes();
    bool hasSubscriptions() const override { return !m_strategyArray.empty() || !m_gameArray.empty(); }
    void reloadGrids() override;
    void openZone(const std::shared_ptr<StrategyDetailInfo>& zone) override;
    void openGame(const Value& game);
    void addZone() override;
    const char* deletePosition() const override { return "我的/游戏/订阅游戏"; }
    void deleteGame(const Value& game);

    std::shared_ptr<UILabel> m_promptLabel;
    std::shared_ptr<CustomCollectionView> m_gameCollectionView;
    std::shared_ptr<ServerSubscriptionFetch> m_serverSubscriptions;
};

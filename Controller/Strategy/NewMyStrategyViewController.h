#pragma once

#include "Controller/Strategy/SubscribedZonesViewController.h"

class UILabel;

// "订阅": the subscribed zones as a grid of tiles with update bubbles and an
// add tile; an edit mode deletes and reorders them. Every appearance asks
// what each subscribed game code stands for (zone, PC game or mobile game),
// brings the local subscriptions in line with a well-formed answer and
// fetches the update counts.
class NewMyStrategyViewController : public SubscribedZonesViewController {
public:
    static constexpr const char* kAddNotification = "AddButtonAction";
    static constexpr const char* kLoggedInRefreshNotification = "kk";

    NewMyStrategyViewController();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;

    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;

    long numberOfItemInCollectionView(CustomCollectionView& grid) override;
    std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndex(CustomCollectionView& grid, long index) override;
    bool collectionView_canMoveItemAtIndex(CustomCollectionView& grid, long index) override;
    void collectionView_moveItemFromIndex_toIndex(CustomCollectionView& grid, long from, long to) override;

private:
    void reloadStoredSubscriptions();
    void answered(bool failed) override;
    void openZone(const std::shared_ptr<StrategyDetailInfo>& zone) override;
    void addZone() override;
    const char* deletePosition() const override { return "头条/攻略/我的订阅"; }

    std::shared_ptr<UILabel> m_promptLabel;
};

/*
 * Declares a controller that is its own table's data source and delegate. The item list is shared
 * with whoever supplied it, and the table exists only once loadView has run.
 */
#pragma once

#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>

class QGGameDetailList;
class UITableView;

// "开服信息": every server opening of one game, as handed over by its
// detail page; it asks nothing of the server.
class QGGameServerListViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    QGGameServerListViewController();

    // Only stores the pointer and does not reload the table. A list set after the table has loaded
    // its rows shows up once reloadData is called, for instance through tableView().
    void setDataItems(std::shared_ptr<QGGameDetailList> items) { m_dataItems = std::move(items); }
    const std::shared_ptr<QGGameDetailList>& dataItems() const { return m_dataItems; }
    const std::shared_ptr<UITableView>& tableView() const { return m_tableView; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    std::shared_ptr<QGGameDetailList> m_dataItems;
    std::shared_ptr<UITableView> m_tableView;
};

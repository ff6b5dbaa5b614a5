/*
 * Shows saved news in rows with a fixed height of 70 points and follows both selection and
 * deselection, so an edit-mode mark can be made and taken back through the table's own row
 * callbacks. The table itself, its empty state and the link to the screen come from the base page.
 */
#pragma once

#include "Controller/Personal/Collect/CollectPageView.h"

class NewsDetail;

// The favourite news articles, newest first; in edit mode rows are
// selected to be deleted.
class CollectNewsView : public CollectPageView {
public:
    void autoRefreshList() override;
    bool storeIsEmpty() const override;
    void clearStore() override;
    void clearMarks() override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 70; }
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    const std::vector<std::shared_ptr<NewsDetail>>& dataArray() const { return m_dataArray; }

protected:
    void configureTable(PullTableView& table) override;

private:
    // Takes the table as an argument because the class has no member for marked articles.
    void reportSelection(UITableView& tableView);

    std::vector<std::shared_ptr<NewsDetail>> m_dataArray;
};

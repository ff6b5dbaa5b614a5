#pragma once

#include "UIHelper/PullListView.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "platform/ui/UITableView.h"

#include <memory>

// The list view of nearly every list screen: a plain table with a pull-down
// header that asks the owner to refresh, a pull-up footer that asks for the
// next page, a state page over an empty table (loading frames, an empty
// page, or a failed page that retries on a tap) and an optional section
// index strip; it remembers when it was last refreshed under the owner's
// tableRefreshID (see PullListView for what the three pull lists share).
//
// The owner sets delegate, dataSource and pullDelegate, starts its first load with startRefreshing, and on each
// answer calls stopRefreshing, stopLoadingMore and reloadData (after
// setRequestFailed on a failure).
class PullTableView : public PullListView<UITableView> {
public:
    explicit PullTableView(const CGRect& frame = CGRectZero, UITableViewStyle style = UITableViewStyle::Plain);

    std::shared_ptr<PullTableViewDelegate> pullDelegate() const { return m_pullDelegate.lock(); }
    void setPullDelegate(std::weak_ptr<PullTableViewDelegate> delegate) { m_pullDelegate = std::move(delegate); }
    bool holdTableState() const { return m_holdTableState; }
    // Set: reloadData keeps the rows as they are, and a tap on the state
    // page does not mark the table refreshing.
    void setHoldTableState(bool hold) { m_holdTableState = hold; }
    bool ignoreHeaderView() const { return m_ignoreHeaderView; }
    void setIgnoreHeaderView(bool ignore) { m_ignoreHeaderView = ignore; }
    bool ignoreFooterView() const { return m_ignoreFooterView; }
    void setIgnoreFooterView(bool ignore) { m_ignoreFooterView = ignore; }

    using PullListView::intervalFromlastRefreshDateToNow;
    using PullListView::lastRefreshDate;
    using PullListView::startRefreshingWithInterval;

    // Removes the state page, reloads the rows (unless held), updates the
    // index strip and shows the state page the table now needs.
    void reloadData() override;
    bool isTableEmpty() override;
    // What the tables share: the content height less the table header and
    // footer views when they do not count, and the scroll of the index strip.
    static CGFloat contentHeightIgnoring(const UITableView& table, bool ignoreHeaderView, bool ignoreFooterView);
    static void scrollTableToSectionTop(UITableView& table, long section);
    std::vector<std::shared_ptr<UIImage>> getTipIcons() override;
    std::string getTipMessage() override;

protected:
    bool answersRefresh() override;
    void tellRefresh() override;
    bool answersLoadMore() override;
    void tellLoadMore() override;
    std::optional<std::vector<std::string>> sectionIndexTitles() override;
    std::optional<bool> tapPageToRefreshAnswer() override;
    void scrollToSectionTop(long section) override;
    bool tapSetsRefreshingMark() const override { return !m_holdTableState; }

private:
    bool answers(std::string_view selector) const;

    bool m_ignoreHeaderView { false };
    bool m_ignoreFooterView { false };
    std::weak_ptr<PullTableViewDelegate> m_pullDelegate;
};

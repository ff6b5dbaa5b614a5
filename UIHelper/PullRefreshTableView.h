#pragma once

#include "UIHelper/PullListView.h"
#include "UIHelper/PullRefreshTableViewDelegate.h"
#include "platform/ui/UITableView.h"

#include <memory>

// The earlier form of PullTableView, kept beside it: the same header,
// footer, state page, index strip, magic tags and refresh date, but
// reloadData leaves the state page alone (the owner calls refreshTable), a
// tap on the state page always marks the table refreshing, and the
// delegate's tipIcon answers the page's pictures. Its header and footer do
// not exclude each other.
class PullRefreshTableView : public PullListView<UITableView> {
public:
    explicit PullRefreshTableView(const CGRect& frame = CGRectZero, UITableViewStyle style = UITableViewStyle::Plain);

    std::shared_ptr<PullRefreshTableViewDelegate> pullDelegate() const { return m_pullDelegate.lock(); }
    void setPullDelegate(std::weak_ptr<PullRefreshTableViewDelegate> delegate) { m_pullDelegate = std::move(delegate); }
    bool ignoreHeaderView() const { return m_ignoreHeaderView; }
    void setIgnoreHeaderView(bool ignore) { m_ignoreHeaderView = ignore; }
    bool ignoreFooterView() const { return m_ignoreFooterView; }
    void setIgnoreFooterView(bool ignore) { m_ignoreFooterView = ignore; }

    // Reloads the rows and the index strip only.
    void reloadData() override;
    bool isTableEmpty() override;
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
    bool tapSetsRefreshingMark() const override { return true; }

private:
    bool answers(std::string_view selector) const;

    bool m_ignoreHeaderView { false };
    bool m_ignoreFooterView { false };
    std::weak_ptr<PullRefreshTableViewDelegate> m_pullDelegate;
};

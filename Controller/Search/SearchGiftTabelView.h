#pragma once

#include "UIHelper/PullTableView.h"

#include <memory>

class SearchGiftTabelViewDelegate;

// A pull-to-refresh table for gift search lists. Its state page (grey like
// the gift panes) always lies in the table's superview directly above the
// table, whatever tags the table or its superview carry, and is laid there
// afresh, with the table's current frame, each time it is shown.
class SearchGiftTabelView : public PullTableView {
public:
    explicit SearchGiftTabelView(const CGRect& frame = CGRectZero, UITableViewStyle style = UITableViewStyle::Plain);

    const std::shared_ptr<StatusView>& giftStatusView() const { return stateView(); }
    std::shared_ptr<SearchGiftTabelViewDelegate> searchDelegate() const { return m_searchDelegate.lock(); }
    void setSearchDelegate(std::weak_ptr<SearchGiftTabelViewDelegate> delegate) { m_searchDelegate = std::move(delegate); }

    void setStateViewHidden(bool hidden) override;

protected:
    std::shared_ptr<StatusView> newStateView() override;

private:
    std::weak_ptr<SearchGiftTabelViewDelegate> m_searchDelegate;
};

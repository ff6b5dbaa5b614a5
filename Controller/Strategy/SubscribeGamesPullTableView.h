#pragma once

#include "UIHelper/PullTableView.h"

// The pull-to-refresh table that hosts the subscription grids (a grid in a
// row, tagged 101): it hands each grid the part of it that shows, or the
// whole table while it is first laid out at the top.
class SubscribeGamesPullTableView : public PullTableView {
public:
    static constexpr long kGridTag = 101;

    explicit SubscribeGamesPullTableView(const CGRect& frame = CGRectZero);

    bool isReload() const { return m_isReload; }
    void setIsReload(bool reload) { m_isReload = reload; }

    void layoutSubviews() override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    // Hands every visible row's grid the part of it inside the table.
    void calculateShowRect();

private:
    bool m_isReload = true;
};

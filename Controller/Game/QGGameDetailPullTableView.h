#pragma once

#include "UIHelper/PullTableView.h"

// The detail page's table: it never counts as empty, so the pull table's
// own state pages never cover the page, which shows states of its own.
class QGGameDetailPullTableView : public PullTableView {
public:
    using PullTableView::PullTableView;

    bool isTableEmpty() override { return false; }
};

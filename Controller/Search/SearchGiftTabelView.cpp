/*
 * Leaves hiding the state page to PullTableView and does the showing itself.
 */
#include "Controller/Search/SearchGiftTabelView.h"

#include "UIHelper/StatusView.h"

SearchGiftTabelView::SearchGiftTabelView(const CGRect& frame, UITableViewStyle style)
    : PullTableView(frame, style)
{
}

std::shared_ptr<StatusView> SearchGiftTabelView::newStateView()
{
    auto page = PullTableView::newStateView();
    page->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
    return page;
}

void SearchGiftTabelView::setStateViewHidden(bool hidden)
{
    if (hidden) {
        PullTableView::setStateViewHidden(true);
        return;
    }
    StatusView& page = ensureStateView();
    // A page already on display is stopped and taken out first, so that it is inserted anew at the
    // right depth.
    if (page.superview()) {
        page.stopLoading();
        page.removeFromSuperview();
    }
    page.setFrame(frame());
    // Without a superview the page is only given its frame and is not shown.
    if (UIView* container = superview())
        container->insertSubview_aboveSubview(stateView(), this);
}

/*
 * Keeps two column lists and rebuilds the tab buttons from the subscribed one, leaving the buttons
 * themselves to the subclass's addTab. Tabs are found by tag, so wireTab must be given the index
 * that addTab received. Touches run through itemTap to selectItemAtIndex, the same path a
 * selection made in code takes. Setting new columns neither selects a tab nor resets
 * m_selectIndex.
 */
#include "Controller/Game/GameTabStrip.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"

GameTabStrip::GameTabStrip(const CGRect& frame)
    : UIView(frame)
{
    m_listView = std::make_shared<UIView>(bounds());
    m_listView->setUserInteractionEnabled(false);
    m_scrollView = std::make_shared<UIScrollView>(bounds());
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(m_listView);
    addSubview(m_scrollView);
}

void GameTabStrip::setColumns(const Array& columns)
{
    setSubscibedColumns_andAvailableColumns(columns, columns);
}

void GameTabStrip::setSubscibedColumns_andAvailableColumns(const Array& subscribed, const Array& available)
{
    m_subscribedColumns = subscribed;
    m_availableColumns = available;
    createSubItems();
}

void GameTabStrip::subscribedItemChanged_withAvailableColumns(const Array& subscribed, const Array& available)
{
    setSubscibedColumns_andAvailableColumns(subscribed, available);
    if (auto listener = delegate())
        listener->subscribedItemChanged(m_subscribedColumns);
}

void GameTabStrip::createSubItems()
{
    // Walks a copy, because removing a tab changes the scroll view's own list. Subviews that are
    // not buttons stay.
    for (const auto& tab : std::vector<std::shared_ptr<UIView>>(m_scrollView->subviews())) {
        if (std::dynamic_pointer_cast<UIButton>(tab))
            tab->removeFromSuperview();
    }
    CGFloat x = 0;
    // Each tab starts where the last one ended: widths 60 and 80 put tabs at 0 and 60 and make the
    // content 140 wide.
    for (size_t index = 0; index < m_subscribedColumns.size(); ++index)
        x += addTab(m_subscribedColumns[index], static_cast<long>(index), x);
    m_scrollView->setContentSize(CGSizeMake(x, contentHeight()));
}

void GameTabStrip::wireTab(UIButton& button, long index)
{
    // The base keeps tab 0 away from tag 0, the default of every view, which viewWithTag would
    // find on the scroll view itself.
    button.setTag(index + kTagBase);
    std::weak_ptr<UIView> weakSelf = sharedView();
    button.addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
        if (auto self = std::static_pointer_cast<GameTabStrip>(weakSelf.lock()))
            self->itemTap(static_cast<UIButton&>(sender));
    }, UIControlEventTouchUpInside);
}

UIButton* GameTabStrip::tabAtIndex(long index) const
{
    return dynamic_cast<UIButton*>(m_scrollView->viewWithTag(index + kTagBase));
}

void GameTabStrip::selectItemAtIndex(long index)
{
    UIButton* old = m_selectIndex >= 0 ? tabAtIndex(m_selectIndex) : nullptr;
    if (old) {
        old->setEnabled(true);
        // Selecting the current tab again passes false here; the button is enabled and then
        // disabled again below.
        tabDeselected(*old, index != m_selectIndex);
    }
    // Stored even if no tab has this index, and the delegate is still told; only the button steps
    // are skipped.
    m_selectIndex = index;
    UIButton* selected = tabAtIndex(index);
    if (selected) {
        selected->setEnabled(false);
        m_scrollView->scrollRectToVisible_animated(frameForItemAtIndex(index), true);
    }
    if (auto listener = delegate())
        listener->didSelectedItemAtIndex_inSubscribedColumns(index, m_subscribedColumns);
    if (selected)
        tabSelected(*selected);
}

void GameTabStrip::itemTap(UIButton& button)
{
    selectItemAtIndex(button.tag() - kTagBase);
}

CGRect GameTabStrip::frameForItemAtIndex(long index) const
{
    UIButton* tab = tabAtIndex(index);
    if (!tab)
        return CGRectZero;
    CGRect frame = tab->frame();
    // A tab at 100 with width 60 gives 50 to 210, so scrolling to it also brings part of its
    // neighbours into view.
    return CGRectMake(frame.origin.x - 50, frame.origin.y, frame.size.width + 100, frame.size.height);
}

bool GameTabStrip::isItemDisable(const Value& column)
{
    auto listener = delegate();
    // Without a delegate no column counts as disabled.
    return listener && listener->isItemDisable(column);
}

void GameTabStrip::editFinished()
{
    if (auto listener = delegate())
        listener->didSelectFinished();
}

void GameTabStrip::setConfirmButtonHidden(bool)
{
    CGRect frame = m_listView->frame();
    m_listView->setFrame(CGRectMake(frame.origin.x, frame.origin.y, 320, frame.size.height));
}

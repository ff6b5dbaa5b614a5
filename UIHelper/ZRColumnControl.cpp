/*
 * Rebuilds a row of tagged name labels from the data source and tracks which one is selected. Taps
 * and code both go through selectItemAtIndex(), which recolours the labels, scrolls the strip and
 * then tells the delegate. Labels are found by tag rather than kept in a list, so the tags must
 * stay in step with the indexes. Setting the data source or state does not rebuild anything;
 * reloadColumnData() does.
 */
#include "UIHelper/ZRColumnControl.h"

#include "UIHelper/ColumnBarItems.h"
#include "UIHelper/ZRColumnLabel.h"
#include "platform/ui/UIScreen.h"

ZRColumnControl::ZRColumnControl()
    : UIView(CGRectMake(0, 0, ColumnBarItems::kBarWidth, ColumnBarItems::kBarHeight))
    , m_listView(std::make_shared<UIView>(bounds()))
    , m_scrollView(std::make_shared<UIScrollView>(bounds()))
    , m_line(std::make_shared<UIImageView>())
{
    setBackgroundColor(UIColor::whiteColor());
    m_listView->setBackgroundColor(UIColor::clearColor());
    m_listView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_scrollView->setBackgroundColor(UIColor::clearColor());
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // The strip never scrolls down; without indicators it holds only names.
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_listView->addSubview(m_scrollView);
    addSubview(m_listView);
    m_line->setBackgroundColor(UIColor(0.88, 0.88, 0.88, 1));
    // Laid out at 320 points, it follows the bar to the screen's width.
    m_line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(m_line);
    awakeFromNib();
}

void ZRColumnControl::awakeFromNib()
{
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_selectIndex = -1;
    m_itemCount = 0;
    m_line->setFrame(ColumnBarItems::hairlineFrame());
}

std::shared_ptr<ZRColumnControl> ZRColumnControl::loadFromXib()
{
    return loadFromXibWithStats(AllColumnsScroll);
}

std::shared_ptr<ZRColumnControl> ZRColumnControl::loadFromXibWithStats(int32_t state)
{
    auto control = std::make_shared<ZRColumnControl>();
    control->setState(state);
    return control;
}

void ZRColumnControl::reloadColumnData()
{
    createSubItems();
}

UIView* ZRColumnControl::itemAtIndex(long index)
{
    if (index < 0)
        return nullptr;
    // The search starts at the bar, not the strip, because a pinned first name is a child of the
    // bar. viewWithTag also tests the bar's own tag, hence the check against `this`.
    UIView* found = viewWithTag(ColumnBarItems::kItemTagBase + index);
    return found == this ? nullptr : found;
}

void ZRColumnControl::createSubItems()
{
    // Clears the strip alone; a pinned name belongs to the bar and survives.
    while (!m_scrollView->subviews().empty())
        m_scrollView->subviews().back()->removeFromSuperview();
    // The old selection is dropped without telling the delegate, so a caller that wants one must
    // select again after a reload.
    m_selectIndex = -1;
    auto dataSource = m_dataSource.lock();
    // Without a data source the count is 0, which also keeps the loop from using the null pointer.
    m_itemCount = dataSource ? dataSource->numberOfItemsForColumnControl(*this) : 0;

    CGFloat barHeight = bounds().size.height;
    CGFloat x = 0;
    for (long i = 0; i < m_itemCount; ++i) {
        ZRColumnControlItem item = dataSource->columnControl_itemDataAtIndex(*this, i);
        CGFloat width = ColumnBarItems::nameWidth(item.name, barHeight) + 24;
        auto label = std::make_shared<ZRColumnLabel>();
        ColumnBarItems::setUpNameLabel(*label, item.name, i, CGRectMake(x, 0, width, barHeight), [this](UIView& view) { itemTap(view); });
        label->setSaveTextColor(item.color);
        x += width;

        if (m_state != FirstColumnPinned) {
            m_scrollView->addSubview(label);
            continue;
        }
        if (i == 0) {
            // A rebuild keeps the name pinned the first time.
            if (itemAtIndex(0))
                continue;
            label->setFrame(CGRectMake(0, 0, width, barHeight));
            addSubview(label);
            // The strip gives up the pinned name's width: with 60 points pinned on a 320-point bar
            // it starts at 60 and is 260 wide.
            CGRect strip = m_scrollView->frame();
            m_scrollView->setFrame(CGRectMake(width, strip.origin.y, bounds().size.width - width, strip.size.height));
            continue;
        }
        // Positions count from the strip's own left edge, so x, which includes the pinned name,
        // cannot serve. Item 1 finds no predecessor in the strip and starts at 0; if it is 50
        // wide, item 2 starts at 50.
        UIView* previous = m_scrollView->viewWithTag(ColumnBarItems::kItemTagBase + i - 1);
        CGFloat left = (previous && previous != m_scrollView.get()) ? CGRectGetMaxX(previous->frame()) : 0;
        label->setFrame(CGRectMake(left, 0, width, barHeight));
        m_scrollView->addSubview(label);
    }
    m_scrollView->setContentSize(CGSizeMake(x, barHeight));
    // Here x rightly includes a pinned name, as the whole row is compared with the screen: on 320
    // points, a bar at the left edge scrolls with 340 points of names but not with 300.
    m_scrollView->setScrollEnabled(x + frame().origin.x > UIScreen::mainScreen().bounds().size.width);
}

void ZRColumnControl::selectItemAtIndex(long index)
{
    // The old name is reset before the new one is coloured, so selecting the same index again
    // leaves it highlighted. An index of -1 finds no label and is skipped.
    if (auto* previous = dynamic_cast<ZRColumnLabel*>(itemAtIndex(m_selectIndex)))
        previous->setTextColor(ColumnBarItems::normalNameColor());
    m_selectIndex = index;
    if (auto* label = dynamic_cast<ZRColumnLabel*>(itemAtIndex(index)))
        label->setTextColor(label->saveTextColor().value_or(ColumnBarItems::selectedNameColor()));
    // The widened frame brings part of the neighbouring names into view too.
    if (m_scrollView->isScrollEnabled())
        m_scrollView->scrollRectToVisible_animated(frameForItemAtIndex(index), true);
    // Told last, when selectIndex() is already new, and also when the index has not changed or has
    // no label.
    if (auto delegate = m_delegate.lock())
        delegate->columnControl_didSelectedItemAtIndex(*this, index);
}

void ZRColumnControl::itemTap(UIView& sender)
{
    selectItemAtIndex(sender.tag() - ColumnBarItems::kItemTagBase);
}

CGRect ZRColumnControl::frameForItemAtIndex(long index)
{
    UIView* label = itemAtIndex(index);
    return ColumnBarItems::widenedFrame(label ? label->frame() : CGRectZero);
}

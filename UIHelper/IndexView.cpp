/*
 * Lays out a column of index titles and turns touches on it into section selections. A new title
 * list only queues labels; the next layout pass computes the row height and gap, then moves the
 * queued labels into a container, tagged by position. Touches are converted to container
 * coordinates and divided by the row height plus gap to find the title. The selected index is
 * shared state: it keeps a finger resting on one row from reporting it repeatedly, and it tells
 * which label to restore.
 */
#include "UIHelper/IndexView.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"

namespace {

constexpr CGFloat kTipSize = 75;

UIColor labelBackground()
{
    return *colorWithHexString("#FFFFFF");
}

std::shared_ptr<UILabel> makeIndexLabel()
{
    auto label = std::make_shared<UILabel>();
    label->setBackgroundColor(labelBackground());
    label->setTextColor(*colorWithHexString("#B9B8B6"));
    label->setFont(UIFont::systemFontOfSize(10));
    label->setTextAlignment(NSTextAlignment::Center);
    label->setUserInteractionEnabled(false);
    return label;
}

}

IndexView::IndexView(const CGRect& frame)
    : UIView(frame)
{
    // The tip is a subview placed outside the strip's bounds, so clipping would hide it.
    setClipsToBounds(false);
    setBackgroundColor(UIColor::clearColor());
}

// Goes by the tag that showItemViews gives each label, so the result is null before the first
// layout and for an index without a label, such as -1.
UILabel* IndexView::labelAtIndex(long index) const
{
    if (!m_itemContainerView)
        return nullptr;
    for (const auto& subview : m_itemContainerView->subviews()) {
        if (subview->tag() == kLabelTagBase + index)
            return dynamic_cast<UILabel*>(subview.get());
    }
    return nullptr;
}

void IndexView::setIndexWithArray(const std::vector<std::string>& titles)
{
    if (titles == m_indexItemArray)
        return;
    m_indexItemArray = titles;
    loadItemViews();
    setNeedsLayout();
}

void IndexView::loadItemViews()
{
    // Starts after the labels still queued from an earlier call, so two title changes before one
    // layout do not queue a position twice.
    for (size_t i = m_itemViewArray.size(); i < m_indexItemArray.size(); ++i) {
        std::shared_ptr<UILabel> label;
        // A label already shown for this position is reused. The search can return the strip
        // itself if its own tag matches, hence the second test.
        if (UIView* existing = viewWithTag(kLabelTagBase + static_cast<long>(i)); existing && existing != this)
            label = std::dynamic_pointer_cast<UILabel>(existing->sharedView());
        if (!label)
            label = makeIndexLabel();
        label->removeFromSuperview();
        m_itemViewArray.push_back(std::move(label));
    }
}

void IndexView::layoutSubviews()
{
    UIView::layoutSubviews();
    showItemViews();
}

CGRect IndexView::frameForItemAtPosition(long position) const
{
    CGFloat y = static_cast<CGFloat>(position) * (static_cast<CGFloat>(m_itemHeight) + m_margin);
    return CGRectMake(0, y, bounds().size.width, static_cast<CGFloat>(m_itemHeight));
}

void IndexView::showItemViews()
{
    auto count = static_cast<long>(m_indexItemArray.size());
    auto height = static_cast<long>(bounds().size.height);
    // Whole points per row, with at least one point kept back for each gap. For 26 titles in 300
    // points this is (300 - 25) / 26 = 10, and the gap becomes (300 - 260) / 25 = 1.6, so the last
    // row starts at 290 and ends exactly at 300.
    m_itemHeight = count > 0 ? (height - (count - 1)) / count : 0;
    m_margin = 0;
    if (count >= 2)
        m_margin = static_cast<float>((bounds().size.height - static_cast<CGFloat>(count * m_itemHeight)) / static_cast<CGFloat>(count - 1));

    if (!m_itemContainerView) {
        m_itemContainerView = std::make_shared<UIView>(bounds());
        m_itemContainerView->setBackgroundColor(UIColor::clearColor());
        addSubview(m_itemContainerView);
    }

    // Queued labels are filled and placed once, then the queue is emptied; later layouts take the
    // path below, which only moves labels by their tags.
    if (!m_itemViewArray.empty()) {
        for (size_t position = 0; position < m_itemViewArray.size() && static_cast<long>(position) < count; ++position) {
            const auto& label = m_itemViewArray[position];
            label->setFrame(frameForItemAtPosition(static_cast<long>(position)));
            label->setText(m_indexItemArray[position]);
            label->setTag(kLabelTagBase + static_cast<long>(position));
            m_itemContainerView->addSubview(label);
        }
        m_itemViewArray.clear();
        return;
    }
    for (const auto& subview : m_itemContainerView->subviews())
        subview->setFrame(frameForItemAtPosition(subview->tag() - kLabelTagBase));
}

void IndexView::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    if (m_indexItemArray.empty())
        return;
    trackTouches(touches);
    UIView::touchesBegan_withEvent(touches, event);
}

void IndexView::touchesMoved_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    if (m_indexItemArray.empty())
        return;
    trackTouches(touches);
    UIView::touchesMoved_withEvent(touches, event);
}

void IndexView::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    if (m_indexItemArray.empty())
        return;
    endTouch();
    UIView::touchesEnded_withEvent(touches, event);
}

void IndexView::touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent* event)
{
    if (m_indexItemArray.empty())
        return;
    endTouch();
    UIView::touchesCancelled_withEvent(touches, event);
}

void IndexView::trackTouches(const UITouchSet& touches)
{
    if (touches.empty())
        return;
    // Titles may have been set since the last layout; the container and row height must be current
    // before the point is converted and divided.
    layoutIfNeeded();
    handleTouchedAtPoint(touches.front()->locationInView(m_itemContainerView.get()));
}

void IndexView::showTip()
{
    if (!m_selectedItemTipView) {
        m_selectedItemTipView = std::make_shared<UILabel>();
        m_selectedItemTipView->setTextAlignment(NSTextAlignment::Center);
        m_selectedItemTipView->setFont(UIFont::systemFontOfSize(50));
        m_selectedItemTipView->setTextColor(UIColor::blackColor());
        m_selectedItemTipView->setBackgroundColor(*colorWithHexString("#FFE545"));
        m_selectedItemTipView->setAutoresizingMask(UIViewAutoresizingNone);
    }
    // For a strip 20 points wide at the right edge of a 320-point screen, x is 20 - 160 - 37 =
    // -177, which is 123 on the screen and so about centred for a 75-point tip.
    CGFloat x = bounds().size.width - UIScreen::mainScreen().bounds().size.width / 2 - 37;
    CGFloat y = (bounds().size.height - kTipSize) / 2 - 20;
    m_selectedItemTipView->setFrame(CGRectMake(x, y, kTipSize, kTipSize));
    if (m_selectedItemTipView->superview() != this)
        addSubview(m_selectedItemTipView);
    m_selectedItemTipView->setHidden(false);
}

void IndexView::handleTouchedAtPoint(CGPoint point)
{
    showTip();
    CGFloat row = static_cast<CGFloat>(m_itemHeight) + m_margin;
    // A strip too short for its titles has no rows to point at.
    if (row <= 0)
        return;
    // With rows of 11.6 points, a touch at 30 gives 2.58 and so index 2. The cast cuts towards
    // zero, so a point less than one row above the strip still counts as row 0.
    auto index = static_cast<long>(point.y / row);
    if (index == m_selectedItemIndex)
        return;
    deselectLabel();
    if (index < 0 || index >= static_cast<long>(m_indexItemArray.size()))
        return;
    m_selectedItemIndex = index;
    m_selectedItemTipView->setText(m_indexItemArray[static_cast<size_t>(index)]);
    if (UILabel* label = labelAtIndex(index)) {
        label->setBackgroundColor(labelBackground());
        label->setAlpha(0.6);
    }
    if (m_selectSectionAtIndex)
        m_selectSectionAtIndex(index);
}

// The label that stops being selected gets its full strength back.
void IndexView::deselectLabel()
{
    if (UILabel* label = labelAtIndex(m_selectedItemIndex)) {
        label->setBackgroundColor(labelBackground());
        label->setAlpha(1);
    }
}

void IndexView::endTouch()
{
    if (m_selectedItemTipView)
        m_selectedItemTipView->setHidden(true);
    // Must come before the index is reset, because deselectLabel reads it to find the label.
    deselectLabel();
    m_selectedItemIndex = -1;
}

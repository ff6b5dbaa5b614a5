/*
 * Places the titles as equal-width buttons and shows one of them as selected. The buttons are not
 * kept in a member: segmentAtIndex finds them again by tag, both for restyling and for reuse when
 * titles are set again. A tap and a call from code take the same path through
 * setSelectedSegmentIndex, which restores the old button, marks the new one and then tells the
 * delegate. Look and colours are read while the titles are placed, so a later change of them does
 * not restyle the buttons already there.
 */
#include "UIHelper/CustomSegmentedControl.h"

#include "UIHelper/ColumnBarItems.h"
#include "foundation/Category/UIColor+Extension.h"

namespace {

const UIFont& normalTitleFont()
{
    static const UIFont font = UIFont::boldSystemFontOfSize(12);
    return font;
}

const UIFont& selectedBorderlessTitleFont()
{
    static const UIFont font = UIFont::boldSystemFontOfSize(17);
    return font;
}

}

CustomSegmentedControl::CustomSegmentedControl(const CGRect& frame)
    : UIView(frame)
    , m_segmentTint(*colorWithHexString("#ffe442"))
{
    UIView::setTintColor(m_segmentTint);
}

void CustomSegmentedControl::setTintColor(const UIColor& color)
{
    m_segmentTint = color;
    UIView::setTintColor(color);
}

std::shared_ptr<UIButton> CustomSegmentedControl::segmentAtIndex(long index)
{
    // The tag search includes the control itself, so a control that happens to carry the wanted
    // tag is ruled out here.
    UIView* view = viewWithTag(kSegmentTagBase + index);
    if (!view || view == this)
        return nullptr;
    return std::dynamic_pointer_cast<UIButton>(view->sharedView());
}

void CustomSegmentedControl::setSegmentedItemTitles(const Array& titles)
{
    setSegmentedItemTitles_withRoundCorner_borderWidth(titles, true, 1);
}

std::shared_ptr<UIButton> CustomSegmentedControl::makeOrReuseSegment(long index)
{
    // Setting titles again updates the button in place instead of stacking a second one over it.
    if (auto existing = segmentAtIndex(index))
        return existing;
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTag(kSegmentTagBase + index);
    return button;
}

void CustomSegmentedControl::setSegmentedItemTitles_withRoundCorner_borderWidth(const Array& titles, bool roundCorner, CGFloat borderWidth)
{
    CGFloat width = bounds().size.width;
    CGFloat height = bounds().size.height;
    if (!m_noBorder) {
        // The qualified call reaches the view's real border; this class's own setBorderColor hides
        // it and merely stores the colour for use here.
        UIView::setBorderColor(m_borderColor.value_or(m_segmentTint));
        setBorderWidth(borderWidth);
        if (roundCorner) {
            setCornerRadius(5);
            setClipsToBounds(true);
        }
    }

    // The check for no titles avoids a division by zero. With a width of 300 and 3 titles each
    // segment is 100 wide, and segment 2 starts at 200.
    CGFloat segmentWidth = titles.empty() ? 0 : width / static_cast<CGFloat>(titles.size());
    for (size_t i = 0; i < titles.size(); ++i) {
        if (!titles[i].isString())
            continue;
        auto button = makeOrReuseSegment(static_cast<long>(i));
        button->titleLabel()->setFont(normalTitleFont());
        button->setFrame(CGRectMake(segmentWidth * static_cast<CGFloat>(i), 0, segmentWidth, height));
        button->setTitle_forState(titles[i].asString(), UIControlStateNormal);
        button->setTitleColor_forState(m_titleNormalColor, UIControlStateNormal);
        // Disabled stands for selected, so the title colour follows setEnabled without further
        // code.
        button->setTitleColor_forState(m_titleSelectedColor, UIControlStateDisabled);
        addSubview(button);
        // A reused segment keeps its one action.
        button->removeTarget_action_forControlEvents(this, UIControlEventTouchUpInside);
        button->addTarget_action_forControlEvents(this, [this](UIControl& sender) { itemTap(static_cast<UIButton&>(sender)); },
            UIControlEventTouchUpInside);
        if (!m_noBorder) {
            button->setBorderColor(m_segmentTint);
            button->setBorderWidth(0.5);
            button->setClipsToBounds(true);
        }
        // Each segment comes out unselected, even the one at m_selectedSegmentIndex;
        // setSelectedSegmentIndex has to mark it again.
        button->setEnabled(true);
        button->setBackgroundColor(UIColor::clearColor());
    }

    if (m_noBorder) {
        CGFloat thickness = ColumnBarItems::hairlineThickness();
        auto line = std::make_shared<UIView>(CGRectMake(0, height - thickness, width, thickness));
        line->setBackgroundColor(UIColor(205 / 255.0, 205 / 255.0, 205 / 255.0, 1));
        line->setAlpha(0.5);
        addSubview(line);
    }
}

void CustomSegmentedControl::setSelectedSegmentIndex(long index)
{
    long old = m_selectedSegmentIndex;
    // Setting the same index again skips the restore but still runs the marking below, which
    // brings the selected look back after the titles were placed anew.
    if (index != old) {
        if (auto previous = segmentAtIndex(old)) {
            previous->setEnabled(true);
            if (m_noBorder)
                previous->titleLabel()->setFont(normalTitleFont());
            else
                previous->setBackgroundColor(UIColor::clearColor());
        }
    }
    // Stored before the delegate is called, so a delegate that reads selectedSegmentIndex gets the
    // new value.
    m_selectedSegmentIndex = index;
    if (auto selected = segmentAtIndex(index)) {
        selected->setEnabled(false);
        if (m_noBorder)
            selected->titleLabel()->setFont(selectedBorderlessTitleFont());
        else
            selected->setBackgroundColor(m_segmentTint);
    }
    if (auto delegate = m_delegate.lock())
        delegate->segmentedControl_didSelectedItemAtIndex(*this, index);
}

void CustomSegmentedControl::itemTap(UIButton& button)
{
    setSelectedSegmentIndex(button.tag() - kSegmentTagBase);
}

/*
 * Shows a row of picture buttons, one per subscribed column, and keeps one of them selected.
 * Setting the columns rebuilds the buttons, and a tap or an outside call goes through
 * selectItemAtIndex, which moves the selection and tells the delegate. The selected button is the
 * disabled one, so that state both gives it its picture and stops a second tap. Columns are set
 * before a selection is made.
 */
#include "Controller/Gift/GiftColumnControl.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

std::shared_ptr<GiftColumnControl> GiftColumnControl::loadFromXib(const CGRect& frame)
{
    return std::make_shared<GiftColumnControl>(frame);
}

GiftColumnControl::GiftColumnControl(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::whiteColor());
    m_scrollView = std::make_shared<UIScrollView>(bounds());
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(m_scrollView);
}

void GiftColumnControl::setColumns(const Array& columns)
{
    // One list serves as both the subscribed and the available columns.
    setSubscibedColumns_andAvailableColumns(columns, columns);
}

void GiftColumnControl::setSubscibedColumns_andAvailableColumns(const Array& subscribed, const Array& available)
{
    m_subscribedColumns = subscribed;
    m_availableColumns = available;
    rebuildItems();
}

void GiftColumnControl::rebuildItems()
{
    // Goes through a copy, because removing a subview changes the list being walked.
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(m_scrollView->subviews()))
        subview->removeFromSuperview();
    // The columns share the width equally: two in 320 get 160 each. The minimum of 1 avoids a
    // division by zero for an empty list.
    CGFloat width = bounds().size.width / static_cast<CGFloat>(std::max<size_t>(1, m_subscribedColumns.size()));
    CGFloat height = bounds().size.height;
    for (size_t index = 0; index < m_subscribedColumns.size(); ++index) {
        const Value& column = m_subscribedColumns[index];
        auto button = std::make_shared<UIButton>(CGRectMake(width * static_cast<CGFloat>(index), 0, width, height));
        button->setAdjustsImageWhenHighlighted(false);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
        button->setImage_forState(UIImage::imageNamed(column["image"].stringValue()), UIControlStateNormal);
        // The disabled state needs the second picture as well, because that is how a selected
        // button is shown.
        for (unsigned state : { UIControlStateSelected, UIControlStateHighlighted, UIControlStateDisabled })
            button->setImage_forState(UIImage::imageNamed(column["image_s"].stringValue()), state);
        button->setAccessibilityLabel(column["name"].stringValue());
        // The tag carries the index, and item() finds the button again by it.
        long tag = kItemTagBase + static_cast<long>(index);
        button->setTag(tag);
        button->addTarget_action_forControlEvents(this, [this, tag](UIControl&) { selectItemAtIndex(tag - kItemTagBase); },
            UIControlEventTouchUpInside);
        m_scrollView->addSubview(button);
    }
    // Added after the buttons, so the line lies over their lower edge; it is one device pixel
    // high.
    if (m_line) {
        CGFloat pixel = 1 / UIScreen::mainScreen().scale();
        auto hairline = std::make_shared<UIView>(CGRectMake(0, height - pixel, bounds().size.width, pixel));
        hairline->setBackgroundColor(UIColor::colorWithWhite_alpha(197 / 255.0, 1));
        m_scrollView->addSubview(hairline);
    }
    m_scrollView->setContentSize(CGSizeMake(width * static_cast<CGFloat>(m_subscribedColumns.size()), height));
}

UIButton* GiftColumnControl::item(long index)
{
    // Gives null for an index without a button, which callers have to check.
    return dynamic_cast<UIButton*>(m_scrollView->viewWithTag(kItemTagBase + index));
}

void GiftColumnControl::selectItemAtIndex(long index)
{
    // A negative index means that nothing has been selected yet.
    if (m_selectIndex >= 0) {
        if (auto* old = item(m_selectIndex))
            old->setEnabled(true);
    }
    m_selectIndex = index;
    if (auto* selected = item(index)) {
        selected->setEnabled(false);
        CGRect visible = selected->frame();
        // Widens the area by 50 on both sides, so part of the neighbours comes into view: a button
        // from 160 to 240 asks for 110 to 290.
        visible.origin.x -= 50;
        visible.size.width += 100;
        m_scrollView->scrollRectToVisible_animated(visible, true);
    }
    // The delegate is told even when the index has no button or was already selected.
    if (auto listener = delegate())
        listener->didSelectedItemAtIndex_inSubscribedColumns(index, m_subscribedColumns);
}

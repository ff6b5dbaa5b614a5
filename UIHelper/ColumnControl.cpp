/*
 * Shows the subscribed columns as a strip of labels and passes what happens there to a weakly held
 * delegate. New lists rebuild the whole strip and clear the selection; a tap turns the label's tag
 * back into an index and goes through the same selection path as a call from code. The edit button
 * puts an editor on the window, with this bar as the editor's delegate. Lists changed there come
 * back here, rebuild the strip and are then reported to the screen.
 */
#include "UIHelper/ColumnControl.h"

#include "UIHelper/ColumnBarItems.h"
#include "UIHelper/ColumnModelFields.h"
#include "foundation/Model/ModelBase.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr CGFloat kEditButtonWidth = 41;

}

ColumnControl::ColumnControl()
    : UIView(CGRectMake(0, 0, ColumnBarItems::kBarWidth, ColumnBarItems::kBarHeight))
    , m_scrollView(std::make_shared<UIScrollView>(bounds()))
    , m_confirmBtn(UIButton::buttonWithType(UIButtonType::Custom))
    , m_listView(std::make_shared<UIView>(bounds()))
    , m_rightMarkImageVIew(std::make_shared<UIImageView>())
    , m_line(std::make_shared<UIImageView>())
{
    setBackgroundColor(UIColor::whiteColor());
    // The bar is laid out 320 points wide, as its interface file has it; a
    // screen of another width stretches the strip and the hairline and
    // keeps the edit button at the right edge.
    m_listView->setBackgroundColor(UIColor::clearColor());
    m_listView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_scrollView->setBackgroundColor(UIColor::clearColor());
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // The strip never scrolls down; without indicators it holds only names.
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_listView->addSubview(m_scrollView);
    addSubview(m_listView);
    // Added after the list view, the opaque button lies over the strip's right end when it is
    // shown.
    m_confirmBtn->setFrame(CGRectMake(ColumnBarItems::kBarWidth - kEditButtonWidth, 0, kEditButtonWidth, ColumnBarItems::kBarHeight));
    m_confirmBtn->setTitle_forState("编辑", UIControlStateNormal);
    m_confirmBtn->setTitleColor_forState(ColumnBarItems::selectedNameColor(), UIControlStateNormal);
    m_confirmBtn->titleLabel()->setFont(UIFont::systemFontOfSize(13));
    m_confirmBtn->setBackgroundColor(UIColor::whiteColor());
    m_confirmBtn->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    m_confirmBtn->addTarget_action_forControlEvents(this, [this](UIControl&) { confirmBtnTap(); }, UIControlEventTouchUpInside);
    addSubview(m_confirmBtn);
    addSubview(m_rightMarkImageVIew);
    m_line->setBackgroundColor(UIColor(0.88, 0.88, 0.88, 1));
    m_line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addSubview(m_line);
    // Runs last because it moves the button and the hairline, which must already exist.
    awakeFromNib();
}

void ColumnControl::awakeFromNib()
{
    setConfirmButtonHidden(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_subscribedColumnArray.clear();
    m_availableColumnArray.clear();
    m_selectIndex = -1;
    m_line->setFrame(ColumnBarItems::hairlineFrame());
}

// False when the delegate is gone as well as when it lacks the method, so callers lock the weak
// pointer again right after a true answer.
bool ColumnControl::delegateAnswers(std::string_view selector) const
{
    auto delegate = m_delegate.lock();
    return delegate && delegate->respondsToSelector(selector);
}

// Hidden, the edit button lies just off the bar's right edge; shown, along
// it (x 320 and 279 on a 320-point bar).
void ColumnControl::setConfirmButtonHidden(bool hidden)
{
    CGFloat width = bounds().size.width;
    CGRect button = m_confirmBtn->frame();
    button.origin.x = hidden ? width : width - kEditButtonWidth;
    m_confirmBtn->setFrame(button);
    CGRect list = m_listView->frame();
    // The strip keeps the full width in both states; a shown button covers its last 41 points.
    list.size.width = width;
    m_listView->setFrame(list);
}

// Replaces both lists and rebuilds the strip. The delegate is not told, and no column is selected
// afterwards.
void ColumnControl::setSubscibedColumns_andAvailableColumns(const ColumnItems& subscribed, const ColumnItems& available)
{
    m_subscribedColumnArray = subscribed;
    m_availableColumnArray = available;
    createSubItems();
}

void ColumnControl::createSubItems()
{
    // The strip is emptied from the back, badges and labels alike, so no old label keeps a tag
    // that a new one is about to take.
    while (!m_scrollView->subviews().empty())
        m_scrollView->subviews().back()->removeFromSuperview();
    // The new labels all start in the normal colour, so an index kept from the old strip would
    // match nothing on screen.
    m_selectIndex = -1;
    CGFloat barHeight = bounds().size.height;
    CGFloat x = 0;
    for (size_t i = 0; i < m_subscribedColumnArray.size(); ++i) {
        const ModelBase& column = *m_subscribedColumnArray[i];
        std::string name = ColumnModelFields::name(column);
        CGFloat nameWidth = ColumnBarItems::nameWidth(name, barHeight);
        if (ColumnModelFields::isMark(column)) {
            // The badge leaves 2 points free on each side of the label's frame: for a name 30 wide
            // the label takes 54 and the badge 50.
            auto badge = std::make_shared<UIImageView>(CGRectMake(x + 2, 5, nameWidth + 20, barHeight - 10));
            if (auto image = UIImage::imageNamed("column_mark.png"))
                badge->setImage(image->stretchableImageWithLeftCapWidth_topCapHeight(5, 10));
            // Added before its label so that it lies behind the name.
            m_scrollView->addSubview(badge);
        }
        auto label = std::make_shared<UILabel>();
        ColumnBarItems::setUpNameLabel(*label, name, static_cast<long>(i), CGRectMake(x, 0, nameWidth + 24, barHeight),
            [this](UIView& view) { itemTap(view); });
        m_scrollView->addSubview(label);
        // The 24 extra points give a centred name 12 on each side. Names 30 and 45 wide get labels
        // at x 0 and 54, and the content becomes 123 wide.
        x += nameWidth + 24;
    }
    m_scrollView->setContentSize(CGSizeMake(x, barHeight));
}

UIView* ColumnControl::labelAtIndex(long index) const
{
    // Catches the -1 that stands for no selection.
    if (index < 0)
        return nullptr;
    UIView* found = m_scrollView->viewWithTag(ColumnBarItems::kItemTagBase + index);
    // The tag search includes the scroll view itself, which is not a label and must not be
    // returned as one.
    return found == m_scrollView.get() ? nullptr : found;
}

// Moves the highlight, scrolls the name into view and then tells the delegate, also when the index
// was already selected. The index is stored even when no label carries it.
void ColumnControl::selectItemAtIndex(long index)
{
    if (auto* previous = dynamic_cast<UILabel*>(labelAtIndex(m_selectIndex)))
        previous->setTextColor(ColumnBarItems::normalNameColor());
    m_selectIndex = index;
    if (auto* label = dynamic_cast<UILabel*>(labelAtIndex(index)))
        label->setTextColor(ColumnBarItems::selectedNameColor());
    m_scrollView->scrollRectToVisible_animated(frameForItemAtIndex(index), true);
    if (delegateAnswers("didSelectedItemAtIndex_inSubscribedColumns"))
        m_delegate.lock()->didSelectedItemAtIndex_inSubscribedColumns(index, m_subscribedColumnArray);
}

void ColumnControl::itemTap(UIView& sender)
{
    selectItemAtIndex(sender.tag() - ColumnBarItems::kItemTagBase);
}

CGRect ColumnControl::frameForItemAtIndex(long index)
{
    UIView* label = labelAtIndex(index);
    // Without a label the result is the widened zero rectangle, from x -50 to 50, so scrolling
    // heads for the start of the strip.
    return ColumnBarItems::widenedFrame(label ? label->frame() : CGRectZero);
}

void ColumnControl::confirmBtnTap()
{
    // The delegate hears of the tap before the window is checked, so it is told even when the bar
    // is in no window and no editor opens.
    if (delegateAnswers("dicConfirmBtnClicked"))
        m_delegate.lock()->dicConfirmBtnClicked();
    UIWindow* window = this->window();
    if (!window)
        return;
    auto editor = std::make_shared<ColumnEditView>();
    editor->setDelegate(std::dynamic_pointer_cast<ColumnControl>(sharedView()));
    editor->setFrame(window->bounds());
    window->addSubview(editor);
    // The bar keeps only a weak reference; the window holds the editor as its subview, so
    // openEditor() does not prolong its life.
    m_editor = editor;
    // The editor gets the lists before it slides in, so its grids are filled when the panel
    // appears.
    editor->setSubscibedColumns_andAvailableColumns(m_subscribedColumnArray, m_availableColumnArray);
    editor->showWithAnimation();
}

bool ColumnControl::isItemDisable(const ModelBase& column)
{
    // With no delegate to ask, no column counts as disabled.
    if (!delegateAnswers("isItemDisable"))
        return false;
    return m_delegate.lock()->isItemDisable(column);
}

void ColumnControl::editFinished()
{
    if (delegateAnswers("didSelectFinished"))
        m_delegate.lock()->didSelectFinished();
}

void ColumnControl::subscribedItemChanged_withAvailableColumns(const ColumnItems& subscribed, const ColumnItems& available)
{
    // Rebuilding first means the delegate finds both new lists in the bar, though only the
    // subscribed one is passed to it. The selection is -1 by then, so the screen has to select a
    // column again if it wants one.
    setSubscibedColumns_andAvailableColumns(subscribed, available);
    if (delegateAnswers("subscribedItemChanged"))
        m_delegate.lock()->subscribedItemChanged(m_subscribedColumnArray);
}

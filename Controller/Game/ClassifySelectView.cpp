/*
 * A filter bar with a closed form, showing the chosen options as one line of text, and an open
 * form with a scrolling row of buttons per section. reloadData asks the delegate for sections,
 * rows and titles and rebuilds the buttons, selecting those named by m_selectArray. A tap goes to
 * chooseButton, which updates that array, tells the delegate and renews the title. m_rows and
 * m_buttonArray are filled side by side, one entry per section, and are indexed with the same
 * section number. show and hide swap the two forms and tell a separate listener, sDelegate.
 */
#include "Controller/Game/ClassifySelectView.h"

#include "Controller/Game/ClassifyTitleView.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

#include <algorithm>

namespace {

constexpr CGFloat kButtonPadding = 25;

} // namespace

ClassifySelectView::ClassifySelectView()
    : ClassifySelectView(CGRectMake(0, 0, 0, 0))
{
}

// Only the origin of the given frame is used here: the width is the screen's and the height that
// of the closed bar. Both forms are created at once, and the closing hide() takes the button area
// out again so that the bar starts closed.
ClassifySelectView::ClassifySelectView(const CGRect& frame)
    : UIView(CGRectMake(frame.origin.x, frame.origin.y, UIScreen::mainScreen().bounds().size.width, kClosedHeight))
    , m_selectColor(UIColor::colorWithRed_green_blue_alpha(1, 147 / 255.0, 8 / 255.0, 1))
{
    setBackgroundColor(UIColor::whiteColor());
    CGFloat width = bounds().size.width;
    m_selectBackgroundView = std::make_shared<UIView>(CGRectMake(0, 0, width, m_rowHeight));
    m_selectBackgroundView->setBackgroundColor(UIColor::clearColor());
    addSubview(m_selectBackgroundView);
    m_titleView = std::make_shared<ClassifyTitleView>(CGRectMake(0, 0, width, kClosedHeight));
    addSubview(m_titleView);
    hide();
}

// An equal selection returns early, which spares a rebuild and the delegate call that goes with
// it. An empty one is stored but leaves the existing buttons as they are.
void ClassifySelectView::setSelectArray(const Array& selection)
{
    if (m_selectArray && *m_selectArray == selection)
        return;
    m_selectArray = selection;
    if (!selection.empty())
        reloadData();
}

// A section without an entry, or with one that is not a number, reads as 0, so the title falls
// back to the first option.
long ClassifySelectView::selectedRow(size_t section) const
{
    if (!m_selectArray || section >= m_selectArray->size())
        return 0;
    const Value& entry = (*m_selectArray)[section];
    return entry.isNumber() ? entry.longValue() : 0;
}

void ClassifySelectView::reloadData()
{
    auto source = delegate();
    // Without a delegate the count is 0, so the building loop below never runs and may use source
    // unchecked.
    long sections = source ? source->numberOfSectionsInClassifySelectView() : 0;
    CGFloat width = bounds().size.width;
    if (sections > 0) {
        for (const auto& row : m_rows)
            row->removeFromSuperview();
        m_rows.clear();
        m_buttonArray.clear();
        CGRect background = m_selectBackgroundView->frame();
        m_selectBackgroundView->setFrame(CGRectMake(0, 0, background.size.width, m_rowHeight * static_cast<CGFloat>(sections)));
    }
    m_section = sections;
    // With no selection given yet, each section starts on its first option.
    if (!m_selectArray)
        m_selectArray = Array(static_cast<size_t>(std::max(0L, sections)), Value(0));
    for (long section = 0; section < sections; ++section) {
        long rows = source->numberOfRowsInSection(section);
        m_buttonArray.emplace_back();
        auto rowView = std::make_shared<UIScrollView>(CGRectMake(0, static_cast<CGFloat>(section) * m_rowHeight, width, m_rowHeight));
        rowView->setBackgroundColor(UIColor::clearColor());
        rowView->setShowsHorizontalScrollIndicator(false);
        m_selectBackgroundView->addSubview(rowView);
        m_rows.push_back(rowView);
        CGFloat x = 0;
        for (long row = 0; row < rows; ++row) {
            std::string title = source->titleForRowAtIndexPath(NSIndexPath(section, row));
            // The width limit is far beyond a normal title, so the text is measured as one line.
            // The padding is then added: a title 28 wide gets a button of 53, and the next one
            // starts 53 further right.
            CGFloat buttonWidth = compatibleSizeWithFont_width_lineBreakMode(title, UIFont::systemFontOfSize(14), 10000,
                NSLineBreakMode::ByWordWrapping).width + kButtonPadding;
            auto button = std::make_shared<UIButton>(CGRectMake(x, 0, buttonWidth, m_rowHeight));
            button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
            button->setTitle_forState(title, UIControlStateNormal);
            button->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(56 / 255.0, 56 / 255.0, 56 / 255.0, 1), UIControlStateNormal);
            button->setTitleColor_forState(m_selectColor, UIControlStateHighlighted);
            button->setTitleColor_forState(m_selectColor, UIControlStateSelected);
            // The button belongs to this view, so a strong pointer in its action would keep the
            // view alive for good. The section and row are captured by value because they identify
            // the button when it is tapped.
            std::weak_ptr<UIView> weakSelf = sharedView();
            button->addTarget_action_forControlEvents(this, [weakSelf, section, row](UIControl& sender) {
                if (auto self = std::static_pointer_cast<ClassifySelectView>(weakSelf.lock()))
                    self->chooseButton(static_cast<UIButton&>(sender), section, row);
            }, UIControlEventTouchUpInside);
            rowView->addSubview(button);
            m_buttonArray.back().push_back(button);
            x += buttonWidth;
            const Value& chosen = static_cast<size_t>(section) < m_selectArray->size() ? (*m_selectArray)[section] : Value::null();
            if (chosen.isNumber() && chosen.longValue() == row) {
                button->setSelected(true);
                scrollIntoView(*button, *rowView);
            }
        }
        rowView->setContentSize(CGSizeMake(std::max(rowView->contentSize().width, x), rowView->contentSize().height));
        // A row that overflows by less than 10 points does not scroll either: content of 325 in a
        // row of 320 stays fixed.
        if (rowView->contentSize().width < rowView->frame().size.width + 10)
            rowView->setScrollEnabled(false);
    }
    rebuildTitle();
    if (!source)
        return;
    // Joins the titles of the selected buttons in section order, so "A" and "B" are passed on as
    // "A_B". A tap, by contrast, passes only the title that was tapped.
    std::string words;
    for (size_t section = 0; section < m_buttonArray.size(); ++section) {
        for (const auto& button : m_buttonArray[section]) {
            if (!button->isSelected())
                continue;
            if (!words.empty())
                words += "_";
            words += button->titleForState(UIControlStateNormal).value_or(std::string());
        }
    }
    source->selectRowAtWord(words);
}

void ClassifySelectView::chooseButton(UIButton& button, long section, long row)
{
    // Both numbers come from the caller, so they are checked before they are used as indexes.
    // m_selectArray itself is set by then, since reloadData fills it before it creates a button.
    if (section < 0 || section > kMaximumIndex || row < 0 || row > kMaximumIndex || static_cast<size_t>(section) >= m_buttonArray.size())
        return;
    // The selection may be shorter than the number of sections; the gap is filled with 0, the
    // first option, before this section's entry is written.
    if (m_selectArray->size() <= static_cast<size_t>(section))
        m_selectArray->resize(static_cast<size_t>(section) + 1, Value(0));
    (*m_selectArray)[static_cast<size_t>(section)] = Value(row);
    // Compares addresses, which leaves one selected button in the section and clears the others.
    for (const auto& other : m_buttonArray[section])
        other->setSelected(other.get() == &button);
    scrollIntoView(button, *m_rows[section]);
    if (auto source = delegate()) {
        // The array and the buttons are already up to date here, so the delegate sees the new
        // choice. The title follows only after both calls.
        source->selectRowAtWord(button.titleForState(UIControlStateNormal).value_or(std::string()));
        source->selectRowAtIndexPath_selectArray(NSIndexPath(section, row), *m_selectArray);
    }
    rebuildTitle();
}

void ClassifySelectView::scrollIntoView(UIButton& button, UIScrollView& row)
{
    CGRect frame = button.frame();
    CGFloat offset = row.contentOffset().x;
    CGFloat rowWidth = row.frame().size.width;
    CGFloat rightEdge = frame.origin.x + frame.size.width - offset;
    // A button at 300 with a width of 60 in an unscrolled row of 320 ends at 360, so the row moves
    // to 360 - 320 = 40 and the button sits flush with the right edge.
    if (rightEdge > rowWidth) {
        row.setContentOffset_animated(CGPointMake(frame.origin.x + frame.size.width - rowWidth, 0), true);
        return;
    }
    if (frame.size.width > rightEdge)
        row.setContentOffset_animated(CGPointMake(std::max<CGFloat>(0, offset - rightEdge - kButtonPadding), 0), true);
}

void ClassifySelectView::rebuildTitle()
{
    std::string text;
    // The buttons and the selection can differ in length, so only sections present in both are
    // read.
    size_t sections = std::min(m_buttonArray.size(), m_selectArray ? m_selectArray->size() : 0);
    for (size_t section = 0; section < sections; ++section) {
        long row = selectedRow(section);
        if (row >= 0 && static_cast<size_t>(row) < m_buttonArray[section].size())
            text += " " + m_buttonArray[section][row]->titleForState(UIControlStateNormal).value_or(std::string()) + " |";
    }
    // Each option adds " title |", so "A" and "B" give " A | B |"; cutting two characters drops
    // the last space and bar and leaves " A | B".
    if (text.size() > 1)
        text.resize(text.size() - 2);
    m_titleView->setTitle(text);
}

void ClassifySelectView::show()
{
    m_isShow = true;
    CGRect frame = this->frame();
    // The height comes from the section count of the last reloadData, so that must run before
    // opening: three sections give three row heights.
    setFrame(CGRectMake(0, 0, frame.size.width, m_rowHeight * static_cast<CGFloat>(m_section)));
    // Taking a form out of the view does not destroy it, as its member still holds it; hide() puts
    // this one back.
    m_titleView->removeFromSuperview();
    addSubview(m_selectBackgroundView);
    setNeedsDisplay();
    if (auto listener = sDelegate())
        listener->selectView_showOrHide(*this, true);
}

void ClassifySelectView::hide()
{
    m_isShow = false;
    m_selectBackgroundView->removeFromSuperview();
    addSubview(m_titleView);
    CGRect frame = this->frame();
    setFrame(CGRectMake(0, 0, frame.size.width, kClosedHeight));
    // drawRect depends on m_isShow, so a repaint is requested to clear the line drawn while open.
    setNeedsDisplay();
    if (auto listener = sDelegate())
        listener->selectView_showOrHide(*this, false);
}

// Paints a one point line along the bottom edge in the selection colour, only while the bar is
// open and has sections.
void ClassifySelectView::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!m_isShow || !context || m_section == 0)
        return;
    CGFloat bottom = m_rowHeight * static_cast<CGFloat>(m_section);
    context->setFillColor(m_selectColor);
    context->fillRect(CGRectMake(0, bottom - 1, bounds().size.width, 1));
}

/*
 * Builds, measures and draws a dialog panel and runs its showing and dismissal in a window of its
 * own. Sizing and layout share textHeight, buttonHeight and displayOrder's rules, so the height
 * asked for matches what layoutSubviews fills. Layout records the groups and separators that
 * drawRect later paints. A tap goes either to the button handler or, without one, through the
 * click hook into dismissFromOwnWindow; m_window and m_dismissing together tell whether the dialog
 * is hidden, shown or on its way out.
 */
#include "platform/ui/SystemDialogView.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/DialogWindow.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kTextInset = 16;
// Applied below the text as well as above it, as is the sheet's value.
constexpr CGFloat kAlertTextTop = 20;
constexpr CGFloat kSheetTextTop = 14;
constexpr CGFloat kTitleMessageGap = 4;
constexpr CGFloat kAlertButtonHeight = 44;
constexpr CGFloat kSheetButtonHeight = 50;
constexpr CGFloat kCornerRadius = 13;
constexpr CGFloat kSeparatorWidth = 0.5;
constexpr CGFloat kButtonFontSize = 17;

const UIColor kDefaultColor(0, 0.48, 1, 1);
const UIColor kDestructiveColor(1, 0.23, 0.19, 1);

}

SystemDialogView::SystemDialogView(Style style)
    : m_style(style)
{
    // The rounded corners and the gap above a sheet's cancel button stay unpainted, so what lies
    // behind must show through.
    setOpaque(false);
    m_titleLabel = std::make_shared<UILabel>();
    m_messageLabel = std::make_shared<UILabel>();
    bool alert = style == Style::Alert;
    m_titleLabel->setFont(alert ? UIFont::boldSystemFontOfSize(17) : UIFont::systemFontOfSize(13));
    m_titleLabel->setTextColor(alert ? UIColor::blackColor() : UIColor::grayColor());
    m_messageLabel->setFont(UIFont::systemFontOfSize(13));
    m_messageLabel->setTextColor(alert ? UIColor::blackColor() : UIColor::grayColor());
    for (const auto& label : { m_titleLabel, m_messageLabel }) {
        // Zero means no line limit, which fits the unbounded height the texts are measured with.
        label->setNumberOfLines(0);
        label->setTextAlignment(NSTextAlignment::Center);
        addSubview(label);
    }
}

UIColor SystemDialogView::dimmingColor()
{
    return UIColor::colorWithWhite_alpha(0, 0.4);
}

const std::string& SystemDialogView::title() const
{
    return m_titleLabel->text();
}

// The inside is laid out again, but the panel's own frame stays; frameInArea may answer another
// height after this.
void SystemDialogView::setTitle(const std::string& title)
{
    m_titleLabel->setText(title);
    setNeedsLayout();
}

const std::string& SystemDialogView::message() const
{
    return m_messageLabel->text();
}

void SystemDialogView::setMessage(const std::string& message)
{
    m_messageLabel->setText(message);
    setNeedsLayout();
}

// Buttons -------------------------------------------------------------------

long SystemDialogView::addButton(const std::string& title, ButtonRole role)
{
    auto view = UIButton::buttonWithType(UIButtonType::Custom);
    view->setTitle_forState(title, UIControlStateNormal);
    // Taken before the button is stored, so it equals the button's place in m_buttons.
    auto index = static_cast<long>(m_buttons.size());
    view->addTarget_action_forControlEvents(this, [this, index](UIControl&) {
        if (m_buttonHandler) {
            // A copy, so the handler may replace or clear m_buttonHandler while it runs.
            auto handler = m_buttonHandler;
            handler(index);
            return;
        }
        // Taps before the dialog is shown or once it is going are dropped, so a dismissal keeps
        // its first index.
        if (!m_window || m_dismissing)
            return;
        // Holds the view through both calls, even if the click hook lets go of the last other
        // reference.
        auto self = sharedView();
        dialogButtonClicked(index);
        // Does nothing if the click hook has already dismissed the dialog.
        dismissFromOwnWindow(index, true);
    }, UIControlEventTouchUpInside);
    addSubview(view);
    m_buttons.push_back({ view, role });
    styleButton(m_buttons.back());
    setNeedsLayout();
    return index;
}

// Sets font and colours for either outcome, since a button that loses its role must get the plain
// look back.
void SystemDialogView::styleButton(const Button& button)
{
    bool bold = button.role == ButtonRole::Cancel;
    button.view->titleLabel()->setFont(bold ? UIFont::boldSystemFontOfSize(kButtonFontSize) : UIFont::systemFontOfSize(kButtonFontSize));
    button.view->setTitleColor_forState(button.role == ButtonRole::Destructive ? kDestructiveColor : kDefaultColor, UIControlStateNormal);
    button.view->setTitleColor_forState(UIColor::lightGrayColor(), UIControlStateDisabled);
}

std::string SystemDialogView::buttonTitleAtIndex(long index) const
{
    if (index < 0 || index >= numberOfButtons())
        return {};
    // A button without a title for the normal state answers an empty string too.
    return m_buttons[static_cast<size_t>(index)].view->titleForState(UIControlStateNormal).value_or("");
}

std::shared_ptr<UIButton> SystemDialogView::buttonAtIndex(long index) const
{
    if (index < 0 || index >= numberOfButtons())
        return nullptr;
    return m_buttons[static_cast<size_t>(index)].view;
}

long SystemDialogView::indexOfButtonWithRole(ButtonRole role) const
{
    auto found = std::find_if(m_buttons.begin(), m_buttons.end(), [role](const Button& button) { return button.role == role; });
    return found == m_buttons.end() ? -1 : static_cast<long>(found - m_buttons.begin());
}

// A button holds one role, so the one at index loses its former role. With Cancel on button 0,
// moving Cancel to 1 makes button 0 Default. An index outside the buttons matches none and leaves
// the role with nobody.
void SystemDialogView::moveRoleToButton(ButtonRole role, long index)
{
    for (long position = 0; position < numberOfButtons(); ++position) {
        Button& button = m_buttons[static_cast<size_t>(position)];
        if (position == index)
            button.role = role;
        else if (button.role == role)
            button.role = ButtonRole::Default;
        styleButton(button);
    }
    setNeedsLayout();
}

void SystemDialogView::setButtonEnabled(long index, bool enabled)
{
    if (auto button = buttonAtIndex(index))
        button->setEnabled(enabled);
}

// Layout --------------------------------------------------------------------

bool SystemDialogView::buttonsInRow() const
{
    return m_style == Style::Alert && m_buttons.size() == 2;
}

// Gives indexes, not positions. A two-button alert with Cancel at 1 gives 1, 0; a sheet with
// Cancel at 0 and two more buttons gives 1, 2, 0. Should several buttons have the cancel role, the
// first is moved and the others keep their place.
std::vector<long> SystemDialogView::displayOrder() const
{
    std::vector<long> order;
    long cancel = indexOfButtonWithRole(ButtonRole::Cancel);
    if (buttonsInRow() && cancel >= 0)
        order.push_back(cancel);
    for (long index = 0; index < numberOfButtons(); ++index) {
        if (index != cancel)
            order.push_back(index);
    }
    if (!buttonsInRow() && cancel >= 0)
        order.push_back(cancel);
    return order;
}

CGFloat SystemDialogView::width(CGSize area) const
{
    // A sheet in an area 320 wide gets 304; an alert ignores the area's width.
    return m_style == Style::Alert ? kAlertWidth : std::max(0.0, area.width - kMargin * 2);
}

CGFloat SystemDialogView::buttonHeight() const
{
    return m_style == Style::Alert ? kAlertButtonHeight : kSheetButtonHeight;
}

// The space above the buttons, padding included. An alert with a title 20 high and a message 16
// high needs 20 x 2 + 20 + 16 + 4 = 80.
CGFloat SystemDialogView::textHeight(CGFloat panelWidth) const
{
    CGSize fit { panelWidth - kTextInset * 2, TextLayout::kUnbounded };
    CGFloat titleHeight = title().empty() ? 0 : m_titleLabel->sizeThatFits(fit).height;
    CGFloat messageHeight = message().empty() ? 0 : m_messageLabel->sizeThatFits(fit).height;
    // No padding without text, so the buttons start at the very top.
    if (titleHeight == 0 && messageHeight == 0)
        return 0;
    CGFloat top = m_style == Style::Alert ? kAlertTextTop : kSheetTextTop;
    return top * 2 + titleHeight + messageHeight + (titleHeight > 0 && messageHeight > 0 ? kTitleMessageGap : 0);
}

// Only the width offered counts; the height answered is what the content needs. A row takes one
// button height, a stack one per button, and a sheet's cancel button adds the gap: three buttons
// take 2 x 50 + 8 + 50 = 158.
CGSize SystemDialogView::sizeThatFits(CGSize size) const
{
    CGFloat panelWidth = width(size);
    CGFloat height = textHeight(panelWidth);
    auto count = static_cast<CGFloat>(m_buttons.size());
    if (buttonsInRow())
        height += buttonHeight();
    else if (m_style == Style::Alert || indexOfButtonWithRole(ButtonRole::Cancel) < 0)
        height += count * buttonHeight();
    else
        height += (count - 1) * buttonHeight() + kMargin + buttonHeight();
    return { panelWidth, height };
}

CGRect SystemDialogView::frameInArea(const CGRect& area) const
{
    CGSize size = sizeThatFits(area.size);
    // Leaves at least a margin above and below when the content is taller than the area.
    size.height = std::min(size.height, area.size.height - kMargin * 2);
    // Rounded down to avoid half points: an alert in an area 320 wide starts 25 points in.
    CGFloat x = area.origin.x + std::floor((area.size.width - size.width) / 2);
    if (m_style == Style::ActionSheet)
        return CGRectMake(x, CGRectGetMaxY(area) - size.height - kMargin, size.width, size.height);
    return CGRectMake(x, area.origin.y + std::floor((area.size.height - size.height) / 2), size.width, size.height);
}

// Works downwards with y as the next free position: texts first, then buttons in display order,
// closing a group wherever the background has to end.
void SystemDialogView::layoutSubviews()
{
    CGFloat panelWidth = bounds().size.width;
    CGFloat innerWidth = panelWidth - kTextInset * 2;
    CGFloat y = m_style == Style::Alert ? kAlertTextTop : kSheetTextTop;
    bool hasText = textHeight(panelWidth) > 0;
    for (const auto& label : { m_titleLabel, m_messageLabel }) {
        label->setHidden(label->text().empty());
        if (label->text().empty())
            continue;
        CGFloat height = label->sizeThatFits({ innerWidth, TextLayout::kUnbounded }).height;
        label->setFrame(CGRectMake(kTextInset, y, innerWidth, height));
        y += height + kTitleMessageGap;
    }
    // Starts the buttons from the measured height, replacing the y of the loop, which has a gap
    // after the last label and no bottom padding.
    y = textHeight(panelWidth);

    // Rebuilt from nothing on each layout, or old rectangles would be painted along with the new
    // ones.
    m_groups.clear();
    m_separators.clear();
    long cancel = indexOfButtonWithRole(ButtonRole::Cancel);
    bool separateCancel = m_style == Style::ActionSheet && cancel >= 0;
    CGFloat height = buttonHeight();
    CGFloat groupTop = 0;
    std::vector<long> order = displayOrder();
    for (size_t position = 0; position < order.size(); ++position) {
        long index = order[position];
        const auto& view = m_buttons[static_cast<size_t>(index)].view;
        if (buttonsInRow()) {
            CGFloat half = panelWidth / 2;
            // Both buttons share this y, which moves on once after the loop.
            view->setFrame(CGRectMake(half * static_cast<CGFloat>(position), y, half, height));
            // One upright line between the halves, centred on 135 in a panel 270 wide.
            if (position == 1)
                m_separators.push_back(CGRectMake(half - kSeparatorWidth / 2, y, kSeparatorWidth, height));
            continue;
        }
        if (separateCancel && index == cancel) {
            // Closes the group above the gap and starts the cancel button's own. With one other
            // button and no text, the groups span 0 to 50 and 58 to 108.
            m_groups.push_back(CGRectMake(0, groupTop, panelWidth, y - groupTop));
            y += kMargin;
            groupTop = y;
        } else if (y > groupTop || hasText) {
            // Centred on the boundary. A first button with no text above it gets no line, as it
            // would run along the panel's top edge.
            m_separators.push_back(CGRectMake(0, y - kSeparatorWidth / 2, panelWidth, kSeparatorWidth));
        }
        view->setFrame(CGRectMake(0, y, panelWidth, height));
        y += height;
    }
    if (buttonsInRow()) {
        m_separators.push_back(CGRectMake(0, y - kSeparatorWidth / 2, panelWidth, kSeparatorWidth));
        y += height;
    }
    // Closes the last group, which for an alert is the whole panel.
    m_groups.push_back(CGRectMake(0, groupTop, panelWidth, y - groupTop));
    // The groups and separators have changed, and they reach the screen only through drawRect.
    setNeedsDisplay();
}

void SystemDialogView::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    context->setFillColor(UIColor::colorWithWhite_alpha(0.97, 1));
    // Painted before the separators, which would otherwise be covered.
    for (const CGRect& group : m_groups) {
        context->beginPath();
        context->addRoundedRect(group, kCornerRadius);
        context->fillPath();
    }
    context->setFillColor(UIColor::colorWithWhite_alpha(0.8, 1));
    for (const CGRect& separator : m_separators)
        context->fillRect(separator);
}

// Own window ----------------------------------------------------------------

void SystemDialogView::showInOwnWindow()
{
    // Still set while the dialog is going, so showing again has to wait until the dismissal has
    // finished.
    if (m_window)
        return;
    // The view must already be owned by a shared pointer; the callback below holds this reference.
    auto self = std::static_pointer_cast<SystemDialogView>(sharedView());
    dialogWillPresent();
    // Created after the will-present hook, during which isShownInWindow still answers false.
    m_window = std::make_shared<DialogWindow>();
    m_window->showDialog(self, true, [self] {
        // A dialog dismissed while coming in doesn't report that it did present.
        if (self->m_window && !self->m_dismissing)
            self->dialogDidPresent();
    });
}

void SystemDialogView::dismissFromOwnWindow(long index, bool animated)
{
    if (!m_window || m_dismissing)
        return;
    auto self = std::static_pointer_cast<SystemDialogView>(sharedView());
    // Set before the hook, so a dismissal asked for from within it is ignored.
    m_dismissing = true;
    dialogWillDismiss(index);
    m_window->dismissDialog(animated, [self, index] {
        // Window and flag are cleared before the last hook, which may therefore show the dialog
        // again. The captured self keeps the view alive until then.
        self->m_window.reset();
        self->m_dismissing = false;
        self->dialogDidDismiss(index);
    });
}

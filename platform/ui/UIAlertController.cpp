/*
 * Shows a title, a message and a list of actions as a dialog panel over a dimmed backdrop. Before
 * loadView runs, the setters and addAction only store their values; loadView builds the panel from
 * them, and later changes go to the stored state and the panel alike. Buttons are added in the
 * order of m_actions, so a button's index finds its action. A tap ends in actionTapped, which
 * dismisses the controller and runs the handler in the completion.
 */
#include "platform/ui/UIAlertController.h"

#include "platform/ui/SystemDialogView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

SystemDialogView::ButtonRole roleFor(UIAlertActionStyle style)
{
    switch (style) {
    case UIAlertActionStyle::Default: return SystemDialogView::ButtonRole::Default;
    case UIAlertActionStyle::Cancel: return SystemDialogView::ButtonRole::Cancel;
    case UIAlertActionStyle::Destructive: return SystemDialogView::ButtonRole::Destructive;
    }
    return SystemDialogView::ButtonRole::Default;
}

}

std::shared_ptr<UIAlertController> UIAlertController::alertControllerWithTitle_message_preferredStyle(const std::string& title,
    const std::string& message, UIAlertControllerStyle style)
{
    return std::make_shared<UIAlertController>(title, message, style);
}

UIAlertController::UIAlertController(const std::string& title, std::string message, UIAlertControllerStyle style)
    : m_message(std::move(message))
    , m_style(style)
{
    UIViewController::setTitle(title);
}

void UIAlertController::setTitle(const std::string& title)
{
    UIViewController::setTitle(title);
    if (m_dialog)
        m_dialog->setTitle(title);
}

void UIAlertController::setMessage(const std::string& message)
{
    m_message = message;
    if (m_dialog)
        m_dialog->setMessage(message);
}

void UIAlertController::addAction(const std::shared_ptr<UIAlertAction>& action)
{
    // Null is dropped here because addButtonFor and actionTapped use the stored actions without a
    // check.
    if (!action)
        return;
    m_actions.push_back(action);
    if (m_dialog)
        addButtonFor(*action);
}

void UIAlertController::addButtonFor(const UIAlertAction& action)
{
    long index = m_dialog->addButton(action.title(), roleFor(action.style()));
    m_dialog->setButtonEnabled(index, action.isEnabled());
    view()->setNeedsLayout();
}

void UIAlertController::loadView()
{
    auto backdrop = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    backdrop->setBackgroundColor(SystemDialogView::dimmingColor());
    backdrop->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_dialog = std::make_shared<SystemDialogView>(m_style == UIAlertControllerStyle::Alert ? SystemDialogView::Style::Alert : SystemDialogView::Style::ActionSheet);
    m_dialog->setTitle(title());
    m_dialog->setMessage(m_message);
    m_dialog->setButtonHandler(whileAlive(&UIAlertController::actionTapped));
    backdrop->addSubview(m_dialog);
    if (m_style == UIAlertControllerStyle::ActionSheet)
        backdrop->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(whileAlive(&UIAlertController::backdropTapped)));
    // The view must be set before the buttons are added, because addButtonFor calls view() to ask
    // for a new layout.
    setView(backdrop);
    for (const auto& action : m_actions)
        addButtonFor(*action);
}

void UIAlertController::layoutContainedViews()
{
    m_dialog->setFrame(m_dialog->frameInArea(view()->bounds()));
}

void UIAlertController::backdropTapped(UIGestureRecognizer& tap)
{
    // The recognizer sits on the whole backdrop, so taps inside the panel's frame are sorted out
    // here. actionTapped ignores a negative index.
    if (!CGRectContainsPoint(m_dialog->frame(), tap.locationInView(view().get())))
        actionTapped(m_dialog->indexOfButtonWithRole(SystemDialogView::ButtonRole::Cancel));
}

void UIAlertController::actionTapped(long index)
{
    // m_acting drops further taps while a dismissal is under way, so one dismissal runs one
    // handler.
    if (m_acting || index < 0 || static_cast<size_t>(index) >= m_actions.size())
        return;
    m_acting = true;
    std::shared_ptr<UIAlertAction> action = m_actions[static_cast<size_t>(index)];
    auto self = std::static_pointer_cast<UIAlertController>(sharedController());
    // The completion holds the controller and the action until the dismissal is done. It clears
    // m_acting before the handler runs, so the handler finds the controller ready for use again.
    dismissViewControllerAnimated_completion(true, [self, action] {
        self->m_acting = false;
        if (action->handler())
            action->handler()(*action);
    });
}

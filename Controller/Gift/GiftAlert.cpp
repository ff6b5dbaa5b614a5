/*
 * Shows an alert with up to two buttons and runs the action of the one tapped. AlertViewBridge
 * decides the form: with an alert controller the buttons are added here and the presenter shows
 * it, otherwise the alert view reports the tapped index.
 */
#include "Controller/Gift/GiftAlert.h"

#include "UIHelper/AlertView.h"
#include "UIHelper/AlertViewBridge.h"
#include "platform/ui/UIAlertAction.h"
#include "platform/ui/UIAlertController.h"

void GiftAlert::show(UIViewController& presenter, const std::string& title, const std::string& message,
    const std::optional<std::string>& cancelTitle, std::function<void()> onCancel, const std::optional<std::string>& otherTitle,
    std::function<void()> onOther)
{
    // Calling an empty std::function throws, so a button without an action is skipped here.
    auto run = [](const std::function<void()>& action) {
        if (action)
            action();
    };
    AlertViewBridge bridge(title, message, nullptr, cancelTitle, otherTitle);
    if (auto controller = bridge.alertController()) {
        // A missing title means no such button. The handlers hold copies of the actions, since
        // they run after show has returned.
        if (cancelTitle)
            controller->addAction(UIAlertAction::actionWithTitle_style_handler(*cancelTitle, UIAlertActionStyle::Cancel,
                [run, onCancel](UIAlertAction&) { run(onCancel); }));
        if (otherTitle)
            controller->addAction(UIAlertAction::actionWithTitle_style_handler(*otherTitle, UIAlertActionStyle::Default,
                [run, onOther](UIAlertAction&) { run(onOther); }));
        presenter.presentViewController_animated_completion(controller, true, nullptr);
        return;
    }
    if (auto alert = bridge.alertView()) {
        // Index 0 runs the cancel action, any other index the second one.
        alert->setHandleBlock([run, onCancel, onOther](AlertView&, long index) { run(index == 0 ? onCancel : onOther); });
        alert->show();
    }
}

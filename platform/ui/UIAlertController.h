#pragma once

#include "platform/ui/UIAlertAction.h"
#include "platform/ui/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

class SystemDialogView;
class UIGestureRecognizer;

enum class UIAlertControllerStyle : long {
    ActionSheet = 0,
    Alert = 1,
};

// An alert or action sheet as a controller: presented with
// presentViewController it shows above the application in a window of its
// own (the presenting screen stays on screen), dimming it, with the look of
// SystemDialogView. A tap on an action's button dismisses the controller and then
// runs the action's handler; a tap beside an action sheet does what its
// cancel action does. An alert without actions shows no buttons.
class UIAlertController : public UIViewController {
public:
    static std::shared_ptr<UIAlertController> alertControllerWithTitle_message_preferredStyle(const std::string& title,
        const std::string& message, UIAlertControllerStyle style);
    UIAlertController(const std::string& title, std::string message, UIAlertControllerStyle style);

    const std::string& message() const { return m_message; }
    void setMessage(const std::string& message);
    UIAlertControllerStyle preferredStyle() const { return m_style; }
    void addAction(const std::shared_ptr<UIAlertAction>& action);
    const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return m_actions; }

    // The panel showing title, message and actions (once the view is loaded).
    const std::shared_ptr<SystemDialogView>& dialogView() const { return m_dialog; }

    void setTitle(const std::string& title) override;
    void loadView() override;

protected:
    bool presentsAboveApplication() const override { return true; }
    void layoutContainedViews() override;

private:
    void addButtonFor(const UIAlertAction& action);
    void actionTapped(long index);
    void backdropTapped(UIGestureRecognizer& tap);

    std::string m_message;
    UIAlertControllerStyle m_style;
    std::vector<std::shared_ptr<UIAlertAction>> m_actions;
    std::shared_ptr<SystemDialogView> m_dialog;
    bool m_acting { false };
};

#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"

#include <functional>
#include <memory>
#include <string>

class UIButton;
class UIControl;
class UILabel;
class UITableView;

// What the library's account screens share: a grouped, non-scrolling form
// table over the view, the library's back button (which pops) and an
// optional right text button, the waiting overlay while a request runs,
// messages through the library's indicator, and the answers of the library
// brought to the main thread while the screen lives.
class ZRUCFormViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate, public UITextFieldDelegate {
public:
    // The fields' top inside their rows.
    static constexpr CGFloat fieldTop = 7;

    const std::shared_ptr<UITableView>& tableView() const { return m_tableView; }
    bool isBusy() const { return m_activityIndicatorView != nullptr; }
    // The right button while it is installed.
    std::shared_ptr<UIButton> rightItemButton() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    long numberOfSectionsInTableView(UITableView&) override { return 1; }
    std::optional<NSIndexPath> tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override { return std::nullopt; }
    bool tableView_canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return false; }
    CGFloat tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 44; }

    // Ends editing; then runs the right button's action when the screen
    // says Return does so and the button is installed.
    bool textFieldShouldReturn(UITextField& field) override;

    // The user centre's own screens, under which the app's screens lie.
    static bool isLibraryScreen(const UIViewController* controller);

    virtual void actionNavigationBarRightItemTouch() { }
    virtual void actionLeftNavigationItem();
    void hideKeyBoard();

protected:
    // Built at the end of viewDidLoad.
    virtual void layOutSubView() = 0;
    // "" for none.
    virtual std::string rightItemTitle() const { return ""; }
    virtual bool tapHidesKeyBoard() const { return true; }
    virtual bool returnRunsRightItem(const UITextField&) const { return true; }

    void showError(const std::string& message);
    void showSuccess(const std::string& message);
    // Shows "网络不给力" when the network cannot be reached.
    bool networkReachable();
    void showBusy(const std::string& text = "请稍后...");
    void hideBusy();
    // Ends the wait for an answer of the service and shows its message, as
    // an error unless its status is 1; whether it succeeded.
    bool tellAnswer(const Value& result);

    // Done as return key, a clear button while editing, the screen as
    // delegate.
    template<typename Field = UITextField>
    std::shared_ptr<Field> makeField(CGRect frame, const std::string& placeholder)
    {
        auto field = std::make_shared<Field>(frame);
        setUpField(*field, placeholder);
        return field;
    }
    // A label laid on the view over the table, clear, any number of lines.
    std::shared_ptr<UILabel> addLabel(CGRect frame, const std::string& text, CGFloat fontSize);
    // The form's one kind of cell, emptied of what an earlier row put in it.
    std::shared_ptr<UITableViewCell> reusableCell(UITableView& tableView, UITableViewCellStyle style = UITableViewCellStyle::Default);

    // Pops to the nearest screen of that kind below, searching from the
    // top; false when there is none.
    template<typename Screen>
    bool popToNearest()
    {
        auto* navigation = navigationController();
        if (!navigation)
            return false;
        const auto& stack = navigation->viewControllers();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (dynamic_cast<Screen*>(it->get())) {
                navigation->popToViewController_animated(it->get(), true);
                return true;
            }
        }
        return false;
    }
    void popScreen();

    // An answer handler that runs on the main thread, waited for, while
    // the screen lives.
    template<typename Screen>
    std::function<void(const Value&)> onMain(void (Screen::*handler)(const Value&))
    {
        std::weak_ptr<Screen> weakSelf = std::static_pointer_cast<Screen>(sharedController());
        return [weakSelf, handler](const Value& result) {
            RunLoop::main().runOnMainAndWait([weakSelf, handler, result] {
                if (auto screen = weakSelf.lock())
                    ((*screen).*handler)(result);
            });
        };
    }

    // A control action that calls the screen while it lives.
    template<typename Screen>
    std::function<void(UIControl&)> action(void (Screen::*method)())
    {
        std::weak_ptr<Screen> weakSelf = std::static_pointer_cast<Screen>(sharedController());
        return [weakSelf, method](UIControl&) {
            if (auto screen = weakSelf.lock())
                ((*screen).*method)();
        };
    }

private:
    void setUpField(UITextField& field, const std::string& placeholder);
    void installNavigationItems();

    std::shared_ptr<UITableView> m_tableView;
    std::shared_ptr<UIView> m_activityIndicatorView;
    std::shared_ptr<UIButton> m_rightItemButton;
};

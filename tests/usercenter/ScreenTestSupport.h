/*
 * Gives screen tests a key window whose root is a navigation controller over a plain host view
 * controller, with helpers that act on it through one test driver. SetUp builds the window, push
 * shows a screen and records how many subviews the window has by then, and later helpers tap, type
 * or read texts. Message boxes are direct children of the window, outside the navigation
 * controller, so they are read by climbing from labels and dismissed by comparing the subview
 * count with the recorded one. A test therefore pushes its screen before it dismisses messages.
 */
#pragma once

#include "tests/usercenter/PassportTestSupport.h"

#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The library's screens pushed on a navigation controller in the key window
// over an app screen of the host's, driven by taps and typing.
class UserCenterScreenTest : public PassportTest {
protected:
    void SetUp() override
    {
        PassportTest::SetUp();
        setUpLibrary();
        UIScreen::mainScreen().reset();
        m_window = std::make_shared<UIWindow>();
        m_window->makeKeyAndVisible();
        m_appScreen = std::make_shared<UIViewController>();
        m_navigation = std::make_shared<UINavigationController>(m_appScreen);
        m_window->setRootViewController(m_navigation);
        m_driver.runUntilIdle();
    }

    void TearDown() override
    {
        // The windows go and the loop runs dry before the base tear-down, so that work the windows
        // left queued still finds the passport fixture in place.
        UIWindow::hideAllWindows();
        RunLoop::main().runUntilIdle();
        PassportTest::TearDown();
    }

    void push(const std::shared_ptr<UIViewController>& screen)
    {
        m_navigation->pushViewController_animated(screen, false);
        m_driver.runUntilIdle();
        // Taken once the push has settled. If the window has 1 subview here and two boxes join it,
        // dismissMessages sees 3 and taps until the count is 1 again.
        m_baseline = m_window->subviews().size();
    }

    UIViewController* topScreen() const { return m_navigation->topViewController(); }

    void type(const std::shared_ptr<UITextField>& field, const std::string& text)
    {
        // As before a frame: a reloaded table places its rows.
        m_window->layoutIfNeeded();
        // A missed tap fails the test and leaves this helper before anything is typed, but the
        // calling test goes on.
        ASSERT_TRUE(m_driver.tap(field));
        field->insertText(text);
        m_driver.runUntilIdle();
    }

    // Empties the field, then types the text.
    void retype(const std::shared_ptr<UITextField>& field, const std::string& text)
    {
        m_window->layoutIfNeeded();
        ASSERT_TRUE(m_driver.tap(field));
        while (!field->text().empty())
            field->deleteBackward();
        field->insertText(text);
        m_driver.runUntilIdle();
    }

    bool tap(const std::shared_ptr<UIView>& view)
    {
        m_window->layoutIfNeeded();
        return m_driver.tap(view);
    }

    // Taps the row's cell as a finger would.
    bool tapRow(const std::shared_ptr<UITableView>& table, long section, long row)
    {
        m_window->layoutIfNeeded();
        // A row that has no cell at the moment gives false and no tap.
        auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(row, section));
        return cell && m_driver.tap(cell);
    }

    // The texts of the message boxes on the window.
    std::vector<std::string> messages()
    {
        std::vector<std::string> texts;
        for (const auto& label : m_driver.findAll<UILabel>()) {
            // Climbs to the ancestor that sits directly on the window and keeps the text only if
            // that ancestor is a button. A label of the pushed screen climbs to the navigation
            // controller's view instead and is left out; a box with two labels gives two texts.
            for (auto* view = label->superview(); view; view = view->superview()) {
                if (view->superview() == m_window.get() && std::dynamic_pointer_cast<UIButton>(view->sharedView())) {
                    texts.push_back(label->text());
                    break;
                }
            }
        }
        return texts;
    }

    std::shared_ptr<UILabel> labelWithText(const std::string& text)
    {
        for (const auto& label : m_driver.findAll<UILabel>()) {
            if (label->text() == text)
                return label;
        }
        return nullptr;
    }

    static bool hasIcon(const UIView& box)
    {
        for (const auto& subview : box.subviews()) {
            auto icon = std::dynamic_pointer_cast<UIImageView>(subview);
            // The icon is recognised by its exact left edge of 53 among the direct subviews, and
            // an image view without an image does not count.
            if (icon && icon->frame().origin.x == 53 && icon->image())
                return true;
        }
        return false;
    }

    // Taps each message box away beside its box, as a person goes on.
    void dismissMessages()
    {
        while (m_window->subviews().size() > m_baseline)
            m_driver.tapAt(CGPoint { 5, 650 });
    }

    // The messages shown so far, taken away.
    std::vector<std::string> takeMessages()
    {
        // Read first: a dismissed box takes its labels off the window.
        auto shown = messages();
        dismissMessages();
        return shown;
    }

    bool waitFor(const std::function<bool()>& condition) { return m_driver.waitUntil(condition, 20); }

    UITestDriver m_driver;
    std::shared_ptr<UIWindow> m_window;
    std::shared_ptr<UIViewController> m_appScreen;
    std::shared_ptr<UINavigationController> m_navigation;
    size_t m_baseline = 0;
};

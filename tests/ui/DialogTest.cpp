/*
 * Shows alert views, action sheets and alert controllers, closes them by taps or in code, and
 * checks button indexes, callback order, placement and the windows left behind. Showing a dialog
 * needs runUntilIdle() before its buttons are looked up by their text. Closing by a tap must be
 * complete when the tap returns, since the log is read straight after it. Delegates and screens
 * write to one shared log, which take() empties.
 */
#include "UITestCase.h"

#include "platform/render/UITestDriver.h"
#include "platform/ui/UIActionSheet.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

class AlertDelegate : public UIAlertViewDelegate {
public:
    explicit AlertDelegate(std::shared_ptr<Log> log)
        : m_log(std::move(log))
    {
    }
    void willPresentAlertView(UIAlertView&) override { m_log->push_back("willPresent"); }
    void didPresentAlertView(UIAlertView&) override { m_log->push_back("didPresent"); }
    void alertView_clickedButtonAtIndex(UIAlertView&, long index) override { m_log->push_back("clicked " + std::to_string(index)); }
    void alertView_willDismissWithButtonIndex(UIAlertView&, long index) override { m_log->push_back("willDismiss " + std::to_string(index)); }
    void alertView_didDismissWithButtonIndex(UIAlertView&, long index) override { m_log->push_back("didDismiss " + std::to_string(index)); }

private:
    std::shared_ptr<Log> m_log;
};

// Records two of the calls a sheet makes, so one tap on a button gives two entries.
class SheetDelegate : public UIActionSheetDelegate {
public:
    explicit SheetDelegate(std::shared_ptr<Log> log)
        : m_log(std::move(log))
    {
    }
    void actionSheet_clickedButtonAtIndex(UIActionSheet&, long index) override { m_log->push_back("clicked " + std::to_string(index)); }
    void actionSheet_didDismissWithButtonIndex(UIActionSheet&, long index) override
    {
        m_log->push_back("didDismiss " + std::to_string(index));
    }

private:
    std::shared_ptr<Log> m_log;
};

// Logs just its own willDisappear. A log without that entry shows that a dialog leaves the screen
// behind it in place.
class DialogScreen : public UIViewController {
public:
    explicit DialogScreen(std::shared_ptr<Log> log)
        : m_log(std::move(log))
    {
    }
    void viewWillDisappear(bool) override { m_log->push_back("screen willDisappear"); }

private:
    std::shared_ptr<Log> m_log;
};

}

class DialogTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        window = shownWindow();
        // A known light colour behind the dialogs makes the dimming measurable in the rendered
        // image.
        window->setBackgroundColor(UIColor::whiteColor());
    }

    Log take() { return std::exchange(*log, {}); }

    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<UIWindow> window;
    UITestDriver driver;
};

TEST_F(DialogTest, AlertButtonTapsReachTheDelegateWithTheirIndex)
{
    auto delegate = std::make_shared<AlertDelegate>(log);
    // Watches the alert without owning it. The test drops its own pointer at the end of the block,
    // so from then on the alert lives just because it is being shown.
    std::weak_ptr<UIAlertView> watched;
    {
        auto alert = std::make_shared<UIAlertView>("提示", "确定要删除吗？", delegate, "取消", std::vector<std::string> { "确定" });
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
        alert->show();
        watched = alert;
    }
    driver.runUntilIdle();
    EXPECT_EQ(take(), (Log { "willPresent", "didPresent" }));
    // The alert brings its own window, placed last in the list and above the normal level.
    ASSERT_EQ(UIWindow::windows().size(), 2u);
    EXPECT_EQ(UIWindow::windows().back()->windowLevel(), UIWindowLevelAlert);
    ASSERT_FALSE(watched.expired());

    // Two buttons side by side, cancel on the left, in the middle of the screen.
    auto cancel = driver.findByText("取消");
    auto confirm = driver.findByText("确定");
    ASSERT_TRUE(cancel && confirm);
    EXPECT_LT(cancel->frame().origin.x, confirm->frame().origin.x);
    EXPECT_EQ(cancel->frame().origin.y, confirm->frame().origin.y);
    CGRect panel = watched.lock()->frame();
    EXPECT_NEAR(CGRectGetMidY(panel), 667 / 2.0, 1);
    EXPECT_EQ(panel.size.width, SystemDialogView::kAlertWidth);

    // The screen behind is dimmed, the panel is light.
    const CGImage& screen = driver.render();
    EXPECT_LT(screen.pixelAt(20, 20).red, 180);
    // The image has two pixels per point, so column 375 is the middle of the screen and + 20 means
    // 10 points below the panel's top edge.
    EXPECT_GT(screen.pixelAt(375, static_cast<int>(panel.origin.y * 2 + 20)).red, 230);

    EXPECT_TRUE(driver.tap(confirm));
    EXPECT_EQ(take(), (Log { "clicked 1", "willDismiss 1", "didDismiss 1" }));
    EXPECT_EQ(UIWindow::windows().size(), 1u);
    // Closing has to release the last reference; otherwise each alert shown would stay in memory.
    EXPECT_TRUE(watched.expired());
}

TEST_F(DialogTest, DismissingInCodeSkipsTheClick)
{
    auto delegate = std::make_shared<AlertDelegate>(log);
    auto alert = std::make_shared<UIAlertView>("", "三个按钮", delegate, "取消", std::vector<std::string> { "一", "二" });
    alert->show();
    driver.runUntilIdle();
    EXPECT_TRUE(alert->isVisible());
    // Three buttons stack, the cancel button last.
    EXPECT_GT(driver.findByText("取消")->frame().origin.y, driver.findByText("二")->frame().origin.y);
    take();

    // Reports index 2 as if that button had been used, but no "clicked" entry may appear, since
    // nobody tapped it.
    alert->dismissWithClickedButtonIndex_animated(2, false);
    EXPECT_EQ(take(), (Log { "willDismiss 2", "didDismiss 2" }));
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(driver.findByText("三个按钮"));
}

TEST_F(DialogTest, ActionSheetIndexesAndTaps)
{
    auto delegate = std::make_shared<SheetDelegate>(log);
    auto sheet = std::make_shared<UIActionSheet>("更换头像", delegate, "取消", "删除", std::vector<std::string> { "拍照", "相册" });
    // The destructive button comes first with 0, the two others take 1 and 2, and the cancel
    // button is last with 3.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    sheet->showInView(window.get());
    driver.runUntilIdle();
    EXPECT_EQ(CGRectGetMaxY(sheet->frame()), 667 - SystemDialogView::kMargin);
    EXPECT_GT(driver.findByText("取消")->frame().origin.y, driver.findByText("相册")->frame().origin.y);

    EXPECT_TRUE(driver.tap(driver.findByText("相册")));
    EXPECT_EQ(take(), (Log { "clicked 2", "didDismiss 2" }));

    // With no destructive button and no others, the cancel button moves up to index 0.
    auto onlyCancel = std::make_shared<UIActionSheet>("", delegate, "取消", std::nullopt, std::vector<std::string> {});
    EXPECT_EQ(onlyCancel->numberOfButtons(), 1);
    onlyCancel->showInView(window.get());
    driver.runUntilIdle();
    EXPECT_TRUE(driver.tap(driver.findByText("取消")));
    EXPECT_EQ(take(), (Log { "clicked 0", "didDismiss 0" }));
    // Gone: a second tap there reaches nothing.
    EXPECT_FALSE(driver.findByText("取消"));
}

TEST_F(DialogTest, AlertControllerDismissesBeforeTheHandlerRuns)
{
    auto screen = std::make_shared<DialogScreen>(log);
    window->setRootViewController(screen);
    auto alert = UIAlertController::alertControllerWithTitle_message_preferredStyle("提示", "现在登录？", UIAlertControllerStyle::Alert);
    alert->addAction(UIAlertAction::actionWithTitle_style_handler("取消", UIAlertActionStyle::Cancel, nullptr));
    // Looks at the presentation at the moment the handler runs, so the log entry itself shows
    // whether the alert was already gone. A handler may then present something new from the same
    // screen.
    alert->addAction(UIAlertAction::actionWithTitle_style_handler("确定", UIAlertActionStyle::Default, [&](UIAlertAction& action) {
        log->push_back("handler " + action.title() + (screen->presentedViewController() ? " presented" : " dismissed"));
    }));
    screen->presentViewController_animated_completion(alert, true, nullptr);
    driver.runUntilIdle();
    EXPECT_EQ(screen->presentedViewController(), alert);
    // Unlike an ordinary presented screen, the alert leaves the presenter's view in its window and
    // goes into a window of its own.
    EXPECT_EQ(screen->view()->window(), window.get());
    EXPECT_EQ(alert->view()->window()->windowLevel(), UIWindowLevelAlert);
    EXPECT_LT(driver.findByText("取消")->frame().origin.x, driver.findByText("确定")->frame().origin.x);

    EXPECT_TRUE(driver.tap(driver.findByText("确定")));
    // The handler's entry stands alone: the screen never heard willDisappear.
    EXPECT_EQ(take(), (Log { "handler 确定 dismissed" }));
    EXPECT_EQ(UIWindow::windows().size(), 1u);
}

TEST_F(DialogTest, TappingBesideAnActionSheetCancels)
{
    auto screen = std::make_shared<DialogScreen>(log);
    window->setRootViewController(screen);
    auto sheet = UIAlertController::alertControllerWithTitle_message_preferredStyle("", "", UIAlertControllerStyle::ActionSheet);
    // Added first but placed below the other button, so the style decides the position and not the
    // order of adding.
    sheet->addAction(UIAlertAction::actionWithTitle_style_handler("取消", UIAlertActionStyle::Cancel, [&](UIAlertAction&) {
        log->push_back("cancel");
    }));
    sheet->addAction(UIAlertAction::actionWithTitle_style_handler("分享", UIAlertActionStyle::Default, nullptr));
    screen->presentViewController_animated_completion(sheet, false, nullptr);
    window->layoutIfNeeded();
    driver.runUntilIdle();
    EXPECT_GT(driver.findByText("取消")->frame().origin.y, driver.findByText("分享")->frame().origin.y);

    // A point well above the sheet. The tap outside counts as choosing the cancel action, so its
    // handler runs and the sheet closes.
    driver.tapAt({ 187, 100 });
    EXPECT_EQ(take(), (Log { "cancel" }));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

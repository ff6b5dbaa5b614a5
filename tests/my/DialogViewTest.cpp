/*
 * Shows DialogView in the app's window and taps its buttons by title, checking its state, its
 * views and its callbacks. One test takes a dialog through asking, updating, failure, retry and
 * success; the other gives up from the asking and from the updating state.
 */
#include "tests/my/MyScreenTest.h"

#include "Controller/Personal/DialogView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "shell/AppDelegate.h"
#include "shell/Window.h"

namespace {

class DialogViewTest : public MyScreenTest {
protected:
    // Only direct subviews of the window are counted.
    long dialogsInWindow()
    {
        long count = 0;
        for (const auto& view : app->window()->subviews())
            count += dynamic_cast<DialogView*>(view.get()) != nullptr;
        return count;
    }

    // A failed ASSERT_TRUE leaves this helper, not the test that called it.
    void tapText(const std::string& text)
    {
        auto button = driver.findByText(text);
        ASSERT_TRUE(button) << text;
        ASSERT_TRUE(driver.tap(button)) << text;
        layOut();
    }
};

} // namespace

TEST_F(DialogViewTest, AskUpdateFailRetryAndSucceed)
{
    auto dialog = std::make_shared<DialogView>();
    int imports = 0;
    int cancels = 0;
    dialog->setConfirmBtnTap([&] { ++imports; });
    dialog->setCancelBtnTap([&] { ++cancels; });
    dialog->show();
    // The second call must not add the dialog again, hence the count of 1 below.
    dialog->show();
    layOut();
    EXPECT_EQ(dialogsInWindow(), 1);
    EXPECT_EQ(dialog->viewState(), DialogView::Asking);
    EXPECT_TRUE(driver.findByText("亲，是否导入历史订阅数据？"));
    EXPECT_TRUE(driver.findByText("（友情提示：放弃导入后将自动删除老数据）"));

    tapText("立即导入");
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(dialog->viewState(), DialogView::Updating);
    EXPECT_EQ(dialog->titleLabel()->text(), "您的订阅数据更新中...");
    EXPECT_TRUE(dialog->leftButton()->isHidden());
    // With the left button hidden the right one spans 23 to 261; in the failed state it starts at
    // 151 again.
    EXPECT_EQ(dialog->rightButton()->frame().origin.x, 23);
    EXPECT_EQ(dialog->rightButton()->frame().size.width, 238);
    // Kept to check that the failed state still uses the same image.
    auto stretched = dialog->rightButton()->backgroundImageForState(UIControlStateNormal);
    EXPECT_TRUE(stretched);

    // The failure stays until the user acts: an update shown meanwhile is
    // ignored, and the retry always reaches the update.
    dialog->showFailedView();
    dialog->showUpdatingView();
    layOut();
    EXPECT_EQ(dialog->viewState(), DialogView::Failed);
    EXPECT_EQ(dialog->titleLabel()->text(), "您的订阅数据更新失败了哦！");
    EXPECT_EQ(dialog->rightButton()->frame().origin.x, 151);
    EXPECT_EQ(dialog->rightButton()->backgroundImageForState(UIControlStateNormal), stretched);
    // Retrying runs the confirm callback again, so imports goes from 1 to 2.
    tapText("重试");
    EXPECT_EQ(imports, 2);
    EXPECT_EQ(dialog->viewState(), DialogView::Updating);

    dialog->showSuccessedView();
    layOut();
    EXPECT_EQ(dialog->viewState(), DialogView::Succeeded);
    EXPECT_TRUE(dialog->dialogView()->isHidden());
    EXPECT_FALSE(dialog->successView()->isHidden());
    // Passes the success display and the fade, with 0.1 to spare, so the dialog goes without a
    // tap.
    driver.advance(DialogView::kSuccessShownFor + DialogView::kFadeDuration + 0.1);
    layOut();
    EXPECT_TRUE(waitFor([&] { return dialogsInWindow() == 0; }));
    EXPECT_EQ(cancels, 0);
}

TEST_F(DialogViewTest, GivingUpCancelsAndGoesAtOnce)
{
    // The first title is tapped while asking, the second while updating, so the second pass moves
    // the dialog on first.
    for (const char* giveUp : { "放弃导入", "放弃更新" }) {
        auto dialog = std::make_shared<DialogView>();
        int cancels = 0;
        dialog->setCancelBtnTap([&] { ++cancels; });
        dialog->show();
        if (std::string(giveUp) == "放弃更新")
            dialog->showUpdatingView();
        layOut();
        tapText(giveUp);
        EXPECT_EQ(cancels, 1) << giveUp;
        EXPECT_EQ(dialog->viewState(), DialogView::Idle) << giveUp;
        // No time is advanced before this check, so the removal cannot depend on a fade.
        EXPECT_EQ(dialogsInWindow(), 0) << giveUp;
    }
}

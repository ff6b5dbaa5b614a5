/*
 * Checks what an alert shows and reports: the title it falls back to, when its handler block runs
 * relative to the dismissal, the colours, images and layout of the update look, and which kind of
 * alert the bridge builds for a system version. Tests that need an alert on screen call show and
 * let half a second pass before they inspect or tap it. The system version belongs to the shared
 * current device, so the fixture puts it back after each test.
 */
#include "WidgetTestCase.h"

#include "UIHelper/AlertView.h"
#include "UIHelper/AlertViewBridge.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"

class AlertViewTest : public WidgetTestCase {
protected:
    void TearDown() override
    {
        // TearDown also runs when an ASSERT ends a test body early, which a reset at the end of
        // the test would miss.
        UIDevice::currentDevice().setSystemVersion("8.0");
        WidgetTestCase::TearDown();
    }
};

TEST_F(AlertViewTest, AMissingTitleReadsAsANotice)
{
    EXPECT_EQ(AlertView::create("", "确定删除吗？", "取消", "删除")->title(), "提示");
    EXPECT_EQ(AlertView::create("更新", "有新版本", "取消", std::nullopt)->title(), "更新");
    // The nullopt leaves only the cancel button, hence 1.
    EXPECT_EQ(AlertView::create("", "x", "好", std::nullopt)->numberOfButtons(), 1);
}

TEST_F(AlertViewTest, TheBlockRunsOnceAtTheTapOrAfterTheAlertHasGone)
{
    for (bool whenDismissed : { false, true }) {
        SCOPED_TRACE(whenDismissed);
        auto alert = AlertView::create("", "确定删除这条记录吗？", "取消", "删除");
        // A list instead of a single value, so that a second call for the same tap shows up as an
        // extra entry.
        std::vector<long> indexes;
        bool visibleAtCall = false;
        alert->setViewType(AlertView::Delete);
        alert->setHandleWhenDismissed(whenDismissed);
        alert->setHandleBlock([&](AlertView& shown, long index) {
            indexes.push_back(index);
            // This has to be read inside the block: half a second after the tap the alert is gone
            // in both modes.
            visibleAtCall = shown.isVisible();
        });
        alert->show();
        advance(0.5);
        ASSERT_TRUE(alert->isVisible());
        EXPECT_TRUE(driver.tap(driver.findByText("删除")));
        advance(0.5);
        EXPECT_EQ(indexes, (std::vector<long> { 1 }));
        EXPECT_EQ(visibleAtCall, !whenDismissed);
        EXPECT_FALSE(alert->isVisible());
    }
}

TEST_F(AlertViewTest, AnUpdatePromptGetsTheUpdateLook)
{
    auto alert = AlertView::create("发现新版本", "修复了一些问题", "以后再说", "立即更新");
    alert->setViewType(AlertView::Update);
    alert->show();
    advance(0.5);
    // Buttons are numbered in the order create takes their titles: cancel is 0, the other one 1.
    auto confirm = alert->buttonAtIndex(1);
    auto cancel = alert->buttonAtIndex(0);
    EXPECT_EQ(confirm->titleColorForState(UIControlStateNormal), colorWithHexString("5dc82a"));
    EXPECT_EQ(confirm->backgroundImageForState(UIControlStateNormal), UIImage::imageNamed("alert_update_normal"));
    EXPECT_EQ(cancel->titleColorForState(UIControlStateNormal), colorWithHexString("f06f48"));
    EXPECT_EQ(cancel->backgroundImageForState(UIControlStateNormal), UIImage::imageNamed("alert_normal"));
    EXPECT_EQ(confirm->titleColorForState(UIControlStateHighlighted), colorWithHexString("fea61b"));
    EXPECT_EQ(alert->messageLabel()->font().pointSize(), 13);
    EXPECT_EQ(alert->titleLabel()->textColor(), colorWithHexString("48423c"));

    // The separator runs under the title; two buttons sit either side of
    // the middle, at the bottom of the panel.
    CGRect panel = alert->bounds();
    ASSERT_EQ(alert->separatorImageView()->superview(), alert->backgroundImageView().get());
    EXPECT_EQ(alert->separatorImageView()->frame().origin.y, CGRectGetMaxY(alert->titleLabel()->frame()) + 10);
    EXPECT_EQ(CGRectGetMaxX(cancel->frame()), panel.size.width / 2 - 16);
    EXPECT_EQ(confirm->frame().origin.x, panel.size.width / 2 + 16);
    EXPECT_EQ(CGRectGetMaxY(confirm->frame()), panel.size.height - 15);
    EXPECT_GE(confirm->frame().origin.y, CGRectGetMaxY(alert->messageLabel()->frame()));

    auto screen = renderedScreen("alert-update");
    ASSERT_TRUE(screen);
    CGRect confirmOnScreen = confirm->convertRect_toView(confirm->bounds(), nullptr);
    // The bounds enclose the title colour 5dc82a, which is red 93, green 200, blue 42.
    EXPECT_GT(countPixels(*screen, confirmOnScreen, [](CGPixel p) { return p.green > 150 && p.red < 150 && p.blue < 100; }), 30);
    driver.tap(cancel);
    advance(0.5);
}

TEST_F(AlertViewTest, TheBridgeChoosesByTheSystemVersion)
{
    AlertViewBridge modern("领取成功", "礼包码已复制", nullptr, "知道了", std::nullopt);
    ASSERT_TRUE(modern.alertController());
    EXPECT_FALSE(modern.alertView());
    EXPECT_TRUE(modern.alertController()->actions().empty());
    EXPECT_EQ(modern.alertController()->message(), "礼包码已复制");

    // The version has to be lowered before the second bridge is constructed, because the choice
    // between controller and view is already made when the constructor returns.
    UIDevice::currentDevice().setSystemVersion("7.1.2");
    AlertViewBridge older("", "礼包码已复制", nullptr, "知道了", "去使用");
    ASSERT_TRUE(older.alertView());
    EXPECT_EQ(older.alertView()->title(), "提示");
    EXPECT_EQ(older.alertView()->numberOfButtons(), 2);
}

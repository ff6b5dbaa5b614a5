/*
 * Checks the action sheet's buttons, drawing and callback, and the helper that puts extra buttons
 * on the keyboard. The sheet tests open a sheet in the window, let half a second pass for it to
 * appear, tap a button found by its title and compare the indexes the block heard. The keyboard
 * tests move focus between a watched and an unwatched field and look at which view holds each
 * button.
 */
#include "WidgetTestCase.h"

#include "UIHelper/KeyboardHelper.h"
#include "UIHelper/WVTXActionSheet.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"

class ActionSheetTest : public WidgetTestCase { };

TEST_F(ActionSheetTest, TheBlockHearsTheTappedButtonOnce)
{
    std::vector<long> indexes;
    // Without a destructive or another title the sheet has only its cancel button, hence the count
    // of 1.
    auto sheet = WVTXActionSheet::actionSheetWithTitle_cancelButtonTitle_destructiveButtonTitle_otherButtonTitles_HandleBlock(
        "清除缓存", "取消", std::nullopt, std::nullopt, [&](long index) { indexes.push_back(index); });
    EXPECT_EQ(sheet->numberOfButtons(), 1);
    sheet->showInView(window.get());
    advance(0.5);
    EXPECT_TRUE(driver.tap(driver.findByText("取消")));
    advance(0.5);
    EXPECT_EQ(indexes, (std::vector<long> { sheet->cancelButtonIndex() }));
    EXPECT_FALSE(sheet->isVisible());

    // The same sheet can be shown again, but its block has been used up by the first tap, so the
    // list keeps its single entry.
    sheet->showInView(window.get());
    advance(0.5);
    EXPECT_TRUE(driver.tap(driver.findByText("取消")));
    advance(0.5);
    EXPECT_EQ(indexes.size(), 1u);
}

TEST_F(ActionSheetTest, AnOpenSheetDrawsItsButtonsAlongTheBottom)
{
    std::vector<long> indexes;
    auto sheet = WVTXActionSheet::actionSheetWithTitle_cancelButtonTitle_destructiveButtonTitle_otherButtonTitles_HandleBlock(
        "分享到", "取消", "删除", "复制链接", [&](long index) { indexes.push_back(index); });
    ASSERT_EQ(sheet->numberOfButtons(), 3);
    // The destructive button comes first with index 0 and the copy button follows with 1, the
    // index the block must hear at the end.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    sheet->showInView(window.get());
    advance(0.5);

    auto screen = renderedScreen("action-sheet-open");
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->CGImage()->height(), 1334);
    // The screen above is dimmed; the sheet's panel is light.
    EXPECT_LT(pixelAt(*screen, 187, 100).red, 200);
    auto copyButton = driver.findByText("复制链接");
    ASSERT_TRUE(copyButton);
    // Converting to a null view gives window coordinates, which the pixel checks need, as the
    // button's own bounds start at its corner.
    CGRect copyOnScreen = copyButton->convertRect_toView(copyButton->bounds(), nullptr);
    EXPECT_GT(copyOnScreen.origin.y, 450);
    EXPECT_GT(pixelAt(*screen, copyOnScreen.origin.x + 4, copyOnScreen.origin.y + 4).red, 230);
    // The destructive title is red.
    auto deleteButton = driver.findByText("删除");
    CGRect deleteOnScreen = deleteButton->convertRect_toView(deleteButton->bounds(), nullptr);
    // Counting reddish pixels over the button's area, with a low threshold, keeps the check
    // independent of the exact shapes of the letters.
    EXPECT_GT(countPixels(*screen, deleteOnScreen, [](CGPixel p) { return p.red > 200 && p.green < 120; }), 20);

    EXPECT_TRUE(driver.tap(copyButton));
    advance(0.5);
    EXPECT_EQ(indexes, (std::vector<long> { 1 }));
}

class KeyboardHelperTest : public WidgetTestCase {
protected:
    void SetUp() override
    {
        WidgetTestCase::SetUp();
        // The two fields differ in what the helper watches: only tag 7 is given to it, so the
        // field tagged 8 counts as unwatched.
        watched = makeField(7, 100);
        other = makeField(8, 160);
        done = makeButton(KeyboardHelper::kWatchedOnlyButtonTag, CGRectMake(300, 0, 75, 30));
        extra = makeButton(5, CGRectMake(0, 0, 75, 30));
        helper->setEditViewTags({ 7 });
        // Both buttons are handed over without a superview; the helper adds them to the keyboard
        // and takes them off, which the tests follow through superview().
        helper->setOtherButtonToAdd({ done, extra });
    }

    std::shared_ptr<UITextField> makeField(long tag, CGFloat y)
    {
        auto field = std::make_shared<UITextField>(CGRectMake(20, y, 335, 40));
        field->setTag(tag);
        window->addSubview(field);
        return field;
    }

    static std::shared_ptr<UIButton> makeButton(long tag, const CGRect& frame)
    {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setTag(tag);
        button->setFrame(frame);
        return button;
    }

    // The helper is made together with the fixture, before SetUp creates the fields and any
    // keyboard appears.
    std::shared_ptr<KeyboardHelper> helper = std::make_shared<KeyboardHelper>(CGRectMake(0, 0, 375, 40));
    std::shared_ptr<UITextField> watched;
    std::shared_ptr<UITextField> other;
    std::shared_ptr<UIButton> done;
    std::shared_ptr<UIButton> extra;
};

TEST_F(KeyboardHelperTest, AWatchedFieldGetsTheButtonsOnTheKeyboard)
{
    EXPECT_TRUE(driver.tap(watched));
    advance(0.5);
    ASSERT_TRUE(UIKeyboard::shared().isVisible());
    // Focus on the watched field makes it the edit item, and both buttons go into one view that
    // has the keyboard's shown frame.
    EXPECT_EQ(helper->editItem(), watched.get());
    ASSERT_TRUE(helper->pSysKeyboardView());
    EXPECT_EQ(helper->pSysKeyboardView()->frame(), UIKeyboard::shared().shownFrame());
    EXPECT_EQ(done->superview(), helper->pSysKeyboardView().get());
    EXPECT_EQ(extra->superview(), helper->pSysKeyboardView().get());

    // An unwatched field loses only the button tagged 1354.
    EXPECT_TRUE(driver.tap(other));
    advance(0.5);
    EXPECT_EQ(helper->editItem(), nullptr);
    EXPECT_EQ(done->superview(), nullptr);
    EXPECT_EQ(extra->superview(), helper->pSysKeyboardView().get());

    // Once the keyboard is gone the button that had stayed for the unwatched field is removed too,
    // and the helper lets go of its keyboard view.
    other->resignFirstResponder();
    advance(0.5);
    EXPECT_FALSE(UIKeyboard::shared().isVisible());
    EXPECT_EQ(extra->superview(), nullptr);
    EXPECT_FALSE(helper->pSysKeyboardView());
}

TEST_F(KeyboardHelperTest, WithoutAKeyboardUpNoButtonIsAdded)
{
    // The notification is posted by hand while no field has focus. The helper must find that no
    // keyboard is up and leave the buttons where they are.
    NSNotificationCenter::defaultCenter().postNotification(UIKeyboardDidShowNotification);
    EXPECT_FALSE(helper->pSysKeyboardView());
    EXPECT_EQ(done->superview(), nullptr);
    EXPECT_EQ(helper->backgroundColor(), UIColor(124 / 255.0, 133 / 255.0, 144 / 255.0, 1));
}

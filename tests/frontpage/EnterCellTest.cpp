/*
 * Shows the entry grid and a menu button in the launched app's window and checks flips, taps and
 * icons. An animator put in place of the real one records each view animation and completes it at
 * once, so tests count flips from the records, while delays between lines still need the driver's
 * clock to advance. Cells and buttons added to the window are remembered and removed before the
 * app is torn down.
 */
#include "tests/games/GameScreenTest.h"

#include "Controller/FrontPage/EnterCell.h"
#include "Controller/FrontPage/MenuButton.h"
#include "Controller/Game/GTopViewController.h"
#include "platform/foundation/JSON.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewAnimator.h"

namespace {

// Keeps the view animations it is handed and finishes them at once.
class RecordingAnimator : public UIViewAnimator {
public:
    // The record is stored before the completion runs, so an animation started from the completion
    // lands after it and the order of records stays the order of starting.
    void animate(UIViewAnimationRecord record, std::function<void(bool)> completion) override
    {
        records.push_back(std::move(record));
        if (completion)
            completion(true);
    }
    void addLayerAnimation(UIView&, const std::string&, const std::shared_ptr<CAAnimation>&) override { }

    // The flips of `view`, as their directions.
    std::vector<unsigned long> flipsOf(const UIView& view) const
    {
        std::vector<unsigned long> flips;
        for (const auto& record : records) {
            // The duration separates flips from other transitions on the same view, and a view
            // that has gone locks to null and matches nothing. The mask keeps just the transition
            // bits of the options, so the result compares directly with the flip constants.
            if (record.transitionView.lock().get() == &view && record.duration == EnterCell::kFlipDuration)
                flips.push_back(record.options & (7ul << 20));
        }
        return flips;
    }

    // How many times the icons and names of `cell` turned over.
    size_t flipsIn(const EnterCell& cell) const
    {
        // An icon and its name count separately: eight filled slots turning over once give 16.
        size_t count = 0;
        for (size_t slot = 0; slot < EnterCell::kSlotCount; ++slot)
            count += flipsOf(*cell.iconView(slot)).size() + flipsOf(*cell.label(slot)).size();
        return count;
    }

    std::vector<UIViewAnimationRecord> records;
};

// `count` entries named after `prefix`; the first opens the rank screen.
Array entries(const std::string& prefix, int count)
{
    Array list;
    for (int i = 0; i < count; ++i) {
        // The padding around the picture address and the first link is deliberate: a tap on the
        // first entry must open the rank screen in spite of it.
        list.push_back(Value::dictionary({ { "name", prefix + std::to_string(i) }, { "image", " http://127.0.0.1:9/icon.png\n" },
            { "url", i == 0 ? " app.orvik://gl/rankentry " : "app.orvik://gl/gamelibraryentry" } }));
    }
    return list;
}

} // namespace

// The older entry grid shown in the launched app's window, tapped there.
class EnterCellTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        // Installed after the base has launched the app, so animations from the launch are not
        // recorded.
        UIViewAnimator::setCurrent(animator);
    }

    void TearDown() override
    {
        // The window belongs to the app, not to a cell, so what a test added has to be taken out
        // by hand.
        for (const auto& cell : shown)
            cell->removeFromSuperview();
        UIViewAnimator::setCurrent(nullptr);
        GameScreenTest::TearDown();
    }

    std::shared_ptr<EnterCell> show()
    {
        auto cell = EnterCell::loadFromXib();
        cell->setFrame(CGRectMake(0, 100, UIScreen::mainScreen().bounds().size.width, 160));
        // Placed in the window above the navigation view, so that taps reach the cell and not the
        // screen beneath.
        navigation().view()->window()->addSubview(cell);
        shown.push_back(cell);
        layOut();
        return cell;
    }

    std::shared_ptr<RecordingAnimator> animator = std::make_shared<RecordingAnimator>();
    std::vector<std::shared_ptr<UIView>> shown;
};

TEST_F(EnterCellTest, ANewListFlipsOnceLineByLineForEveryCell)
{
    auto cell = show();
    cell->loadDataWithModel(entries("flip", 8));
    driver.runUntilIdle();
    const unsigned long fromLeft = UIViewAnimationOptionTransitionFlipFromLeft;
    const unsigned long fromRight = UIViewAnimationOptionTransitionFlipFromRight;
    // Slots 0 to 3 form the first line and 4 to 7 the second. At this point the second line must
    // not have begun.
    for (size_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(animator->flipsOf(*cell->iconView(slot)), std::vector<unsigned long> { fromLeft }) << slot;
        EXPECT_EQ(animator->flipsOf(*cell->label(slot)), std::vector<unsigned long> { fromRight }) << slot;
        EXPECT_TRUE(animator->flipsOf(*cell->iconView(slot + 4)).empty()) << slot;
    }
    // The second line turns a moment later, from the right.
    driver.advance(EnterCell::kSecondLineDelay + 0.05);
    driver.runUntilIdle();
    for (size_t slot = 4; slot < 8; ++slot) {
        EXPECT_EQ(animator->flipsOf(*cell->iconView(slot)), std::vector<unsigned long> { fromRight }) << slot;
        EXPECT_EQ(cell->label(slot)->text(), "flip" + std::to_string(slot));
        EXPECT_FALSE(cell->iconView(slot)->isHidden());
    }

    // Its own list again turns nothing over, also after another cell
    // turned the same list over.
    EXPECT_EQ(animator->flipsIn(*cell), 16u);
    // Refreshing the red points must not count as a new list. The second cell then flips the same
    // entries for itself, 16 times, which shows that each cell remembers its own list.
    cell->updateRedPoint();
    auto other = show();
    other->loadDataWithModel(entries("flip", 8));
    cell->loadDataWithModel(entries("flip", 8));
    driver.advance(1);
    driver.runUntilIdle();
    EXPECT_EQ(animator->flipsIn(*cell), 16u);
    EXPECT_EQ(animator->flipsIn(*other), 16u);

    // A shorter list turns over and hides the slots it leaves empty.
    cell->loadDataWithModel(entries("short", 6));
    driver.advance(1);
    driver.runUntilIdle();
    // Six entries turn six icons and six names, 12 on top of the earlier 16. Slots 6 and 7 are
    // hidden without a flip.
    EXPECT_EQ(animator->flipsIn(*cell), 16u + 12u);
    for (size_t slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(cell->iconView(slot)->isHidden(), slot >= 6) << slot;
        EXPECT_EQ(cell->label(slot)->isHidden(), slot >= 6) << slot;
    }
}

TEST_F(EnterCellTest, ATapReportsTheEntryAndOpensItsAddress)
{
    auto cell = show();
    cell->loadDataWithModel(entries("tap", 12));
    // Lets the delayed second line finish before the tap, so the grid is at rest.
    driver.advance(1);
    layOut();
    ASSERT_TRUE(driver.tap(cell->iconView(0)));
    EXPECT_TRUE(waitFor([&] {
        layOut();
        return dynamic_cast<GTopViewController*>(topScreen()) != nullptr;
    }));
    // The reported event ends with the entry's own name, here "tap0".
    EXPECT_TRUE(hasPlainEvent("2级tab-头条tap0"));
}

TEST_F(EnterCellTest, WithoutAnimationTheIconsAreTheBuiltInOnes)
{
    auto cell = show();
    cell->loadDataWithModel(entries("still", 3));
    // Applies the list already loaded, this time without animation. Slot 0 takes picture 1, slot 1
    // picture 2 and so on; the pointers are compared, so it must be the very image that the name
    // lookup returns.
    cell->loadButtonImageAndTitleWithAnimation(false);
    for (size_t slot = 0; slot < 3; ++slot) {
        auto icon = UIImage::imageNamed("i32_icon_head_" + std::to_string(slot + 1));
        ASSERT_TRUE(icon) << slot;
        EXPECT_EQ(cell->iconView(slot)->imageForState(UIControlStateNormal), icon) << slot;
    }
}

TEST_F(EnterCellTest, MenuButtonIsAPlainButtonThatSendsItsAction)
{
    auto button = std::make_shared<MenuButton>(CGRectMake(20, 120, 60, 60));
    navigation().view()->window()->addSubview(button);
    // Remembered with the cells so that TearDown removes it too.
    shown.push_back(button);
    int taps = 0;
    // No target object is needed: the action is the lambda itself, which counts in a local that
    // lives as long as the test body.
    button->addTarget_action_forControlEvents(nullptr, [&taps](UIControl&) { ++taps; }, UIControlEventTouchUpInside);
    layOut();
    EXPECT_FALSE(button->isRed);
    EXPECT_FALSE(button->icoImage);
    EXPECT_FALSE(button->nameTitleLabel);
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(taps, 1);
}

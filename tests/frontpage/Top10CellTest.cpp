/*
 * Checks the geometry and the tapping of a horizontal strip of game buttons. The cell is filled
 * with setDataArray, laid out in the launched app's window, and its strip is searched for
 * TopButton views, whose frames and tags follow their place in the list. A tap comes back through
 * controlEventBlock with a position that counts from 1. Setting a second list builds a new strip
 * and takes the old one out of the view tree.
 */
#include "tests/games/GameScreenTest.h"

#include "Controller/FrontPage/Top10Cell.h"
#include "Controller/FrontPage/TopButton.h"
#include "Model/Game/DailyPromotionModel.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

namespace {

std::shared_ptr<DailyPromotionModel> game(const std::string& name)
{
    auto made = std::make_shared<DailyPromotionModel>();
    made->gameName = name;
    return made;
}

// The TOP10 strip in the launched app's window, tapped there.
class Top10CellTest : public GameScreenTest { };

} // namespace

TEST_F(Top10CellTest, TheStripHoldsAButtonPerGameAndATapHandsItsPosition)
{
    auto cell = Top10Cell::loadFromXib();
    cell->setFrame(CGRectMake(0, 100, 375, 116));
    // Borrows the window of the running app so that taps reach the cell.
    navigation().view()->window()->addSubview(cell);
    cell->setDataArray({ game("龙腾"), game("星际冒险：无尽的征途与远方"), game("仙剑") });
    std::vector<long> tapped;
    cell->controlEventBlock = [&](long position, UIButton&) { tapped.push_back(position); };
    layOut();

    auto strip = cell->strip();
    ASSERT_TRUE(strip);
    // Three buttons of 72 plus a margin of 10 give a width of 226.
    EXPECT_EQ(strip->contentSize(), CGSizeMake(72 * 3 + 10, 116));
    std::vector<std::shared_ptr<TopButton>> buttons;
    // The strip may hold other subviews too, so the cast picks out the buttons.
    for (const auto& view : strip->subviews()) {
        if (auto button = std::dynamic_pointer_cast<TopButton>(view))
            buttons.push_back(button);
    }
    ASSERT_EQ(buttons.size(), 3u);
    for (size_t index = 0; index < buttons.size(); ++index) {
        // Buttons stand side by side without a gap: index 1 starts at x = 72 and has tag 2.
        EXPECT_EQ(buttons[index]->frame(), CGRectMake(72.0 * static_cast<double>(index), 0, 72, 116));
        EXPECT_EQ(buttons[index]->tag(), static_cast<long>(index) + 1);
        EXPECT_EQ(buttons[index]->icoImage()->frame(), CGRectMake(10, 12, 62, 62));
    }
    EXPECT_EQ(buttons[0]->nameTitleLabel()->text(), "龙腾");
    EXPECT_EQ(buttons[0]->nameTitleLabel()->frame().size.height, 13);
    // One line is 13 high, so 26 means two lines.
    EXPECT_EQ(buttons[1]->nameTitleLabel()->frame().size.height, 26) << "a long name wraps";

    ASSERT_TRUE(driver.tap(buttons[1]));
    // The middle button reports 2, its one-based position, and not its index 1.
    EXPECT_EQ(tapped, std::vector<long> { 2 });

    // A new list replaces the strip.
    cell->setDataArray({ game("仙剑") });
    layOut();
    // One button: 72 + 10 = 82.
    EXPECT_EQ(cell->strip()->contentSize(), CGSizeMake(82, 116));
    // `strip` still holds the old view, which is what allows asking whether it was detached.
    EXPECT_FALSE(strip->superview());
    // The window belongs to the app and not to the cell, so take the cell out again.
    cell->removeFromSuperview();
}

TEST(TopButton, IsAlways72By116)
{
    TopButton button(CGRectMake(5, 5, 300, 20));
    // Neither the origin nor the size passed in is used.
    EXPECT_EQ(button.frame(), CGRectMake(0, 0, 72, 116));
    // The label starts 10 from the left and is 62 wide, so it ends at the button's right edge.
    EXPECT_EQ(button.nameTitleLabel()->frame(), CGRectMake(10, 84, 62, 13));
}

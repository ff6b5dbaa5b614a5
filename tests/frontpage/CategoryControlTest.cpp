/*
 * Checks a bar of category buttons that takes its cell widths from a data source and reports taps
 * to a delegate, one object playing both parts here. A test loads titles, colours and pictures,
 * then moves the selection by tap or by call and reads it back from the buttons' enabled state,
 * the selected button being the disabled one.
 */
#include "Controller/Search/CategoryControl.h"
#include "Controller/Search/CategoryControlDataSource.h"
#include "Controller/Search/CategoryControlDelegate.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

namespace {

class CategoryOwner : public CategoryControlDataSource, public CategoryControlDelegate {
public:
    // The first cell differs in width from the rest, so the offsets 0, 100 and 100 + 90 = 190 show
    // that widths are added up cell by cell.
    double widthForCategoryControlCell_cellForItemAtIndex(CategoryControl&, long index) override { return index == 0 ? 100 : 90; }
    void categoryControlCell_didSelectAtIndex(CategoryControl&, long index) override { picked.push_back(index); }

    std::vector<long> picked;
};

} // namespace

class CategoryControlTest : public testing::Test {
protected:
    void SetUp() override
    {
        UIScreen::mainScreen().reset();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        bar = std::make_shared<CategoryControl>(CGRectMake(0, 64, 375, 70));
        // The owner is attached before any titles are loaded, because laying out the cells needs
        // its widths.
        bar->dataSource = owner;
        bar->delegate = owner;
        bar->setSelectedIndex(0);
        window->addSubview(bar);
    }

    void TearDown() override { UIWindow::hideAllWindows(); }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<CategoryControl> bar;
    std::shared_ptr<CategoryOwner> owner = std::make_shared<CategoryOwner>();
    UITestDriver driver;
};

TEST_F(CategoryControlTest, TapsSelectAndTellTheOwnerButNotTheSelectedButton)
{
    bar->loadViewWithTitles_withTitleColors_withPictures({ "游戏", "礼包", "视频" }, std::vector<std::string> { "c895e7", "4dc28c", "f98a7e" },
        { "category_game", "category_gift", "category_video" });
    const auto& buttons = bar->buttonArray();
    ASSERT_EQ(buttons.size(), 3u);
    // Cells of their own widths, one after another.
    EXPECT_EQ(buttons[1]->superview()->frame(), CGRectMake(100, 0, 90, 70));
    EXPECT_EQ(buttons[2]->superview()->frame().origin.x, 190);
    // Index 0 was selected in SetUp, before there were any buttons, and must still apply once they
    // are made.
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_EQ(buttons[1]->titleColorForState(UIControlStateDisabled), colorWithHex("4dc28c"));

    ASSERT_TRUE(driver.tap(buttons[0]));
    EXPECT_TRUE(owner->picked.empty());
    ASSERT_TRUE(driver.tap(buttons[2]));
    EXPECT_EQ(owner->picked, (std::vector<long> { 2 }));
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[2]->isEnabled());

    // Moving the selection tells nobody; an index outside the bar is harmless.
    bar->selectItemWithIndex(1);
    // Selecting the same index twice must leave it selected, not toggle it.
    bar->selectItemWithIndex(1);
    EXPECT_FALSE(buttons[1]->isEnabled());
    EXPECT_TRUE(buttons[2]->isEnabled());
    // With three buttons, index 7 matches none: the old selection is given up and no button is
    // left disabled.
    bar->selectItemWithIndex(7);
    EXPECT_TRUE(buttons[1]->isEnabled());
    EXPECT_EQ(owner->picked.size(), 1u);

    // Loading again replaces the buttons, giving one and not four. Without colours passed in, the
    // disabled title falls back to a grey.
    bar->loadViewWithTitles_withPictures({ "视频" }, { "category_video" });
    ASSERT_EQ(bar->buttonArray().size(), 1u);
    EXPECT_EQ(bar->buttonArray()[0]->titleColorForState(UIControlStateDisabled), colorWithHex("#7e7e7e"));
}

/*
 * Drives the category menu, a panel shared by the pages of a game zone, through simulated taps and
 * drags. Opening a zone fills CategoryView's shared instance; a test then enters a page with
 * tapMenu() and works the panel through the bar button, the section headers, the sub-menus or the
 * handle. The panel outlives the pages, so tests check its state together with the navigation
 * stack. Views are looked up after layOut(), since frames and table cells depend on it. The last
 * tests cover the zone's video page and its search entry.
 */
#include "StrategyScreenTest.h"

#include "Controller/FrontPage/ActivityViewController.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/PopGameGiftListViewController.h"
#include "Controller/Search/SearchResultViewController.h"
#include "Controller/Strategy/CatagoryViewCell.h"
#include "Controller/Strategy/CatagoryViewHeader.h"
#include "Controller/Strategy/CategoryView.h"
#include "Controller/Strategy/PopGameNewsListViewController.h"
#include "Controller/Strategy/PopGameVideoListViewController.h"
#include "Controller/Strategy/StrategyLiveViewController.h"
#include "Controller/Video/HotTableView.h"
#include "Model/Strategy/Menu.h"
#include "Model/Video/Column.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "UIHelper/PopMenu.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UINavigationItem.h"

namespace {

// A zone whose menus are: two sections with 4 and 2 sub-menus around one
// without, another without, and a strategy-app menu the category menu
// leaves out.
constexpr const char* kFourSubMenus = R"({"result": {"menu": [
    {"id": 501, "strategyId": 303, "name": "攻略", "type": 3, "subMenus": [
        {"id": 511, "strategyId": 303, "parentId": 501, "name": "入门", "type": 1},
        {"id": 512, "strategyId": 303, "parentId": 501, "name": "进阶", "type": 4, "pageUrl": "https://www.orvik.example/zone/303/up"},
        {"id": 513, "strategyId": 303, "parentId": 501, "name": "职业", "type": 1},
        {"id": 514, "strategyId": 303, "parentId": 501, "name": "副本", "type": 4, "pageUrl": "https://www.orvik.example/zone/303/raid"}]},
    {"id": 502, "strategyId": 303, "name": "新闻", "type": 1, "subMenus": []},
    {"id": 503, "strategyId": 303, "name": "资料", "type": 3, "subMenus": [
        {"id": 521, "strategyId": 303, "parentId": 503, "name": "英雄", "type": 1},
        {"id": 522, "strategyId": 303, "parentId": 503, "name": "装备", "type": 1}]},
    {"id": 505, "strategyId": 303, "name": "视频", "type": 2, "subMenus": []},
    {"id": 504, "strategyId": 303, "name": "宝典", "type": 8, "apkUrl": "orvikbook://zone/303"}]}})";

// Adds to the strategy fixture the ways to find and touch the menu's parts. An ASSERT in a helper
// returns from that helper alone: the failure is recorded, but the calling test goes on.
class CategoryViewTest : public StrategyScreenTest {
protected:
    std::shared_ptr<StrategyHomeViewController> openZoneWithSubMenus()
    {
        // The route has to stand before openZone() loads the menus.
        addContentRoute("test.menus", "rest/cont/strategy/303/menu", kFourSubMenus);
        return openZone(303);
    }

    void tapMenu(StrategyHomeViewController& zone, long index)
    {
        // The index counts the zone's own buttons, in the order of its menu list, and not the
        // category menu's sections.
        auto button = zone.menuButtonAtIndex(index);
        ASSERT_TRUE(button) << index;
        // Clear of the bar at the bottom.
        CGRect frame = button->frame();
        // Growing the rectangle by the bar's height makes the scroll lift the button that much
        // higher, so the tap lands on it and not on the bar.
        frame.size.height += zone.subscriptionView()->frame().size.height;
        zone.scrollView()->scrollRectToVisible_animated(zone.menuView()->convertRect_toView(frame, zone.scrollView().get()), false);
        // Lets the new scroll offset take effect before the tap is aimed.
        layOut();
        ASSERT_TRUE(driver.tap(button)) << index;
        layOut();
    }

    // The category button: the last bar item on the right.
    static std::shared_ptr<UIView> categoryButton(UIViewController& screen)
    {
        auto items = screen.navigationItem()->rightBarButtonItems();
        return items.empty() ? nullptr : items.back()->customView();
    }

    static std::shared_ptr<UIView> moreButton(UIViewController& screen)
    {
        auto items = screen.navigationItem()->rightBarButtonItems();
        // The first of at least two items; with one alone, front and back would be the same view.
        return items.size() < 2 ? nullptr : items.front()->customView();
    }

    static std::shared_ptr<UIView> backButton(UIViewController& screen)
    {
        // Items without a custom view offer nothing to tap and are passed over.
        for (const auto& item : screen.navigationItem()->leftBarButtonItems()) {
            if (item->customView())
                return item->customView();
        }
        return nullptr;
    }

    static CategoryView& menu() { return *CategoryView::sharedCatagoryView(); }

    // Null when the table has no header view for the section, or one of another type, so
    // tapHeader() checks it before use.
    CatagoryViewHeader* header(long section)
    {
        layOut();
        return dynamic_cast<CatagoryViewHeader*>(menu().contentTableView()->headerViewForSection(section));
    }

    void tapHeader(long section)
    {
        auto* shown = header(section);
        ASSERT_TRUE(shown) << section;
        menu().contentTableView()->scrollRectToVisible_animated(shown->frame(), false);
        layOut();
        // The header is looked up again after the scroll instead of reusing shown, because a table
        // may swap its header views as they move in and out of sight.
        ASSERT_TRUE(driver.tap(header(section)->openButton())) << section;
        layOut();
    }

    // The item counts within its row. With three to a row, section 0, row 1, item 0 is the first
    // section's fourth sub-menu: 1 x 3 + 0 = index 3.
    void tapSubMenu(long section, long row, long item)
    {
        layOut();
        auto cell = menu().contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(row, section));
        ASSERT_TRUE(cell);
        // Sub-menus are subviews of the row's cell, not table rows of their own, so the tap goes
        // to the button inside one of them.
        auto sub = std::dynamic_pointer_cast<CatagoryViewCell>(cell->contentView()->subviews().at(static_cast<size_t>(item)));
        ASSERT_TRUE(sub);
        ASSERT_TRUE(driver.tap(sub->btnCell()));
        layOut();
    }

    void tapCategoryButton()
    {
        // Acts on whichever page is on top, and serves both to open and to close the menu.
        ASSERT_TRUE(driver.tap(categoryButton(*topScreen())));
        layOut();
    }

    // Drags the handle up by `fraction` of the panel and lets go.
    void dragHandleUp(double fraction)
    {
        // A null target view means window coordinates, which the drag starts from.
        CGRect handle = menu().handleView()->convertRect_toView(menu().handleView()->bounds(), nullptr);
        CGPoint from { CGRectGetMidX(handle), CGRectGetMidY(handle) };
        // Measured in panel heights, so tests can aim at either side of the half: 0.4 moves up by
        // two fifths of the panel, 0.6 by three fifths.
        CGFloat distance = menu().categoryView()->frame().size.height * static_cast<CGFloat>(fraction);
        driver.drag(from, { from.x, from.y - distance }, 20, 0.4, navigation().view()->window());
        layOut();
    }
};

TEST_F(CategoryViewTest, AZonePageOpensTheZoneMenusAndASecondTapClosesThem)
{
    auto zone = openZone(301);
    // The zone's first menu is 101, a news list, and the category menu must later report it as the
    // selected one.
    tapMenu(*zone, 0);
    auto* news = dynamic_cast<PopGameNewsListViewController*>(topScreen());
    ASSERT_TRUE(news);
    ASSERT_EQ(news->navigationItem()->rightBarButtonItems().size(), 2u);
    EXPECT_FALSE(CategoryView::isCategoryOpen());
    tapCategoryButton();
    ASSERT_TRUE(CategoryView::isCategoryOpen());
    // Every menu but the strategy app's, one section each, all folded.
    std::vector<int32_t> ids;
    for (const auto& shown : menu().menuArray())
        ids.push_back(shown->ID);
    // The gap between 107 and 109 is the menu left out.
    EXPECT_EQ(ids, (std::vector<int32_t> { 101, 102, 103, 104, 105, 106, 107, 109, 110 }));
    EXPECT_EQ(menu().selectedMenuID(), 101);
    EXPECT_EQ(menu().frame().origin.y, CategoryView::kTop);
    EXPECT_EQ(menu().categoryView()->frame().origin.y, 0);
    // Section 2 has sub-menus, as its visible flag button tells, yet counts no rows while folded.
    EXPECT_EQ(menu().contentTableView()->numberOfRowsInSection(2), 0);
    EXPECT_EQ(header(2)->openButton()->currentTitle(), "资料");
    EXPECT_FALSE(header(2)->subChannelFlagButton()->isHidden());
    EXPECT_TRUE(header(0)->subChannelFlagButton()->isHidden());
    tapCategoryButton();
    EXPECT_FALSE(CategoryView::isCategoryOpen());
    // Closing leaves the navigation alone: the same page object is still on top.
    EXPECT_EQ(topScreen(), news);
}

TEST_F(CategoryViewTest, OpensOnlyOnceAZoneHasFilledIt)
{
    // Nothing has filled the menu yet, so open() has no effect.
    menu().open();
    EXPECT_FALSE(CategoryView::isCategoryOpen());
    // A zone whose only menus the category menu leaves out has no sections.
    auto app = std::make_shared<Menu>();
    app->type = Menu::kStrategyApp;
    auto download = std::make_shared<Menu>();
    download->type = Menu::kGameDownload;
    // Being given menus isn't enough: both of these types are filtered out, which leaves nothing
    // to show.
    menu().refreshTableViewWithCategory({ app, download });
    menu().open();
    EXPECT_FALSE(CategoryView::isCategoryOpen());
}

TEST_F(CategoryViewTest, SectionsUnfoldTheirSubMenusThreeToARow)
{
    auto zone = openZoneWithSubMenus();
    // Button 1 is 502, a menu without sub-menus, so it leads straight to a page that carries the
    // category button.
    tapMenu(*zone, 1);
    tapCategoryButton();
    // Five menus came in and 504 is dropped, so sections 0 to 3 are 501, 502, 503 and 505.
    ASSERT_EQ(menu().menuArray().size(), 4u);
    auto& table = *menu().contentTableView();
    // Four sub-menus: rows of three and one, the line under the last.
    tapHeader(0);
    EXPECT_EQ(menu().expandedSectionIndex(), 0);
    ASSERT_EQ(table.numberOfRowsInSection(0), 2);
    // The first row is 16 higher than the second, 57 against 41, because its items start 16 down
    // while those of the second row start at 0.
    EXPECT_EQ(table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(0, 0)).size.height, 57);
    EXPECT_EQ(table.rectForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(1, 0)).size.height, 41);
    layOut();
    auto first = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(0, 0));
    auto second = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(1, 0));
    ASSERT_TRUE(first && second);
    std::vector<std::string> names;
    for (const auto& cell : { first, second }) {
        for (const auto& item : cell->contentView()->subviews()) {
            // The second row has one sub-menu to show; places without one are hidden views and
            // must not be counted.
            if (!item->isHidden())
                names.push_back(std::dynamic_pointer_cast<CatagoryViewCell>(item)->btnCell()->currentTitle().value_or(""));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string> { "入门", "进阶", "职业", "副本" }));
    // The second column: 17.75 for the first item's left edge plus one step of 100.75 gives 118.5.
    EXPECT_EQ(first->contentView()->subviews()[1]->frame().origin.x, 17.75 + 100.75);
    EXPECT_EQ(first->contentView()->subviews()[1]->frame().origin.y, 16);
    EXPECT_EQ(second->contentView()->subviews()[0]->frame().origin.y, 0);
    // The line is found by its tag. It shows in a section's last row, one point above the lower
    // edge: 41 - 1 = 40 here, and 57 - 1 = 56 for the single row further down.
    auto lineOf = [](const std::shared_ptr<UITableViewCell>& cell) { return cell->viewWithTag(40); };
    EXPECT_TRUE(lineOf(first)->isHidden());
    EXPECT_FALSE(lineOf(second)->isHidden());
    EXPECT_EQ(lineOf(second)->frame().origin.y, 40);
    EXPECT_TRUE(header(0)->open());

    // Unfolding the third folds the first; its single row has the line at 56.
    tapHeader(2);
    // One section is open at a time, so a single index is enough and the first section loses its
    // rows.
    EXPECT_EQ(menu().expandedSectionIndex(), 2);
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    ASSERT_EQ(table.numberOfRowsInSection(2), 1);
    layOut();
    auto single = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(0, 2));
    ASSERT_TRUE(single);
    EXPECT_EQ(lineOf(single)->frame().origin.y, 56);
    EXPECT_FALSE(header(0)->open());

    // Folding it again.
    tapHeader(2);
    // -1 stands for no open section.
    EXPECT_EQ(menu().expandedSectionIndex(), -1);
    EXPECT_EQ(table.numberOfRowsInSection(2), 0);
}

TEST_F(CategoryViewTest, ChoosingAnEntryGoesBackToTheZoneHomeAndOpensItThere)
{
    auto zone = openZoneWithSubMenus();
    tapMenu(*zone, 1);
    tapCategoryButton();
    ASSERT_EQ(menu().menuArray().size(), 4u);
    tapHeader(0);
    // Row 1, item 0 is sub-menu 514, whose pageUrl ends in raid.
    tapSubMenu(0, 1, 0);
    EXPECT_FALSE(CategoryView::isCategoryOpen());
    auto* page = dynamic_cast<ActivityViewController*>(topScreen());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->activityURL(), "https://www.orvik.example/zone/303/raid");
    // The news page is gone from the stack: the new page sits directly on the zone at index 1, not
    // on the page from which the menu was opened.
    ASSERT_EQ(navigation().viewControllers().size(), 3u);
    EXPECT_EQ(navigation().viewControllers()[1].get(), zone.get());
    // The sub-menu's own id becomes the selected one, not that of its parent, 501.
    EXPECT_EQ(menu().selectedMenuID(), 514);

    // The page on show only closes the menu; a menu without sub-menus opens
    // from its header.
    ASSERT_TRUE(driver.tap(backButton(*page)));
    layOut();
    tapMenu(*zone, 1);
    auto* news = topScreen();
    tapCategoryButton();
    // Section 1 is 502, the menu whose page tapMenu() has just opened.
    tapHeader(1);
    EXPECT_FALSE(CategoryView::isCategoryOpen());
    EXPECT_EQ(topScreen(), news);
    tapCategoryButton();
    // Section 3 is 505, a video menu that isn't on show. Its page takes the place of the news
    // page, so the stack stays at three.
    tapHeader(3);
    EXPECT_FALSE(CategoryView::isCategoryOpen());
    auto* videos = dynamic_cast<PopGameVideoListViewController*>(topScreen());
    ASSERT_TRUE(videos);
    EXPECT_EQ(videos->menuId(), 505);
    EXPECT_EQ(videos->titleString(), "视频");
    EXPECT_EQ(navigation().viewControllers().size(), 3u);
}

TEST_F(CategoryViewTest, UnfoldingAMenuClearsItsBubble)
{
    BubbleRequest bubbles;
    // Stored before the zone opens. Entering 502 takes its 2 off the zone's total, 9 - 2 = 7.
    // Unfolding 503 takes off 4 more, 7 - 4 = 3, and removes the count from its entry, the first
    // in the menu array.
    bubbles.storeStrategyBubble(JSON::parseOrNull(R"({"303": {"id": 303, "count": 9, "menu": [{"id": 503, "count": 4}, {"id": 502, "count": 2}]}})"));
    auto zone = openZoneWithSubMenus();
    tapMenu(*zone, 1);
    EXPECT_EQ((*bubbles.getCachedStrategyBubble())["303"]["count"].longValue(), 7);
    tapCategoryButton();
    tapHeader(2);
    auto cached = bubbles.getCachedStrategyBubble();
    EXPECT_EQ((*cached)["303"]["count"].longValue(), 3);
    EXPECT_FALSE((*cached)["303"]["menu"][0].contains("count"));
}

TEST_F(CategoryViewTest, ADragReleasedUnderHalfHiddenReopensAndOverHalfCloses)
{
    auto zone = openZone(301);
    tapMenu(*zone, 0);
    tapCategoryButton();
    // Less than half the panel's height, so on release it slides back to 0.
    dragHandleUp(0.4);
    EXPECT_TRUE(CategoryView::isCategoryOpen());
    EXPECT_EQ(menu().categoryView()->frame().origin.y, 0);
    // The panel never goes below its place.
    CGRect handle = menu().handleView()->convertRect_toView(menu().handleView()->bounds(), nullptr);
    // Starts 5 above the handle's middle and ends 60 below it, a downward pull of 65 that must
    // leave the panel at 0.
    driver.drag({ CGRectGetMidX(handle), CGRectGetMidY(handle) - 5 }, { CGRectGetMidX(handle), CGRectGetMidY(handle) + 60 }, 10, 0.3,
        navigation().view()->window());
    layOut();
    EXPECT_EQ(menu().categoryView()->frame().origin.y, 0);
    dragHandleUp(0.6);
    EXPECT_FALSE(CategoryView::isCategoryOpen());
    // A tap on the handle closes it too.
    tapCategoryButton();
    ASSERT_TRUE(CategoryView::isCategoryOpen());
    ASSERT_TRUE(driver.tap(menu().handleView()));
    layOut();
    EXPECT_FALSE(CategoryView::isCategoryOpen());
}

TEST_F(CategoryViewTest, BackOnEveryZonePageClosesTheMenuAndTheZoneHomeDropsIt)
{
    // Two gifts lead to a page with a category button; a single gift leads to its detail page,
    // which the next test covers.
    answerGiftsWith(2);
    auto zone = openZone(301);
    // Looks a type up in the zone's own list, the one tapMenu() counts by. -1 means the zone has
    // no such menu.
    auto indexOf = [&](int32_t type) {
        const auto& menus = zone->menusListArray();
        for (size_t i = 0; i < menus.size(); ++i) {
            if (menus[i]->type == type)
                return static_cast<long>(i);
        }
        return -1L;
    };
    for (int32_t type : { Menu::kNews, Menu::kVideos, Menu::kSubMenus, Menu::kWebPage, Menu::kPictures, Menu::kLives, Menu::kGifts }) {
        tapMenu(*zone, indexOf(type));
        UIViewController* page = topScreen();
        ASSERT_NE(page, zone.get()) << type;
        // The web page is handled apart: the menu is opened by a direct call instead of its
        // button, and going back must still leave it closed.
        if (type != Menu::kWebPage) {
            tapCategoryButton();
            ASSERT_TRUE(CategoryView::isCategoryOpen()) << type;
        } else {
            menu().open();
        }
        ASSERT_TRUE(driver.tap(backButton(*page))) << type;
        layOut();
        EXPECT_FALSE(CategoryView::isCategoryOpen()) << type;
        // Each round has to end on the zone home, because the next one taps a button there.
        EXPECT_EQ(topScreen(), zone.get()) << type;
    }
    // The zone home's own back drops the menu with its menus.
    ASSERT_TRUE(driver.tap(backButton(*zone)));
    layOut();
    EXPECT_TRUE(CategoryView::sharedCatagoryView()->menuArray().empty());
}

TEST_F(CategoryViewTest, BackOnAZoneGiftClosesTheMenu)
{
    answerGiftsWith(1);
    auto zone = openZone(301);
    const auto& menus = zone->menusListArray();
    auto gifts = std::find_if(menus.begin(), menus.end(), [](const auto& shown) { return shown->type == Menu::kGifts; });
    ASSERT_NE(gifts, menus.end());
    tapMenu(*zone, gifts - menus.begin());
    auto* detail = dynamic_cast<GiftDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    // No category button is tapped here; open() works because the zone has already filled the
    // menu.
    menu().open();
    ASSERT_TRUE(CategoryView::isCategoryOpen());
    ASSERT_TRUE(driver.tap(backButton(*detail)));
    layOut();
    EXPECT_FALSE(CategoryView::isCategoryOpen());
    EXPECT_EQ(topScreen(), zone.get());
}

TEST_F(CategoryViewTest, MoreClosesTheMenuFirstAndTheCategoryButtonDismissesThePopUpMenu)
{
    auto zone = openZone(301);
    tapMenu(*zone, 0);
    auto* news = topScreen();
    // The pop-up and the category menu must not show together, so opening either one closes the
    // other. The taps check this in both directions.
    ASSERT_TRUE(driver.tap(moreButton(*news)));
    layOut();
    ASSERT_TRUE(PopMenu::isShown());
    tapCategoryButton();
    EXPECT_FALSE(PopMenu::isShown());
    EXPECT_TRUE(CategoryView::isCategoryOpen());
    ASSERT_TRUE(driver.tap(moreButton(*news)));
    layOut();
    EXPECT_FALSE(CategoryView::isCategoryOpen());
    EXPECT_TRUE(PopMenu::isShown());
    // Puts the pop-up away so that it doesn't stay up after the test.
    PopMenu::dismissMenu();
    layOut();
}

TEST_F(CategoryViewTest, TheZoneVideoPageListsTheMenuVideosAndRefreshesWhenHalfAnHourOld)
{
    auto zone = openZone(301);
    tapMenu(*zone, 1);
    auto* videos = dynamic_cast<PopGameVideoListViewController*>(topScreen());
    ASSERT_TRUE(videos);
    // The zone's page has 3 here, the game's page in the next test 2.
    EXPECT_EQ(videos->listRequestSoucre(), 3);
    EXPECT_EQ(videos->menuId(), 102);
    EXPECT_TRUE(videos->isPushFromStrategy());
    EXPECT_EQ(videos->navigationItem()->rightBarButtonItems().size(), 2u);
    const char* path = "/content/cms/v3/rest/cont/strategy/301/menu/102/video";
    // The videos may land in either list, so whichever fills first ends the wait.
    ASSERT_TRUE(waitFor([&] { return !videos->videoTableView()->currentChannelVideoArray().empty() || !videos->videoTableView()->bigPicVideoArray().empty(); }));
    layOut();
    EXPECT_EQ(requestsTo(path).size(), 1u);
    // Half an hour is 1800 seconds: an age of 1799 sends nothing, an age of 1802 sends one
    // request.
    for (auto [age, refreshes] : { std::pair { 1799.0, false }, std::pair { 1802.0, true } }) {
        // The time is kept under the zone's id, 301, and not the menu's, 102. Writing a past date
        // saves waiting for real.
        Config::setLastRefreshDate_forKey(Date::now().dateByAddingTimeInterval(-age), HotTableView::refreshTimeKeyForColumnID(301));
        // Forgets the requests of the first load, so the counts below cover this refresh alone.
        portal().clearRequests();
        videos->refreshVideos();
        // The pull header shows before the list asks.
        driver.advance(1);
        layOut();
        if (refreshes)
            EXPECT_TRUE(waitFor([&] { return requestsTo(path).size() == 1; })) << age;
        else
            EXPECT_TRUE(requestsTo(path).empty()) << age;
    }
}

TEST_F(CategoryViewTest, AGameVideoPageHasNoCategoryButtonAndWithoutAGameNeverRefreshes)
{
    // Built from a route, the page takes contentId 1288 as its game's columnId.
    auto videos = std::dynamic_pointer_cast<PopGameVideoListViewController>(RouteScreenRegistry::shared().makeScreen(
        { .screen = RouteScreen::PopGameVideoListViewController, .contentId = 1288, .title = "剑与远方", .navTitle = "游戏视频", .showHomepage = true }));
    ASSERT_TRUE(videos);
    push(videos);
    EXPECT_EQ(videos->game()->columnId, 1288);
    EXPECT_EQ(videos->listRequestSoucre(), 2);
    EXPECT_EQ(videos->navigationItem()->rightBarButtonItems().size(), 1u);
    navigation().popViewControllerAnimated(false);
    // The first page's requests must be finished before they are cleared, since the check at the
    // end goes through every recorded path.
    driver.runUntilIdle();
    portal().clearRequests();
    // Built without a route, the page has no game, so it shows no items on the right and must not
    // ask for videos.
    auto bare = std::make_shared<PopGameVideoListViewController>();
    push(bare);
    layOut();
    EXPECT_TRUE(bare->navigationItem()->rightBarButtonItems().empty());
    for (const auto& request : portal().requests())
        EXPECT_EQ(request.path.find("/video"), std::string::npos) << request.path;
}

TEST_F(CategoryViewTest, TheSearchEntrySearchesInsideTheZone)
{
    auto zone = openZone(301);
    // Back to the top, so that the search button can be tapped.
    zone->scrollView()->setContentOffset(CGPointZero);
    layOut();
    ASSERT_TRUE(driver.tap(zone->searchButton()));
    layOut();
    auto* search = dynamic_cast<SearchResultViewController*>(topScreen());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->searchType(), SearchTypes::Strategy);
    // The search is tied to the zone by a game code, 20001, and not by the zone id, 301.
    EXPECT_EQ(search->gameCode(), 20001);
}

} // namespace

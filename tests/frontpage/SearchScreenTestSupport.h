/*
 * Gives the tests of the search screens a common way to open a screen, wait for its pane and reach
 * its rows. A test adds its routes first, since a screen opened with a keyword asks at once, then
 * opens the screen, waits with waitForPane and only then touches rows. The search history is
 * shared by the whole process, so it is cleared before and after each test.
 */
#pragma once

#include "tests/games/GameScreenTest.h"

#include "Controller/Search/SearchBoxViewController.h"
#include "Controller/Search/SearchHistoryManager.h"
#include "Controller/Search/SearchResultView.h"
#include "Controller/Search/SearchResultViewController.h"
#include "Controller/Search/SearchViewController.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "shell/Config.h"

#include <memory>
#include <string>

// The search screens in the launched app against the stand-in: screens are
// pushed on the app's navigation controller, typed into and tapped.
class SearchScreenTest : public GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        SearchHistoryManager::resetForTesting();
    }

    void TearDown() override
    {
        // Clears the history while the base fixture is still up, the reverse of the order in
        // SetUp.
        SearchHistoryManager::resetForTesting();
        GameScreenTest::TearDown();
    }

    // Only pushes the screen. Unlike openResults it does no layout, so the caller lays out before
    // looking at views.
    std::shared_ptr<SearchViewController> openSearch(SearchType hotType)
    {
        auto screen = std::make_shared<SearchViewController>();
        screen->setHotType(hotType);
        push(screen);
        return screen;
    }

    std::shared_ptr<SearchResultViewController> openResults(SearchType entryType, const std::optional<std::string>& keyword,
        int64_t gameCode = 0)
    {
        auto screen = std::make_shared<SearchResultViewController>();
        screen->setSearchType(entryType);
        // With nullopt the screen opens without a search and waits for the user to type one.
        screen->setKeyword(keyword);
        screen->setGameCode(gameCode);
        push(screen);
        layOut();
        return screen;
    }

    // Null when another kind of screen is on top.
    SearchResultViewController* topResults() { return dynamic_cast<SearchResultViewController*>(topScreen()); }

    // Waits until the pane holds results (or failed) and no page is on its
    // way, with its rows laid out.
    bool waitForPane(SearchResultView& pane)
    {
        // The layout runs on every turn of the wait. An answer without records that did not fail
        // never meets the condition, so this cannot be used to wait for an empty result.
        return waitFor([&] {
            layOut();
            const PullTableView& table = *pane.dataTableView();
            return !table.pullTableIsRefreshing() && !table.pullTableIsLoadingMore() && (!pane.dataArray().empty() || table.requestFailed());
        });
    }

    // Pulls the pane's list up past its end, as a finger asks for more.
    void pullUpForMore(SearchResultView& pane)
    {
        PullTableView& table = *pane.dataTableView();
        layOut();
        // The lowest offset the list can rest at: content 1200 high in a view of 500 gives 700.
        // Content shorter than the view would give a negative number, which max turns into 0.
        CGFloat bottom = std::max<CGFloat>(0, table.contentSize().height - table.bounds().size.height);
        table.setContentOffset(CGPointMake(0, bottom));
        layOut();
        // A null view converts to the coordinates of the window, and the drag points below are
        // built from that frame.
        CGRect frame = table.convertRect_toView(table.bounds(), nullptr);
        CGFloat x = CGRectGetMidX(frame);
        // The finger moves upwards, from 20 points above the lower edge to 20 below the upper one,
        // so both ends lie inside the list.
        driver.drag(CGPointMake(x, CGRectGetMaxY(frame) - 20), CGPointMake(x, CGRectGetMinY(frame) + 20), 12, 0.3);
        layOut();
    }

    std::shared_ptr<UITableViewCell> rowOf(SearchResultView& pane, long row)
    {
        PullTableView& table = *pane.dataTableView();
        // The table hands out cells for visible rows only, so the row is scrolled into view and
        // laid out before its cell is asked for.
        table.scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath(0, row), UITableViewScrollPosition::Top, false);
        layOut();
        return table.cellForRowAtIndexPath(NSIndexPath(0, row));
    }

    // A search answer of `count` records of one category, built by `item`.
    void answerSearch(const std::string& category, int count, const std::function<std::string(int)>& item)
    {
        std::string items;
        for (int i = 0; i < count; ++i)
            items += (i > 0 ? "," : "") + item(i);
        // For the category "game" and two items a and b the body is {"result": {"game": [a,b]}}.
        // The items go in as they are, so each must be valid JSON, and a count of 0 gives an empty
        // array.
        addRoute(R"({"name": "test.search.)" + category + R"(", "path": "/content/cms/v3/rest/search/)" + category + R"(", "body": {"result": {")"
            + category + R"(": [)" + items + "]}}}");
    }

    static std::string mobileGame(int i)
    {
        // The index makes each record different: 3 gives the game id 20103, the name 游戏3 and a
        // store address ending in id1003.
        return R"({"type": 1, "gameId": )" + std::to_string(20100 + i) + R"(, "gameName": "游戏)" + std::to_string(i)
            + R"(", "storeUrl": "https://apps.apple.com/app/id)" + std::to_string(1000 + i) + R"(", "gameSize": 1024})";
    }
};

/*
 * Checks the category feature in three layers: static helpers that pair and filter categories,
 * filter panels driven without a screen, and whole screens pushed into a running app. The screen
 * tests follow one path: a route supplies the answer, a pushed or tapped screen asks for it, a
 * wait lets the data arrive, and the test reads both the views and the requests that went out. The
 * order matters, since a route has to exist before the action that asks for it, and a layout pass
 * comes before rows are fetched from a table. Several tests count requests, so an extra or missing
 * one fails them as surely as a wrong value.
 */
#include "GameScreenTest.h"

#include "Controller/Game/ClassTableViewCell.h"
#include "Controller/Game/ClassifySelectView.h"
#include "Controller/Game/ClassifyTitleView.h"
#include "Controller/Game/CusClassifySelectView.h"
#include "Controller/Game/FrostedGlassView.h"
#include "Controller/Game/FullSelectView.h"
#include "Controller/Game/GameClassifyCell.h"
#include "Controller/Game/GameClassifyTopViewController.h"
#include "Controller/Game/GameClassifyViewController.h"
#include "Controller/Game/JumboStatusView.h"
#include "Controller/Game/ClassifyCustomButton.h"
#include "Model/Game/QGGameDetail.h"
#include "UIHelper/LoadingView.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/net/Reachability.h"

namespace {

class CategoryScreenTest : public GameScreenTest {
protected:
    // The screen is returned before its categories have arrived, so a caller waits on dataItems or
    // on the failed state before reading it.
    std::shared_ptr<GameClassifyViewController> openCategories()
    {
        auto screen = std::make_shared<GameClassifyViewController>();
        push(screen);
        return screen;
    }
};

// A filter panel's data: sections of titles, and what it was told.
class FilterSource : public ClassifySelectViewDelegate {
public:
    explicit FilterSource(std::vector<std::vector<std::string>> sections)
        : sections(std::move(sections))
    {
    }

    long numberOfSectionsInClassifySelectView() override { return static_cast<long>(sections.size()); }
    // Neither this nor the title lookup checks its index, so the panel must stay within the counts
    // given here. An out-of-range section would be undefined behaviour, not an empty answer.
    long numberOfRowsInSection(long section) override { return static_cast<long>(sections[section].size()); }
    std::string titleForRowAtIndexPath(const NSIndexPath& path) override { return sections[path.section()][path.row()]; }
    void selectRowAtWord(const std::string& word) override { words.push_back(word); }
    void selectRowAtIndexPath_selectArray(const NSIndexPath& path, const Array& selection) override
    {
        // The paths pile up while the selection is overwritten: a test can count the choices made,
        // but sees just the newest selection array.
        chosen.push_back(path);
        lastSelection = selection;
    }

    // Public so that a test can empty it while the panel is already using this source, then
    // reload.
    std::vector<std::vector<std::string>> sections;
    std::vector<std::string> words;
    std::vector<NSIndexPath> chosen;
    Array lastSelection;
};

} // namespace

TEST(CategoryGrid, PairsCategoriesAndPicksTheSortColumn)
{
    // Five categories make two full pairs and a last row of one; the odd one is kept, not dropped
    // or padded.
    auto rows = GameClassifyViewController::rowsOfCategories(JSON::parseOrNull(R"([{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 5}])"));
    EXPECT_EQ(Value(rows), JSON::parseOrNull(R"([[{"id": 1}, {"id": 2}], [{"id": 3}, {"id": 4}], [{"id": 5}]])"));
    // A bad entry takes its partner with it. The list splits by position into "a" with 7 and "c"
    // alone, and the first pair goes because 7 is no record. Filtering before pairing would have
    // put "a" and "c" in one row.
    auto broken = GameClassifyViewController::rowsOfCategories(JSON::parseOrNull(R"([{"id": "a"}, 7, {"id": "c"}])"));
    EXPECT_EQ(Value(broken), JSON::parseOrNull(R"([[{"id": "c"}]])"));
    // An id has to be present and above zero: 0, -1, null and a missing id all drop out. The
    // string "4" counts as a number for the check, yet stays a string in the result.
    auto kept = GameClassifyViewController::categoriesWithIds(JSON::parseOrNull(R"([{"id": 0}, {"id": -1}, {"id": null}, {"id": "4"}, {"title": "x"}])"));
    EXPECT_EQ(Value(kept), JSON::parseOrNull(R"([{"id": "4"}])"));
    // The mapping is not a plain offset: tile 3 gives 4, one more than itself, while 8 gives 0 and
    // 9 gives 9.
    EXPECT_EQ(GameClassifyViewController::selectIndexForTile(8), 0);
    EXPECT_EQ(GameClassifyViewController::selectIndexForTile(9), 9);
    EXPECT_EQ(GameClassifyViewController::selectIndexForTile(3), 4);
}

TEST(FilterPanel, ShowsTheChoiceOfEverySectionWhenClosed)
{
    auto panel = std::make_shared<ClassifySelectView>();
    auto source = std::make_shared<FilterSource>(std::vector<std::vector<std::string>> { { "全部类型", "网游", "单机" }, { "全部评分", "90+", "80+" } });
    panel->setDelegate(source);
    // The array holds one row per section: 1 picks "网游" from the first and 2 picks "80+" from the
    // second. Setting it also reports to the delegate, with the titles joined by "_", where the
    // closed title joins them with " | " after a leading space.
    panel->setSelectArray(Array { 1, 2 });
    EXPECT_EQ(panel->titleView()->title(), " 网游 | 80+");
    ASSERT_FALSE(source->words.empty());
    EXPECT_EQ(source->words.back(), "网游_80+");

    // A choice by button reports the title of that row alone, not the joined words. The selection
    // goes from {1, 2} to {2, 2}: section 0 takes the new row and section 1 keeps its own.
    panel->chooseButton(*panel->buttonArray()[0][2], 0, 2);
    EXPECT_EQ(source->words.back(), "单机");
    ASSERT_EQ(source->chosen.size(), 1u);
    EXPECT_EQ(source->chosen[0], NSIndexPath(0, 2));
    EXPECT_EQ(Value(source->lastSelection), Value(Array { 2, 2 }));
    EXPECT_EQ(panel->titleView()->title(), " 单机 | 80+");
    // A section has a single choice, so the button chosen before must lose its selected look.
    EXPECT_FALSE(panel->buttonArray()[0][1]->isSelected());

    panel->show();
    // Showing and hiding resize the panel itself, 76 high with these two sections open and 30 when
    // closed, so whatever lies under it is covered only while it is open.
    EXPECT_EQ(panel->frame().size.height, 76);
    panel->hide();
    EXPECT_EQ(panel->frame().size.height, 30);

    // Without sections the buttons stay; an empty selection changes nothing.
    source->sections.clear();
    panel->reloadData();
    EXPECT_EQ(panel->buttonArray().size(), 2u);
    panel->setSelectArray(Array {});
    EXPECT_EQ(panel->buttonArray().size(), 2u);
}

TEST(FilterPanel, FullPanelRetriesThroughItsBlock)
{
    auto panel = std::make_shared<FullSelectView>();
    int retries = 0;
    panel->loadViewShow();
    // The loading view comes into being with loadViewShow, and the calls below dereference it, so
    // the test stops here if it is null.
    ASSERT_TRUE(panel->loadingView());
    panel->loadViewError();
    // The handler is called as the button would call it, while no block is set yet. It has to
    // tolerate the empty std::function, since invoking one throws.
    panel->refreshButtonClicked(*panel->loadingView());
    EXPECT_EQ(retries, 0);
    // The block stays in place after it has run, so two clicks count two retries.
    panel->loadingErrBlock = [&] { ++retries; };
    panel->refreshButtonClicked(*panel->loadingView());
    panel->refreshButtonClicked(*panel->loadingView());
    EXPECT_EQ(retries, 2);
    panel->loadViewHide();
    // Hiding drops the loading view altogether: the accessor is null afterwards, not a hidden
    // view.
    EXPECT_FALSE(panel->loadingView());
}

TEST_F(CategoryScreenTest, ShowsTheCategoriesAndOpensOne)
{
    auto screen = openCategories();
    ASSERT_TRUE(waitFor([&] { return !screen->dataItems().empty(); }));
    layOut();
    EXPECT_EQ(screen->title(), "分类");
    // The two containers differ in shape: list is flat with five categories, while dataItems holds
    // table rows of up to two, hence three.
    EXPECT_EQ(screen->dataItems().size(), 3u);
    EXPECT_EQ(screen->list().size(), 5u);
    // With data on screen the status view is taken out of the hierarchy, so it can't catch taps
    // meant for the table.
    EXPECT_FALSE(screen->statusView()->superview());
    // Row 1 holds the third and fourth categories. Its left button carries the category id 3 as
    // its tag; its right button carries the zero-based position 3, which belongs to the category
    // with id 4, the one opened below.
    auto cell = std::dynamic_pointer_cast<GameClassifyCell>(screen->classifyTableView()->cellForRowAtIndexPath(NSIndexPath(0, 1)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->aButton()->tag(), 3);
    EXPECT_EQ(cell->bButton()->index(), 3);

    // Added before the tap, because the list asks as soon as it opens. The size is in bytes:
    // 1572864 / 1024 / 1024 gives the "1.5MB" expected below.
    addGameRoute("classify.newList", "classify/newList", R"({"errno": 0, "data": {"pageInfo": {"page": 1, "pageCount": 1},
        "list": [{"gameId": 1203, "gameName": "星际远征", "gameSize": 1572864, "packageUrl": "https://apps.apple.example/app/id1203", "gameScore": "8"}]}})");
    ASSERT_TRUE(driver.tap(cell->bButton()));
    layOut();
    auto list = dynamic_cast<GameClassifyTopViewController*>(topScreen());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->classifyId(), 4);
    ASSERT_TRUE(waitFor([&] { return !list->dataItems().empty(); }));
    auto sent = requestsTo("/mgame/qg/v1/classify/newList");
    // Stopping here on a wrong count protects the sent[0] reads, and also shows that opening the
    // list asks once, not twice.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("id"), "4");
    EXPECT_EQ(sent[0].queryValue("type"), "1");
    EXPECT_EQ(sent[0].queryValue("page"), "1");
    layOut();
    auto row = std::dynamic_pointer_cast<ClassTableViewCell>(list->classifyTableView()->cellForRowAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->gameSizeLabel()->text(), "1.5MB");
    EXPECT_EQ(row->gameScoreLabel()->text(), "评分8");
    // The free game's button shows its whole title.
    driver.render();
    auto title = row->downloadButton()->titleLabel();
    EXPECT_EQ(title->text(), "免费下载");
    // The width the text wants must fit in the width the label got, otherwise the title would be
    // cut short; the next check keeps the label inside the button.
    EXPECT_LE(title->sizeThatFits(CGSizeZero).width, title->bounds().size.width);
    EXPECT_TRUE(CGRectContainsRect(row->downloadButton()->bounds(), title->frame()));
    // A place is reported as a band of rows, so 12 falls in "11/20" and its exact number is not
    // sent.
    EXPECT_EQ(list->xiazaishangbao(12), "游戏/分类/新游推荐/11/20位");

    // The index counts from zero and the request's type from one, so item 3 asks with type 4.
    list->conlumnControl()->selectItemAtIndex(3);
    // The refresh header scrolls into view before it asks.
    driver.advance(1);
    ASSERT_TRUE(waitFor([&] { return requestsTo("/mgame/qg/v1/classify/newList").size() == 2; }));
    EXPECT_EQ(requestsTo("/mgame/qg/v1/classify/newList")[1].queryValue("type"), "4");
}

TEST_F(CategoryScreenTest, AFailedTreeRetriesFromTheNetwork)
{
    // The method "*" makes the route answer however the screen asks.
    addRoute(R"({"name": "classify.down", "method": "*", "path": "/mgame/qg/v1/classify/newTypes", "status": 500, "body": {}})");
    auto screen = openCategories();
    ASSERT_TRUE(waitFor([&] { return screen->classifyDataState() == JumboStatusView::kFailed; }));
    EXPECT_EQ(screen->statusView()->dataState(), JumboStatusView::kFailed);
    portal().clearFaults();
    addRoute(R"({"name": "classify.up", "method": "*", "path": "/mgame/qg/v1/classify/newTypes", "body": {"errno": 0, "data": {"list": [{"id": 9, "title": "新类"}]}}})");
    ASSERT_TRUE(driver.tap(screen->statusView()));
    // Read before waiting for the answer: the tap itself has to put the view back into loading, or
    // the user would see the failed page until the data came.
    EXPECT_EQ(screen->statusView()->dataState(), JumboStatusView::kLoading);
    ASSERT_TRUE(waitFor([&] { return !screen->dataItems().empty(); }));
    // One failed request and one retry. A retry served from stored data would leave the count at
    // one.
    EXPECT_EQ(requestsTo("/mgame/qg/v1/classify/newTypes").size(), 2u);
}

TEST_F(CategoryScreenTest, AFailedFirstPageShowsTheFailedPageAndATapAsksAgain)
{
    addRoute(R"({"name": "classify.newList.down", "path": "/mgame/qg/v1/classify/newList", "status": 404, "body": {"error": "not found"}})");
    auto list = std::make_shared<GameClassifyTopViewController>(4, Array {}, 0);
    push(list);
    auto& table = *list->classifyTableView();
    // A state view may be null, or detached and still holding its last text. Both count as no
    // page, so the text is taken only while the view has a superview.
    auto pageText = [&] { return table.stateView() && table.stateView()->superview() ? table.stateView()->tipLabel()->text() : ""; };
    ASSERT_TRUE(waitFor([&] { return pageText() == StatusView::kFailedText; })) << pageText();
    // The failure is shown after a single request; the screen does not ask again until it is
    // tapped.
    EXPECT_EQ(requestsTo("/mgame/qg/v1/classify/newList").size(), 1u);
    ASSERT_TRUE(table.tapToRefreshButton() && table.tapToRefreshButton()->superview());

    // The route added last answers first.
    addGameRoute("classify.newList", "classify/newList", R"({"errno": 0, "data": {"pageInfo": {"page": 1, "pageCount": 1},
        "list": [{"gameId": 1203, "gameName": "星际远征"}]}})");
    ASSERT_TRUE(driver.tap(table.tapToRefreshButton()));
    ASSERT_TRUE(waitFor([&] { return !list->dataItems().empty(); }));
    EXPECT_EQ(requestsTo("/mgame/qg/v1/classify/newList").size(), 2u);
    // Success must also take the failed page away, or it would lie over the new rows.
    EXPECT_EQ(pageText(), "");
}

TEST_F(CategoryScreenTest, AFailedLoadMoreAsksForTheSamePageAgain)
{
    // The query condition limits this route to page 1, so page 2 reaches the failing route. A
    // pageCount of 3 leaves pages to load after the first.
    addGameRoute("classify.newList.1", "classify/newList", R"({"errno": 0, "data": {"pageInfo": {"page": 1, "pageCount": 3},
        "list": [{"gameId": 1203, "gameName": "星际远征"}]}})", R"(, "query": {"page": "1"})");
    addRoute(R"({"name": "classify.newList.2", "path": "/mgame/qg/v1/classify/newList", "query": {"page": "2"}, "status": 500, "body": {}})");
    auto list = std::make_shared<GameClassifyTopViewController>(4, Array {}, 0);
    push(list);
    // Waits for the refresh to end as well as for the rows, so that the pull below starts from an
    // idle table.
    ASSERT_TRUE(waitFor([&] { return !list->dataItems().empty() && !list->classifyTableView()->isRefreshing(); }));
    // Lists the page numbers in the order they were asked for, which shows a repeated or skipped
    // page where a plain count would not.
    auto pagesAsked = [&] {
        std::vector<std::string> pages;
        for (const auto& sent : requestsTo("/mgame/qg/v1/classify/newList"))
            pages.push_back(sent.queryValue("page"));
        return pages;
    };

    pullUpToLoadMore(*list->classifyTableView());
    ASSERT_TRUE(waitFor([&] { return pagesAsked().size() == 2 && !list->classifyTableView()->isLoadingMore(); }));
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    pullUpToLoadMore(*list->classifyTableView());
    // Checked without a wait: offline, the footer has to stop at once, since no answer will come
    // to end it.
    EXPECT_FALSE(list->classifyTableView()->isLoadingMore());
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    pullUpToLoadMore(*list->classifyTableView());
    ASSERT_TRUE(waitFor([&] { return pagesAsked().size() == 3 && !list->classifyTableView()->isLoadingMore(); }));
    // The first load, the failed page 2 and its repeat once the network is back. The offline pull
    // leaves no entry, and the failure did not move the list on to page 3.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string> { "1", "2", "2" }));
    // The index names the last page that loaded, so it stays at 1 through both kinds of failure.
    EXPECT_EQ(list->pageIndex(), 1);
    EXPECT_EQ(list->dataItems().size(), 1u);
}

TEST_F(CategoryScreenTest, AReusedRowShowsOnlyItsOwnCategories)
{
    // Fifteen pairs, then a last category alone without a title: its row
    // takes a cell that held a pair.
    Value categories = Value::array();
    for (int id = 1; id <= 30; ++id)
        categories.append(Value::dictionary({ { "id", id }, { "title", "类" + std::to_string(id) } }));
    // The null title makes leftovers visible: a cell that skipped a missing title would go on
    // showing the one from its former row.
    categories.append(Value::dictionary({ { "id", 31 }, { "title", Value() } }));
    Value body = Value::dictionary({ { "errno", 0 }, { "data", Value::dictionary({ { "list", categories } }) } });
    addRoute(JSON::write(Value::dictionary({ { "name", "classify.many" }, { "method", "*" }, { "path", "/mgame/qg/v1/classify/newTypes" },
        { "body", body } })).value_or(""));
    auto screen = openCategories();
    // Thirty-one categories in pairs give fifteen full rows and one single, sixteen in all.
    ASSERT_TRUE(waitFor([&] { return screen->dataItems().size() == 16; }));
    layOut();
    auto& table = *screen->classifyTableView();
    auto first = std::dynamic_pointer_cast<GameClassifyCell>(table.cellForRowAtIndexPath(NSIndexPath(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->aGlassView()->title(), "类1");
    EXPECT_FALSE(first->bButton()->isHidden());

    // Rows out of view have no cell, so the last row is scrolled in without animation and laid out
    // before its cell is fetched.
    table.scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath(0, 15), UITableViewScrollPosition::Bottom, false);
    layOut();
    auto last = std::dynamic_pointer_cast<GameClassifyCell>(table.cellForRowAtIndexPath(NSIndexPath(0, 15)));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->aButton()->tag(), 31);
    EXPECT_EQ(last->aGlassView()->title(), "");
    EXPECT_TRUE(last->bButton()->isHidden());
    EXPECT_TRUE(last->bGlassView()->isHidden());
    // Hidden must also mean out of reach: a tap on the right button has nothing to hit, so the
    // former row's category can't be opened from here.
    EXPECT_FALSE(driver.tap(last->bButton()));
}

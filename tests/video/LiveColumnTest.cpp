/*
 * Tests the live column screen, whose sections come from the portal, and the title selector
 * ClassificationView, which is built directly without a screen. For the screen, answerSections
 * sets what the portal will say, openColumn shows the screen, and the tests compare its section
 * ids, selected section and request count. Moving the driver's clock decides whether an
 * autoRefresh asks again. The selector tests check positions worked out from the title widths, and
 * which button is disabled as the selected one.
 */
#include "tests/games/GameScreenTest.h"

#include "Controller/Video/ClassificationView.h"
#include "Controller/Video/GameLiveHistoryViewController.h"
#include "Controller/Video/LiveTableView.h"
#include "Controller/Video/LiveViewController.h"
#include "UIHelper/AHColumnView.h"
#include "UIHelper/ColumnControl.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Config.h"

namespace {

class Widths : public ClassificationViewDataSource {
public:
    // Widths grow with the index: 60, 70, 80 and so on.
    double widthForClassificationCell_cellForItemAtIndex(ClassificationView&, long index) override { return 60 + 10.0 * index; }
};

// Keeps the indexes the selector reports, in order, so a missing or extra report shows up in the
// comparison.
class Selections : public ClassificationViewDelegate {
public:
    void classificationCell_didSelectAtIndex(ClassificationView&, long index) override { told.push_back(index); }
    std::vector<long> told;
};

// The live column screen on the stand-in's live sections.
class LiveColumnTest : public GameScreenTest {
protected:
    // Ads are switched off after the base set-up, so these tests deal with the sections only.
    void SetUp() override
    {
        GameScreenTest::SetUp();
        Config::setEnableAD(false);
    }

    // Builds the portal's answer from id and name pairs. A second call takes over from the first,
    // which is how a test makes a section disappear; an empty list gives an answer with no
    // sections.
    void answerSections(std::initializer_list<std::pair<int, const char*>> sections)
    {
        std::string list;
        for (const auto& [id, name] : sections)
            list += std::string(list.empty() ? "" : ", ") + R"({"gameId": )" + std::to_string(id) + R"(, "gameName": ")" + name + "\"}";
        addRoute(R"({"name": "test.sections", "method": "*", "path": "/content/cms/v3/rest/ops/live/column", "body": {"result": [)" + list + "]}}");
    }

    size_t sectionRequests() { return requestsTo("/content/cms/v3/rest/ops/live/column").size(); }

    std::shared_ptr<LiveViewController> openColumn()
    {
        auto screen = std::make_shared<LiveViewController>();
        push(screen);
        layOut();
        return screen;
    }

    // The section ids in the order the screen holds them, so a comparison checks order as well as
    // content.
    static std::vector<int64_t> ids(const LiveViewController& screen)
    {
        std::vector<int64_t> shown;
        for (const auto& column : screen.sectionColumns())
            shown.push_back(LiveTableView::columnIdOf(*column));
        return shown;
    }
};

TEST_F(LiveColumnTest, SectionsAreAskedOnceInFiveMinutesAndALostSelectionMovesToTheFirst)
{
    answerSections({ { 7, "游戏七" }, { 8, "游戏八" } });
    auto screen = openColumn();
    // Waits for a selected section too, because the checks below dereference it.
    ASSERT_TRUE(waitFor([&] { return screen->sectionColumns().size() == 2 && screen->clickedColumn(); }));
    layOut();
    EXPECT_FALSE(screen->columnBar()->isHidden());
    EXPECT_EQ(LiveTableView::columnIdOf(*screen->clickedColumn()), 7);
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/content/cms/v3/rest/ops/live/7/list").empty(); }));

    // The second section, chosen on the bar.
    screen->columnBar()->selectItemAtIndex(1);
    layOut();
    EXPECT_EQ(LiveTableView::columnIdOf(*screen->clickedColumn()), 8);

    // Later checks compare with this count, so it does not matter how many requests opening the
    // screen took.
    size_t asked = sectionRequests();
    driver.advance(100);
    screen->autoRefresh();
    // Lets any request that autoRefresh might have started arrive before the count is compared.
    settle();
    EXPECT_EQ(sectionRequests(), asked);

    // Five minutes on, section 8 has gone: the first becomes selected.
    answerSections({ { 7, "游戏七" }, { 9, "游戏九" } });
    // 100 seconds passed before and 200 pass now, which makes the 300 of the five-minute limit.
    driver.advance(200);
    screen->autoRefresh();
    ASSERT_TRUE(waitFor([&] { return sectionRequests() == asked + 1 && ids(*screen) == std::vector<int64_t> { 7, 9 }; }));
    layOut();
    // Section 8 was selected and is missing from 7 and 9, so the selection falls back to 7.
    EXPECT_EQ(LiveTableView::columnIdOf(*screen->clickedColumn()), 7);
}

TEST_F(LiveColumnTest, TheAnchorButtonOpensTheViewersAnchors)
{
    answerSections({ { 7, "游戏七" } });
    auto screen = openColumn();
    auto item = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(item && item->customView());
    // The tap goes to the item's custom view, since that is the view on screen that takes the
    // touch.
    driver.tap(item->customView());
    layOut();
    EXPECT_TRUE(dynamic_cast<GameLiveHistoryViewController*>(topScreen()));
}

TEST_F(LiveColumnTest, AnAnswerWithoutSectionsHidesTheBar)
{
    answerSections({});
    auto screen = openColumn();
    ASSERT_TRUE(waitFor([&] { return sectionRequests() >= 1; }));
    // The wait above ends when the request is seen; settling lets its answer be handled before the
    // bar is checked.
    settle();
    EXPECT_TRUE(screen->columnBar()->isHidden());
    EXPECT_TRUE(screen->sectionColumns().empty());
}

TEST(ClassificationView, TitlesSitSideBySideWithTheArrowUnderTheSelection)
{
    // The expected layout for one set of titles. arrowLeft is compared only when arrowShown is
    // true, so the 0 of the single title is not checked.
    struct Case {
        std::vector<std::string> titles;
        bool withWidths;
        CGFloat firstLeft;
        bool arrowShown;
        CGFloat arrowLeft;
    };
    // The arrow under the selected (first) title: -11 + half its width.
    for (const auto& [titles, withWidths, firstLeft, arrowShown, arrowLeft] : {
             // Without a data source the 240 points are shared equally: three titles get 80 each,
             // so the arrow stands at -11 + 40 = 29. With Widths the first title is 60 wide,
             // giving -11 + 30 = 19. A single title has no arrow.
             Case { { "视频" }, false, 110, false, 0 },
             Case { { "视频", "直播", "主播" }, false, -7, true, 29 },
             Case { { "视频", "直播" }, true, -7, true, 19 },
         }) {
        ClassificationView selector(CGRectMake(0, 0, 240, 44));
        auto widths = std::make_shared<Widths>();
        if (withWidths)
            selector.setDataSource(widths);
        selector.loadViewWithTitles_withPic(titles, "arrow");
        ASSERT_EQ(selector.buttonsArray().size(), titles.size());
        EXPECT_EQ(selector.buttonsArray()[0]->superview()->frame().origin.x, firstLeft) << titles.size();
        EXPECT_EQ(selector.arrowImage()->superview() != nullptr, arrowShown) << titles.size();
        if (arrowShown) {
            EXPECT_EQ(selector.arrowImage()->frame().origin.x, arrowLeft) << titles.size();
        }
        // The selected title is the disabled button, so it cannot be tapped again.
        EXPECT_FALSE(selector.buttonsArray()[0]->isEnabled());
    }
    ClassificationView three(CGRectMake(0, 0, 240, 44));
    three.loadViewWithTitles_withPic({ "a", "b", "c" }, "arrow");
    // The second of three 80-point titles starts at 80, so its arrow stands at 80 + 40 - 11 = 109.
    EXPECT_EQ(three.getArrowLeftAtIndex(1), 109);
}

TEST(ClassificationView, SelectingMovesTheArrowAndTellsTheDelegateOnlyInRange)
{
    ClassificationView selector(CGRectMake(0, 0, 240, 44));
    auto told = std::make_shared<Selections>();
    selector.setDelegate(told);
    selector.loadViewWithTitles_withPic({ "a", "b", "c" }, "arrow");
    selector.buttonsArray()[2]->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Runs whatever the tap queued before the result is read.
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(selector.selectedIndex(), 2);
    EXPECT_FALSE(selector.buttonsArray()[2]->isEnabled());
    EXPECT_TRUE(selector.buttonsArray()[0]->isEnabled());
    // Only 0 to 2 exist here. The selector still stores 5, but the delegate is not told, so its
    // record stays at the one tap on 2.
    selector.setSelectedIndex(5);
    EXPECT_EQ(selector.selectedIndex(), 5);
    EXPECT_EQ(told->told, std::vector<long> { 2 });
    // A rebuild keeps the stored selection when it is in range.
    selector.setSelectedIndex(1);
    // The stored index 1 fits the two new titles, so the second button comes up disabled instead
    // of the first.
    selector.loadViewWithTitles_withPic({ "a", "b" }, "arrow");
    EXPECT_FALSE(selector.buttonsArray()[1]->isEnabled());
    EXPECT_TRUE(selector.buttonsArray()[0]->isEnabled());
}

} // namespace

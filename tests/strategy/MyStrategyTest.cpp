/*
 * Seeds subscribed zones and cached update counts, opens the page that shows them as a grid, and
 * checks the grid, its edit mode, its pulls and the subscribe button's animation. Zones go into
 * the database and counts into the bubble cache before the page is pushed, because the page builds
 * its grid from them. Request checks count what reached the portal, so earlier requests have to be
 * cleared before a pull is measured. Cells are found through the table's rows.
 */
#include "StrategyScreenTest.h"

#include "Controller/Strategy/MyStrategyCell.h"
#include "Controller/Strategy/MyStrategyViewController.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/net/Reachability.h"
#include "platform/ui/CAAnimationGroup.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <numbers>
#include <variant>

namespace {

constexpr const char* kBubbles = "/content/cms/v3/rest/cont/strategy/bubble";
constexpr const char* kFresh = "/content/cms/v3/rest/cont/strategy/batchFlesh";

class MyStrategyTest : public StrategyScreenTest {
protected:
    // Zones 301, 302, ... subscribed in that order.
    void subscribeZones(int count)
    {
        // Zone i gets ID 301 + i and game 20001 + i, with types alternating from 1: i = 0 gives
        // 301, 20001 and type 1, i = 1 gives 302, 20002 and type 2.
        for (int i = 0; i < count; ++i) {
            StrategyDetailInfo zone;
            zone.ID = 301 + i;
            zone.name = "星际远征" + std::to_string(i);
            zone.gameCode = 20001 + i;
            zone.type = i % 2 ? 2 : 1;
            zone.mts = 1500000000000;
            // ASSERT_TRUE needs a function returning void and leaves only this helper when it
            // fails; the calling test runs on.
            ASSERT_TRUE(zone.subscribe(true));
        }
        settle();
        // Whatever subscribing sent is dropped here, so later counts hold only what the page asks.
        portal().clearRequests();
    }

    std::shared_ptr<MyStrategyViewController> openPage()
    {
        auto page = std::make_shared<MyStrategyViewController>();
        push(page);
        layOut();
        return page;
    }

    std::vector<std::shared_ptr<MyStrategyCell>> cellsOfRow(MyStrategyViewController& page, long row)
    {
        layOut();
        std::vector<std::shared_ptr<MyStrategyCell>> cells;
        // A row without a cell gives an empty list, so callers assert the size before they index
        // into it.
        auto shown = page.subscribeTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(row, 0));
        if (!shown)
            return cells;
        for (const auto& view : shown->contentView()->subviews()) {
            auto cell = std::dynamic_pointer_cast<MyStrategyCell>(view);
            // Hidden cells are skipped, so the size is the number of zones seen in the row and not
            // the number of slots.
            if (cell && !cell->isHidden())
                cells.push_back(cell);
        }
        return cells;
    }

    // Lets the pull's two answers in.
    void waitForPull(MyStrategyViewController& page)
    {
        // The table shows its pull header before it asks.
        driver.advance(1);
        // Exactly one request of each kind must have arrived, so a second pull in the same test
        // needs the portal cleared first. The refreshing flag is checked too, because the requests
        // arrive before their answers are worked in.
        ASSERT_TRUE(waitFor([&] { return requestsTo(kBubbles).size() == 1 && requestsTo(kFresh).size() == 1 && !page.subscribeTableView()->isRefreshing(); }));
        settle();
        layOut();
    }
};

TEST_F(MyStrategyTest, SevenZonesMakeThreeRowsInTheirStoredOrder)
{
    subscribeZones(7);
    auto page = openPage();
    // Three zones fit in a row: 7 = 3 + 3 + 1, so the last row shows a single cell.
    ASSERT_EQ(page->subscribeTableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(cellsOfRow(*page, 0).size(), 3u);
    EXPECT_EQ(cellsOfRow(*page, 2).size(), 1u);
    auto first = cellsOfRow(*page, 0);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->strategy()->ID, 301);
    EXPECT_EQ(first[1]->frame().origin.x, 123);
    EXPECT_TRUE(first[0]->isFirst());
    EXPECT_FALSE(first[1]->isFirst());
    EXPECT_EQ(first[0]->titleLabel()->text(), "星际远征0");
    EXPECT_FALSE(page->editButton()->isHidden());
    EXPECT_TRUE(page->subscribeButton()->isHidden());
}

TEST_F(MyStrategyTest, BubblesFollowTheCachedCounts)
{
    struct Case {
        long count;
        std::string title;
        CGFloat width;
        CGFloat left;
    };
    // The bubble widens about its middle: 57 + 22 / 2 and 53 + 30 / 2 both give 68, and 50 + 34 /
    // 2 gives 67. Above 99 the title stays "99+", here for a count of 100.
    for (const Case& each : { Case { 0, "", 0, 0 }, Case { 7, "7", 22, 57 }, Case { 42, "42", 30, 53 }, Case { 100, "99+", 34, 50 } }) {
        MyStrategyCell cell;
        cell.setUpdateCount_isFirst(each.count, false);
        EXPECT_EQ(cell.bubbleBtn()->isHidden(), each.count < 1) << each.count;
        // With a count of 0 the bubble is only required to be hidden; its title and frame are not
        // checked.
        if (each.count < 1)
            continue;
        EXPECT_EQ(cell.bubbleBtn()->currentTitle(), each.title);
        EXPECT_EQ(cell.bubbleBtn()->frame().size.width, each.width);
        EXPECT_EQ(cell.bubbleBtn()->frame().origin.x, each.left);
    }
    BubbleRequest bubbles;
    // The cache is an object keyed by the zone ID as text. Only 302 has an entry, so the cell of
    // 301 must show no bubble.
    bubbles.storeStrategyBubble(JSON::parseOrNull(R"({"302": {"id": 302, "count": 100, "ts": 1400000000000}})"));
    subscribeZones(2);
    auto page = openPage();
    auto cells = cellsOfRow(*page, 0);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0]->bubbleBtn()->isHidden());
    EXPECT_EQ(cells[1]->bubbleBtn()->currentTitle(), "99+");
}

TEST_F(MyStrategyTest, EditModeDeletesAndATapOpensNothing)
{
    subscribeZones(2);
    auto page = openPage();
    auto cells = cellsOfRow(*page, 0);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0]->deleteBtn()->isHidden());
    ASSERT_TRUE(driver.tap(page->editButton()));
    // The cells are looked up again because the grid may lay itself out anew when editing starts.
    cells = cellsOfRow(*page, 0);
    EXPECT_TRUE(page->isEditing());
    EXPECT_FALSE(cells[0]->deleteBtn()->isHidden());
    // Tapping the zone itself while editing must leave this page on top; outside edit mode the
    // same button opens the zone.
    ASSERT_TRUE(driver.tap(cells[1]->btn()));
    layOut();
    EXPECT_EQ(topScreen(), page.get());

    // Offline the zone stays.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    // The failed delete must change neither the list nor the cells, which is why the same cell can
    // be tapped again once the network is back.
    ASSERT_TRUE(driver.tap(cells[0]->deleteBtn()));
    layOut();
    EXPECT_TRUE(hasToast("删除失败，请重试"));
    EXPECT_EQ(page->subscribeArray().size(), 2u);
    // Clearing the override ends the forced offline state, so the next tap on the same button can
    // succeed.
    Reachability::setStatusOverride(std::nullopt);

    ASSERT_TRUE(driver.tap(cells[0]->deleteBtn()));
    layOut();
    EXPECT_TRUE(hasToast("删除成功"));
    ASSERT_EQ(page->subscribeArray().size(), 1u);
    EXPECT_EQ(page->subscribeArray()[0]->ID, 302);
    // The subscription is looked up by game code, not by zone ID: zone 301 was stored with game
    // 20001.
    EXPECT_FALSE(DatabaseManager::sharedDatabaseManager()->strategySubscribeState(20001));
    // The last one ends editing and hides the edit button.
    cells = cellsOfRow(*page, 0);
    ASSERT_TRUE(driver.tap(cells[0]->deleteBtn()));
    layOut();
    EXPECT_FALSE(page->isEditing());
    EXPECT_TRUE(page->editButton()->isHidden());
    EXPECT_EQ(page->subscribeTableView()->getTipMessage(), "亲，您还没有订阅过攻略哦~");
}

TEST_F(MyStrategyTest, ATapOpensTheZone)
{
    subscribeZones(1);
    auto page = openPage();
    auto cells = cellsOfRow(*page, 0);
    ASSERT_EQ(cells.size(), 1u);
    ASSERT_TRUE(driver.tap(cells[0]->btn()));
    layOut();
    // The cast gives null when another screen is on top, and the assert then stops the test before
    // the pointer is used.
    auto* zone = dynamic_cast<StrategyHomeViewController*>(topScreen());
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->strategyID(), 301);
    EXPECT_EQ(zone->titleString(), "星际远征0");
}

TEST_F(MyStrategyTest, APullAsksForBubblesAndFreshZonesAndKeepsTheOrder)
{
    BubbleRequest bubbles;
    // Only 301 has a cached stamp, so the bubble request must carry that stamp for 301 and "0" for
    // 302.
    bubbles.storeStrategyBubble(JSON::parseOrNull(R"({"301": {"id": 301, "count": 2, "ts": 1400000000000}})"));
    subscribeZones(2);
    // Opened more than half an hour after the last pull, the page pulls.
    auto page = openPage();
    waitForPull(*page);
    auto bubbleAsk = JSON::parseOrNull(requestsTo(kBubbles)[0].bodyText());
    EXPECT_EQ(bubbleAsk["params"]["strategy"], JSON::parseOrNull(R"([{"id": "301", "ts": "1400000000000"}, {"id": "302", "ts": "0"}])"));
    auto freshAsk = JSON::parseOrNull(requestsTo(kFresh)[0].bodyText());
    // These stamps come from the mts of the stored zones, not from the bubble cache, so 301 goes
    // out with 1500000000000 here and with 1400000000000 above. IDs and stamps are sent as text.
    EXPECT_EQ(freshAsk["idList"], JSON::parseOrNull(R"([{"id": "301", "ts": "1500000000000"}, {"id": "302", "ts": "1500000000000"}])"));
    // The fresh record of 301 is stored; it stays first.
    ASSERT_EQ(page->subscribeArray().size(), 2u);
    EXPECT_EQ(page->subscribeArray()[0]->ID, 301);
    EXPECT_EQ(page->subscribeArray()[0]->introduce, "星际远征的攻略专区，新版本攻略已上线");
    // Storing the fresh record must not disturb the sort value, or the zone could change its place
    // in the grid.
    EXPECT_EQ(page->subscribeArray()[0]->sort, 0);

    // Within half an hour a return does not pull; an empty answer and a
    // failure leave the grid as it was.
    navigation().popViewControllerAnimated(false);
    driver.runUntilIdle();
    portal().clearRequests();
    // Half an hour is 1800 seconds; 1799 stops one second short of it.
    clock->advance(1799);
    auto again = openPage();
    settle();
    EXPECT_TRUE(requestsTo(kFresh).empty());
    addContentRoute("test.fresh", "rest/cont/strategy/batchFlesh", R"({"result": []})");
    addRoute(R"({"name": "test.bubblesDown", "method": "POST", "path": "/content/cms/v3/rest/cont/strategy/bubble", "status": 500, "body": {}})");
    // Taken before the pull, so the counts on the page and in the cache can both be compared with
    // it after the failed request.
    Value bubblesBefore = again->bubbleDictionary();
    // A pull started by hand is not held back by the half hour: waitForPull below needs both
    // requests to arrive.
    again->subscribeTableView()->startRefreshing();
    waitForPull(*again);
    EXPECT_EQ(again->subscribeArray().size(), 2u);
    EXPECT_EQ(again->subscribeArray()[0]->introduce, "星际远征的攻略专区，新版本攻略已上线");
    EXPECT_EQ(again->bubbleDictionary(), bubblesBefore);
    EXPECT_EQ(*bubbles.getCachedStrategyBubble(), bubblesBefore);
}

} // namespace

namespace {

TEST_F(MyStrategyTest, TheSubscribeCentreAnimationSpinsLongerTheFirstTime)
{
    auto page = openPage();
    struct Run {
        double duration;
        std::vector<double> fadeTimes;
        size_t halfTurns;
    };
    // The order of the runs matters, since the long spin belongs to the first call and the short
    // one to the next on the same page. A half turn takes the same time in both: 2.5 / 5 and 1.5 /
    // 3 are 0.5 seconds.
    const Run runs[] = { { 2.5, { 0, 0.15, 0.85, 1 }, 5 }, { 1.5, { 0, 0.2, 0.8, 1 }, 3 } };
    for (const Run& run : runs) {
        page->showAnimationOnSubcenterBtn();
        auto picture = page->animationView();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->superview(), page->subscribeButton().get());
        EXPECT_EQ(picture->frame().size.width, 60);
        EXPECT_FALSE(picture->isUserInteractionEnabled());
        auto group = std::dynamic_pointer_cast<CAAnimationGroup>(picture->animationForKey(MyStrategyViewController::kSubscribeCenterAnimationKey));
        ASSERT_TRUE(group) << run.duration;
        EXPECT_EQ(group->duration, run.duration);
        // With Forwards and no removal on completion the group would keep its last frame, so the
        // page has to take the animation off itself, as the wait below checks.
        EXPECT_FALSE(group->removedOnCompletion);
        EXPECT_EQ(group->fillMode, CAFillMode::Forwards);
        ASSERT_EQ(group->animations.size(), 2u);
        auto fade = std::dynamic_pointer_cast<CAKeyframeAnimation>(group->animations[0]);
        auto spin = std::dynamic_pointer_cast<CAKeyframeAnimation>(group->animations[1]);
        ASSERT_TRUE(fade && spin);
        EXPECT_EQ(fade->keyPath, "opacity");
        EXPECT_EQ(fade->keyTimes, run.fadeTimes);
        EXPECT_EQ(spin->keyPath, "transform.rotation");
        // There is one key value for the start and one for the end of each half turn: five half
        // turns make six values, the last of them 5 pi.
        ASSERT_EQ(spin->values.size(), run.halfTurns + 1);
        EXPECT_DOUBLE_EQ(std::get<CGFloat>(spin->values.back()), run.halfTurns * std::numbers::pi);
        EXPECT_DOUBLE_EQ(spin->keyTimes.back(), 1);
        // Headless the group ends at once: the picture hides and the
        // animation is taken off.
        ASSERT_TRUE(waitFor([&] { return !picture->animationForKey(MyStrategyViewController::kSubscribeCenterAnimationKey); }));
        EXPECT_TRUE(picture->isHidden());
    }
}

} // namespace

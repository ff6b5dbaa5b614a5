/*
 * Opens the message centre over a local message store and a test portal, and checks loading,
 * paging, selecting, deleting and opening messages. The screen merges six server lists, so an
 * opening, a pull or a retry sends six requests, and the helpers wait for them in sixes before a
 * test touches the rows. Stored messages and routes are set up before openCentre, because the
 * opening already uses both. Deletions and read marks are checked in the store and not only on the
 * screen.
 */
#include "MyScreenTest.h"

#include "Controller/Personal/PushCenter/PushCenterCell.h"
#include "Controller/Personal/PushCenter/PushCenterDetailViewController.h"
#include "Controller/Personal/PushCenter/PushCenterViewController.h"
#include "UIHelper/PullTableView.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

using testing::UnorderedElementsAre;

namespace {

class MessageCenterScreenTest : public MyScreenTest {
protected:
    // Answers reload the list, which would drop a tap in progress: unless
    // offline, taps wait for the six answers of the opening.
    std::shared_ptr<PushCenterViewController> openCentre(bool online = true)
    {
        auto centre = std::make_shared<PushCenterViewController>();
        push(centre);
        if (online) {
            // A page count above 0 marks a list as answered, so a route used with this wait must
            // send a pageCount of at least 1.
            EXPECT_TRUE(waitFor([&] {
                return std::all_of(centre->lists().begin(), centre->lists().end(), [](const auto& list) { return list.pageCount > 0; });
            }));
        }
        layOut();
        return centre;
    }

    // Waits until each of the six lists has answered once more.
    bool waitForAnswers(size_t before)
    {
        // Counts requests, then settles so that their answers are worked in too. With 6 already
        // recorded it waits for 12; after clearRequests, or to check the opening, 0 is right. On a
        // timeout the settling is skipped and the result is false.
        return waitFor([&] { return requestsTo("/content/push/rest/push/listPush").size() >= before + 6; }) && (settle(), layOut(), true);
    }

    // Returns null when no cell shows the message, so callers check it before using its buttons.
    std::shared_ptr<PushCenterCell> cellOf(const std::string& pushId)
    {
        for (const auto& cell : driver.findAll<PushCenterCell>()) {
            if (cell->pushId() == pushId)
                return cell;
        }
        return nullptr;
    }

    // Keeps the order of the screen's rows, so it can be compared with an ordered list.
    static std::vector<std::string> listedIds(const PushCenterViewController& centre)
    {
        std::vector<std::string> ids;
        for (const auto& message : centre.dataArray())
            ids.push_back(message->push_id);
        return ids;
    }
};

} // namespace

TEST_F(MessageCenterScreenTest, OfflineWithAnEmptyStoreTheListIsEmptyAndCannotBeEdited)
{
    // Has to be set before the screen opens, since the opening already asks the lists. For the
    // same reason openCentre is told not to wait for answers.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    auto centre = openCentre(false);
    EXPECT_TRUE(centre->dataArray().empty());
    // The button shows its selected state but cannot be pressed, because there is no message to
    // edit.
    EXPECT_TRUE(centre->rightBtn()->isSelected());
    EXPECT_FALSE(centre->rightBtn()->isEnabled());
    EXPECT_TRUE(centre->caozuoView()->isHidden());
    EXPECT_FALSE(centre->tableView()->refreshViewHidden());
    EXPECT_FALSE(centre->tableView()->loadMoreViewHidden());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(MessageCenterScreenTest, FailedListsWithAnEmptyStoreOfferToTryAgain)
{
    addRoute(R"({"name": "test.listsDown", "method": "POST", "path": "/content/push/rest/push/listPush", "status": 500, "body": {}})");
    auto centre = openCentre(false);
    auto& table = *centre->tableView();
    // Counts the text only while the state view is attached, since a removed view can still hold
    // its last text.
    auto pageText = [&] { return table.stateView() && table.stateView()->superview() ? table.stateView()->tipLabel()->text() : ""; };
    ASSERT_TRUE(waitFor([&] { return requestsTo("/content/push/rest/push/listPush").size() >= 6 && pageText() == StatusView::kFailedText; }))
        << pageText();
    ASSERT_TRUE(table.tapToRefreshButton() && table.tapToRefreshButton()->superview());

    // The route added last answers first.
    answerEveryList("[]", 1);
    ASSERT_TRUE(driver.tap(table.tapToRefreshButton()));
    // The six failed requests are still recorded, so this waits for twelve in all.
    ASSERT_TRUE(waitForAnswers(6));
    EXPECT_NE(pageText(), StatusView::kFailedText);
}

TEST_F(MessageCenterScreenTest, OpeningAndPullingAskPageOneOfTheSixLists)
{
    answerEveryList("[]", 1);
    auto centre = openCentre();
    ASSERT_TRUE(waitForAnswers(0));
    // Gives one scope/type text per request and checks on the way that it asks for page 1. A
    // missing field leaves its side empty, so ALL/ has no content type and /URL has no scope.
    auto kinds = [&] {
        std::vector<std::string> seen;
        for (const Value& body : listRequestBodies()) {
            EXPECT_EQ(body["curPage"], Value("1"));
            seen.push_back(body["userScope"].stringValue() + "/" + body["contentTypeEn"].stringValue());
        }
        return seen;
    };
    // Compared without order, since only the set of lists matters and not which is asked first.
    EXPECT_THAT(kinds(), UnorderedElementsAre("ALL/", "TAG/GIFT", "TAG/WALKTHROUGH", "TAG/NEW_MOBLIE", "TAG/NEW_PC", "/URL"));

    // The answers come once the list has settled after the finger lifts.
    addRoute(R"({"name": "test.slowLists", "method": "POST", "path": "/content/push/rest/push/listPush",
        "fault": {"kind": "hold"}, "body": {"page": {"content": [], "curPage": 1, "rowCount": 0, "pageCount": 1}}})");
    // Forgets the opening's six requests, so the second look at kinds sees only those of the pull.
    portal().clearRequests();
    driver.drag({ 187, 200 }, { 187, 420 }, 10, 0.2);
    playFrames(0.5);
    // One release for each list; any answer still held would keep its list loading.
    for (int list = 0; list < 6; ++list)
        portal().releaseHeldReply();
    ASSERT_TRUE(waitForAnswers(0));
    EXPECT_THAT(kinds(), UnorderedElementsAre("ALL/", "TAG/GIFT", "TAG/WALKTHROUGH", "TAG/NEW_MOBLIE", "TAG/NEW_PC", "/URL"));
}

TEST_F(MessageCenterScreenTest, LoadMoreAsksTheNextPageOnlyOfListsThatHaveOne)
{
    struct Case {
        int pageCount;
        size_t sent;
    };
    // With 2 pages, each of the six lists has one more to ask for, which makes 6 requests. With 1
    // page there is nothing further, so 0.
    for (Case each : { Case { 2, 6 }, Case { 1, 0 } }) {
        SCOPED_TRACE(each.pageCount);
        answerEveryList("[]", each.pageCount);
        auto centre = openCentre();
        ASSERT_TRUE(waitForAnswers(0));
        portal().clearRequests();
        driver.drag({ 187, 500 }, { 187, 200 }, 10, 0.2);
        playFrames(0.5);
        // Gives stray requests time to appear, which matters in the round that expects none.
        settle();
        // Waiting in the other round would only run into the timeout, as no request is due.
        if (each.sent) {
            ASSERT_TRUE(waitForAnswers(0));
        }
        EXPECT_EQ(listRequestBodies().size(), each.sent);
        for (const Value& body : listRequestBodies())
            EXPECT_EQ(body["curPage"], Value("2"));
        // The loading state must end even when no list had a page to ask for.
        EXPECT_FALSE(centre->tableView()->isLoadingMore());
        // Leaves the screen and clears the requests, so the next round's waitForAnswers(0) cannot
        // be met by old ones.
        navigation().popViewControllerAnimated(false);
        portal().clearRequests();
    }
}

TEST_F(MessageCenterScreenTest, RowsAnAnswerAddsInEditModeDoNotMoveTheSelection)
{
    storeMessage("s1", "2026-12-03 10:00:00");
    storeMessage("s2", "2026-12-02 10:00:00");
    storeMessage("s3", "2026-12-01 10:00:00");
    answerEveryList("[]", 1);
    // Holds only the answer of the ALL list; the other five are answered at once with nothing.
    addRoute(R"({"name": "test.newer", "method": "POST", "path": "/content/push/rest/push/listPush", "bodyFields": {"userScope": "ALL"},
        "fault": {"kind": "hold"},
        "body": {"page": {"content": [{"id": "n1", "title": "新一", "sendDate": "2026-12-05 10:00:00"},
            {"id": "n2", "title": "新二", "sendDate": "2026-12-04 10:00:00"}], "curPage": 1, "rowCount": 2, "pageCount": 1}}})");
    // Does not wait for the lists, because the held one cannot answer before its release below.
    auto centre = openCentre(false);
    ASSERT_THAT(listedIds(*centre), testing::ElementsAre("s1", "s2", "s3"));
    ASSERT_TRUE(tapButton(centre->rightBtn()));
    ASSERT_TRUE(centre->cellDeleteType());
    ASSERT_TRUE(cellOf("s1"));
    ASSERT_TRUE(tapButton(cellOf("s1")->selectBtn()));
    ASSERT_TRUE(tapButton(cellOf("s2")->selectBtn()));
    // The selection is kept as message ids and not as row numbers, which the rest of the test
    // depends on.
    EXPECT_THAT(centre->selectArray(), testing::ElementsAre("s1", "s2"));

    portal().releaseHeldReply();
    // Both new messages are newer, so they go on top and push s1 and s2 from rows 0 and 1 to rows
    // 2 and 3. Deleting by row number would now remove n1 and n2.
    ASSERT_TRUE(waitFor([&] { return centre->dataArray().size() == 5; }));
    layOut();
    ASSERT_TRUE(centre->cellDeleteType());
    ASSERT_TRUE(driver.tap(driver.findByText("删除选中")));
    layOut();
    EXPECT_THAT(listedIds(*centre), testing::ElementsAre("n1", "n2", "s3"));
    std::vector<std::string> stored;
    for (const auto& message : DBUtil::shareDBUtil()->selectUserNoDeleteMessage())
        stored.push_back(message->push_id);
    EXPECT_THAT(stored, testing::ElementsAre("n1", "n2", "s3"));
    EXPECT_TRUE(centre->selectArray().empty());
}

TEST_F(MessageCenterScreenTest, DeletingWithNothingSelectedAsksForASelection)
{
    // One message is needed, because with an empty list the edit button is disabled.
    storeMessage("s1", "2026-12-03 10:00:00");
    answerEveryList("[]", 1);
    auto centre = openCentre();
    ASSERT_TRUE(tapButton(centre->rightBtn()));
    ASSERT_TRUE(driver.tap(driver.findByText("删除选中")));
    layOut();
    // Instead of deleting, the screen asks for a selection, and the message stays.
    EXPECT_TRUE(driver.findByText("请选中要删除的消息"));
    EXPECT_EQ(centre->dataArray().size(), 1u);
}

TEST_F(MessageCenterScreenTest, ATapOpensWhatTheMessagePointsToAndMarksItRead)
{
    std::vector<RouteScreenRequest> opened;
    std::vector<std::string> sheets;
    RouteScreenRegistry& routes = RouteScreenRegistry::shared();
    for (RouteScreen screen : { RouteScreen::ActivityViewController, RouteScreen::NewsDetialViewController }) {
        // Stands an empty controller in for the real screen and records the request, so the test
        // can read where the tap would have led.
        routes.registerFactory(screen, [&](const RouteScreenRequest& request) {
            opened.push_back(request);
            return std::make_shared<UIViewController>();
        });
    }
    routes.registerAppStoreSheet([&](const std::string& address) { sheets.push_back(address); });
    // This message has both a page and a store address, and the page wins. The next has only the
    // store address, the third only a type and a content id, and the last, a local one, no target
    // at all. Falling dates put them in rows 0 to 3.
    storeMessage("web", "2026-12-04 10:00:00", DBUtil::kAllUsersType, "http://127.0.0.1/page", "https://apps.apple.com/app/id1");
    storeMessage("store", "2026-12-03 10:00:00", DBUtil::kSubscriptionType, "", "https://apps.apple.com/app/id2");
    storeMessage("news", "2026-12-02 10:00:00", DBUtil::kActivityType, "", "", "3", "42");
    DBUtil::shareDBUtil()->insertMessageWithTitle_andContent_andTime("通知", "本地通知正文", "2026-12-01 10:00:00");
    answerEveryList("[]", 1);
    auto centre = openCentre();
    ASSERT_EQ(centre->dataArray().size(), 4u);

    auto tapRow = [&](long row) {
        auto* table = centre->tableView().get();
        // A null view converts the row's frame to window coordinates. The tap goes to the middle:
        // a row from y 100 with height 60 is tapped at 130.
        CGRect frame = table->convertRect_toView(table->rectForRowAtIndexPath(NSIndexPath(0, row)), nullptr);
        driver.tapAt({ frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2 });
        layOut();
    };
    tapRow(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].screen, RouteScreen::ActivityViewController);
    EXPECT_EQ(opened[0].address, "http://127.0.0.1/page");
    // The opened screen covers the list, so it has to go before the next row can be tapped. The
    // store sheet below pushes no screen and needs no pop.
    navigation().popToViewController_animated(centre.get(), false);
    layOut();
    tapRow(1);
    EXPECT_EQ(sheets, std::vector<std::string> { "https://apps.apple.com/app/id2" });
    tapRow(2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].screen, RouteScreen::NewsDetialViewController);
    EXPECT_EQ(opened[1].contentId, 42);
    EXPECT_EQ(opened[1].source, "/cont/news/");
    navigation().popToViewController_animated(centre.get(), false);
    layOut();
    tapRow(3);
    // With nothing to point to, the message opens in the centre's own detail screen, which shows
    // its text.
    auto detail = dynamic_cast<PushCenterDetailViewController*>(topScreen());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->messageDetail(), "本地通知正文");

    // Read from the store, so the marks are known to be saved, including the one on the local
    // message.
    for (const auto& message : DBUtil::shareDBUtil()->selectUserNoDeleteMessage())
        EXPECT_EQ(message->isRead, 1) << message->push_id;
}

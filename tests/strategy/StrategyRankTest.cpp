/*
 * Exercises a ranked list of strategy zones at two levels. Cells are filled directly to check the
 * rank badge, the marks and their positions, while a list subclass is handed page answers without
 * a list request. Once a page is in, the list asks for live marks, and also for gifts if the
 * switch allows, and those answers reload its rows. Tests that tap a row therefore first wait for
 * the live answer, so that the cell they hold is not replaced.
 */
#include "StrategyScreenTest.h"

#include "Controller/Strategy/StrategyRankCell.h"
#include "Controller/Strategy/StrategyRankTableView.h"
#include "Protocol/Strategy/StrategyListAnswer.h"
#include "Protocol/Strategy/StrategyListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// The ranked list as a column would hold it, fed the answers of its pages.
class FedRankList : public StrategyRankTableView {
public:
    using StrategyRankTableView::StrategyRankTableView;

    // Hands an answer straight to the list's success handler. The page has to be set on the
    // request first, since it decides whether the zones replace the list (page 1) or are appended
    // (page 2). The total is a string, as in the answer itself.
    void answerPage(long page, StrategyListAnswer::Zones zones, const std::string& total)
    {
        auto answer = std::make_shared<StrategyListAnswer>();
        answer->strategyList = std::move(zones);
        answer->total = total;
        m_strategyListRequest->page = page;
        handleRequestSuccessed(answer);
    }

    // A new page's ask for live marks takes the place of one still out.
    int liveAnswers = 0;

protected:
    // Counts after the base handler has run, so a waiter that sees the number change knows the
    // list has already dealt with the marks.
    void handleLiveRequestSuccessed(const Value& lives) override
    {
        StrategyRankTableView::handleLiveRequestSuccessed(lives);
        ++liveAnswers;
    }
};

std::shared_ptr<StrategyDetailInfo> zoneNamed(int32_t id, const std::string& name, int64_t gameCode)
{
    auto zone = std::make_shared<StrategyDetailInfo>();
    zone->ID = id;
    zone->name = name;
    zone->gameCode = gameCode;
    zone->type = 1;
    return zone;
}

// IDs run up from the first argument, with names and game codes following them: zones(4, 2) makes
// zones 4 and 5 with codes 20005 and 20006.
StrategyListAnswer::Zones zones(int32_t from, int count)
{
    StrategyListAnswer::Zones made;
    for (int i = 0; i < count; ++i)
        made.push_back(zoneNamed(from + i, "星际远征" + std::to_string(from + i), 20001 + from + i));
    return made;
}

class StrategyRankTest : public StrategyScreenTest {
protected:
    // The list needs setUp and its type before it joins the screen. Type 1 is the type that
    // zoneNamed gives its zones.
    std::shared_ptr<FedRankList> showList()
    {
        auto screen = std::make_shared<UIViewController>();
        push(screen);
        auto list = std::make_shared<FedRankList>(screen->view()->bounds());
        list->setUp();
        list->setStrategyType(1);
        screen->view()->addSubview(list);
        layOut();
        return list;
    }

    // A page, and the live marks' answer that reloads the rows (no gifts
    // asked), so that rows stay put under the finger.
    void answerWithMarks(FedRankList& list, long page, StrategyListAnswer::Zones shown, const std::string& total)
    {
        Config::setEnableQita(false);
        // The count is taken before the page is answered, so a live answer from an earlier page
        // cannot satisfy the wait. A failed ASSERT_TRUE here leaves only this helper, and the
        // calling test goes on.
        int before = list.liveAnswers;
        list.answerPage(page, std::move(shown), total);
        ASSERT_TRUE(waitFor([&] { return list.liveAnswers > before; }));
        layOut();
    }

    // Lays out first so that the cell exists. The result is null for a row without a cell or with
    // another cell class, so callers assert on it.
    std::shared_ptr<StrategyRankCell> row(FedRankList& list, long index)
    {
        layOut();
        return std::dynamic_pointer_cast<StrategyRankCell>(list.contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(index, 0)));
    }
};

TEST_F(StrategyRankTest, RanksShowOnTheirBadge)
{
    struct Case {
        int32_t rank;
        std::string text;
        bool badge;
    };
    // Ranks 1 and 3 carry the badge while 9 does not. Numbers below 10 are padded to two digits,
    // 99 is still shown, and 100 turns into a dash.
    for (const Case& each : { Case { 1, "01", true }, Case { 3, "03", true }, Case { 9, "09", false }, Case { 12, "12", false }, Case { 99, "99", false },
             Case { 100, "-", false } }) {
        StrategyRankCell cell;
        cell.setDataWithInfo_andGift_andLive_andRecommendDir_withRank(zoneNamed(1, "星际远征", 20001), {}, {}, {}, each.rank);
        EXPECT_EQ(cell.rankLabel()->text(), each.text) << each.rank;
        EXPECT_EQ(cell.rankBgImageView()->isHidden(), !each.badge) << each.rank;
        EXPECT_EQ(cell.rankLabel()->textColor(), each.badge ? UIColor::whiteColor() : *colorWithHexString("#ff9308")) << each.rank;
    }
}

TEST_F(StrategyRankTest, MarksFollowTheGiftsAndLivesOfTheGame)
{
    struct Case {
        bool gift;
        bool live;
    };
    for (const Case& each : { Case { true, true }, Case { true, false }, Case { false, true }, Case { false, false } }) {
        Dictionary gifts;
        if (each.gift)
            gifts.set("20001", Value("1"));
        // Gifts and lives are both looked up by the game code as a string. A live value of 2 shows
        // the mark and 0 hides it, while the subscriber count appears in either case.
        Dictionary lives;
        lives.set("20001", JSON::parseOrNull(each.live ? R"({"live": 2, "gameSubCount": "88"})" : R"({"live": 0, "gameSubCount": "88"})"));
        StrategyRankCell cell;
        cell.setDataWithInfo_andGift_andLive_andRecommendDir_withRank(zoneNamed(1, "星际远征", 20001), gifts, lives, {}, 4);
        // Mark positions are measured from the title label's right edge. A lone mark starts 45
        // points left of it, whichever mark it is. With both, the gift starts 44 points left and
        // the live mark follows 5 points after the gift ends.
        CGFloat end = CGRectGetMaxX(cell.titleLabel()->frame());
        EXPECT_EQ(cell.giftImageView()->isHidden(), !each.gift) << each.gift << each.live;
        EXPECT_EQ(cell.liveImageView()->isHidden(), !each.live) << each.gift << each.live;
        if (each.gift) {
            EXPECT_EQ(cell.giftImageView()->frame().origin.x, end - (each.live ? 44 : 45));
        }
        if (each.gift && each.live) {
            EXPECT_EQ(cell.liveImageView()->frame().origin.x, CGRectGetMaxX(cell.giftImageView()->frame()) + 5);
        }
        if (!each.gift && each.live) {
            EXPECT_EQ(cell.liveImageView()->frame().origin.x, end - 45);
        }
        EXPECT_EQ(cell.viewLabel()->text(), "88人订阅");
    }
}

TEST_F(StrategyRankTest, PagesAppendAndARowOpensItsZone)
{
    auto list = showList();
    list->answerPage(1, zones(1, 3), "5");
    // Three zones of a total of 5 leave more to load. The second page brings the count to 3 + 2 =
    // 5, which hides the footer.
    EXPECT_FALSE(list->contentTableView()->loadMoreViewHidden());
    list->answerPage(2, zones(4, 2), "5");
    ASSERT_EQ(list->strategyArray().size(), 5u);
    EXPECT_EQ(list->strategyArray()[3]->ID, 4);
    EXPECT_TRUE(list->contentTableView()->loadMoreViewHidden());
    // Another page 1 replaces all five zones with 10 and 11. Row 1 then shows rank "02" and opens
    // zone 11.
    answerWithMarks(*list, 1, zones(10, 2), "2");
    ASSERT_EQ(list->strategyArray().size(), 2u);
    auto first = row(*list, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rankLabel()->text(), "02");
    ASSERT_TRUE(driver.tap(first->titleLabel()));
    layOut();
    auto* zone = dynamic_cast<StrategyHomeViewController*>(topScreen());
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->strategyID(), 11);
    EXPECT_EQ(zone->titleString(), "星际远征11");
}

TEST_F(StrategyRankTest, SubscribingFromARowTellsItsOwnerAndATapOnSubscribedDoesNothing)
{
    auto list = showList();
    answerWithMarks(*list, 1, zones(1, 2), "2");
    // The second row: the first lies under the navigation bar.
    auto first = row(*list, 1);
    ASSERT_TRUE(first);
    std::vector<int32_t> told;
    // Records each zone reported, so the same vector shows both which zone was subscribed and how
    // often the owner was told.
    first->setSubscribeSuccess([&](const std::shared_ptr<StrategyDetailInfo>& zone) { told.push_back(zone->ID); });
    ASSERT_TRUE(driver.tap(first->subscribeBtn()));
    layOut();
    EXPECT_TRUE(first->strategy()->isSubscribed());
    EXPECT_TRUE(hasToast("订阅成功"));
    EXPECT_EQ(told, (std::vector<int32_t> { 2 }));
    // A second tap must not unsubscribe: the state stays on and the owner hears nothing more.
    ASSERT_TRUE(driver.tap(first->subscribeBtn()));
    layOut();
    EXPECT_TRUE(first->strategy()->isSubscribed());
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(StrategyRankTest, GiftsAreAskedForUnderTheOtherSwitch)
{
    // The two switches are set opposite to each other in both passes, which shows that gifts
    // follow Qita and not Game.
    for (bool other : { false, true }) {
        Config::setEnableQita(other);
        Config::setEnableGame(!other);
        // Drops the requests of the previous pass, so the counts below belong to this one.
        portal().clearRequests();
        auto list = showList();
        list->answerPage(1, zones(1, 2), "2");
        const char* gifts = "/mgame/api/v1/gift/GiftListByGameCode";
        if (other) {
            // One request serves both zones of the page. The other branch has no event to wait
            // for, so it lets things settle before checking that nothing was sent.
            EXPECT_TRUE(waitFor([&] { return requestsTo(gifts).size() == 1; }));
        } else {
            settle();
            EXPECT_TRUE(requestsTo(gifts).empty());
        }
        navigation().popViewControllerAnimated(false);
        driver.runUntilIdle();
    }
}

} // namespace

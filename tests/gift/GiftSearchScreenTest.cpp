/*
 * Drives the gift search with simulated taps and typing, and judges it by its labels and by the
 * requests recorded at the server. Each test opens the search from a gift centre set to one
 * segment, so the starting kind is known: segment 0 is sent as game type 2, segment 1 as game type
 * 1. The request helpers read the log gathered so far, so sizes and last entries grow from step to
 * step. The search history is shared state, which the fixture clears around each test.
 */
#include "GiftScreenTest.h"

#include "Controller/Gift/GiftListView.h"
#include "Controller/Gift/GiftListViewController.h"
#include "Controller/Gift/GiftSearchBoxViewController.h"
#include "Controller/Gift/GiftSearchViewController.h"
#include "Controller/Search/SearchHistoryManager.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"

class GiftSearchScreenTest : public GiftScreenTest {
protected:
    void SetUp() override
    {
        GiftScreenTest::SetUp();
        SearchHistoryManager::resetForTesting();
    }

    void TearDown() override
    {
        SearchHistoryManager::resetForTesting();
        GiftScreenTest::TearDown();
    }

    // The gift centre on a segment, and its search control tapped.
    GiftSearchViewController& openSearch(long segment)
    {
        centre = std::make_shared<GiftListViewController>();
        // Chosen before the push, so the centre is first laid out with this segment already
        // selected.
        centre->setSegmentedControlTitleSelectedIndex(segment);
        push(centre);
        layOut();
        EXPECT_TRUE(driver.tap(centre->searchButton()));
        layOut();
        // The cast shows that the tap really opened the search screen. The returned reference does
        // not own it and must not be used once the screen is popped.
        auto* search = dynamic_cast<GiftSearchViewController*>(topScreen());
        EXPECT_TRUE(search);
        return *search;
    }

    // The searches sent, as "<game type>_<key>".
    std::vector<std::string> searches()
    {
        std::vector<std::string> sent;
        for (const auto& request : requestsTo("/mgame/api/v1/gift/searchgift"))
            sent.push_back(request.queryValue("gameType") + "_" + request.queryValue("key"));
        return sent;
    }

    // Game types of the count requests in the order they were logged, so back() is the latest.
    std::vector<std::string> countTypes()
    {
        std::vector<std::string> types;
        for (const auto& request : requestsTo("/mgame/api/v1/gift/publicGiftCount"))
            types.push_back(request.queryValue("gameType"));
        return types;
    }

    // Returns void because the ASSERT macros need it; a failed one leaves this helper only, not
    // the calling test.
    void chooseKind(const std::string& word)
    {
        auto segment = driver.findByText(word);
        ASSERT_TRUE(segment);
        ASSERT_TRUE(driver.tap(segment));
        layOut();
    }

    std::shared_ptr<GiftListViewController> centre;
};

TEST_F(GiftSearchScreenTest, TheGiftCentreOpensTheSearchOnItsSegment)
{
    auto& search = openSearch(1);
    EXPECT_EQ(search.segmentedControlTitleSelectedIndex(), 1);
    EXPECT_EQ(search.titleControl()->selectedSegmentIndex(), 1);
    // The prompt, or the figures once they are in, of the PC kind.
    EXPECT_NE(search.countLabel()->text().find("端游"), std::string::npos);
    ASSERT_TRUE(waitFor([&] { return !countTypes().empty(); }));
    EXPECT_EQ(countTypes().back(), "1");
    // The counts answer fills the label.
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return search.countLabel()->text().starts_with("今日更新");
    }));
}

TEST_F(GiftSearchScreenTest, AKindChosenAfterASearchRepeatsItAndGoesBackToTheCentre)
{
    // Without a stored word, the empty list checked below would prove nothing.
    SearchHistoryManager::historyManager().addSearchHistoryWithKeyword_withHistoryType("旧词", 0);
    auto& search = openSearch(0);
    auto& box = *search.searchBoxViewController();
    // The empty field lists no history.
    ASSERT_TRUE(box.searchTextField()->becomeFirstResponder());
    layOut();
    EXPECT_TRUE(box.searchDataArray().empty());
    EXPECT_TRUE(box.searchWordView()->isHidden() || box.searchTableView()->isHidden());

    // The newline stands for the return key and submits the search, here with type 2 and key abc.
    ASSERT_TRUE(driver.typeText("abc\n"));
    EXPECT_EQ(search.searchRequestString(), "searchgift_2_abc");
    ASSERT_TRUE(waitFor([&] { return searches().size() == 1; }));
    EXPECT_EQ(searches(), (std::vector<std::string> { "2_abc" }));
    ASSERT_TRUE(search.resultView());
    ASSERT_TRUE(waitFor([&] {
        layOut();
        return !search.resultView()->giftList().empty();
    }));

    // With the keyboard down a change of kind searches again.
    chooseKind("端游");
    EXPECT_EQ(search.searchRequestString(), "searchgift_1_abc");
    ASSERT_TRUE(waitFor([&] { return searches().size() == 2; }));
    EXPECT_EQ(searches().back(), "1_abc");
    EXPECT_NE(search.countLabel()->text().find("端游"), std::string::npos);

    // While the field is edited it does not.
    box.searchTextField()->becomeFirstResponder();
    chooseKind("手游");
    // A request that must not come cannot be waited for, so time is given for a stray one before
    // counting.
    settle();
    EXPECT_EQ(searches().size(), 2u);
    box.resignSearchTextField();
    // The kind moved to 手游 during the edit, so this tap is a real change again and sends the third
    // search.
    chooseKind("端游");
    ASSERT_TRUE(waitFor([&] { return searches().size() == 3; }));

    navigation().popViewControllerAnimated(false);
    layOut();
    EXPECT_EQ(topScreen(), centre.get());
    // The centre was opened on segment 0, so reading 1 here shows that the choice was carried
    // back.
    EXPECT_EQ(centre->titleControl()->selectedSegmentIndex(), 1);
    EXPECT_EQ(centre->gameType(), 1);
}

TEST_F(GiftSearchScreenTest, AKindChosenBeforeAnySearchOnlyRenewsTheFigures)
{
    auto& search = openSearch(0);
    // Ends any editing, so that an active field cannot be the reason no search is sent below.
    search.searchBoxViewController()->resignSearchTextField();
    // Waiting for the first count before the tap fixes the order as 2, then 1.
    ASSERT_TRUE(waitFor([&] { return countTypes().size() == 1; }));
    chooseKind("端游");
    EXPECT_NE(search.countLabel()->text().find("端游"), std::string::npos);
    ASSERT_TRUE(waitFor([&] { return countTypes().size() == 2; }));
    EXPECT_EQ(countTypes(), (std::vector<std::string> { "2", "1" }));
    settle();
    EXPECT_TRUE(searches().empty());
    // The result view exists only after a search, as the test above shows for "abc".
    EXPECT_FALSE(search.resultView());
}

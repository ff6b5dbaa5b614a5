/*
 * Checks how the hot word cloud arranges its buttons and what it tells its delegate. The cloud's
 * subviews are rows and a row's subviews are the word buttons, so the tests read the layout
 * straight from the view tree. Laying out words reports the suggested one as default keyword, and
 * a tap reports the word of the tapped button; a recording delegate keeps both.
 */
#include "Controller/Search/SearchHotKeywordDelegate.h"
#include "Controller/Search/SearchHotKeywordView.h"
#include "Model/Search/HotWord.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

namespace {

class RecordingHotKeywordDelegate : public SearchHotKeywordDelegate {
public:
    void selectKeyword(const std::string& word) override { selected.push_back(word); }
    void updateDefaultKeyword(const std::string& word) override { defaults.push_back(word); }

    std::vector<std::string> selected;
    std::vector<std::string> defaults;
};

std::vector<std::shared_ptr<HotWord>> wordsOf(const std::vector<std::string>& texts)
{
    // Fields other than the text keep their defaults; a test sets the suggestion or ad flag
    // afterwards on the word it needs.
    std::vector<std::shared_ptr<HotWord>> words;
    for (const auto& text : texts) {
        auto word = std::make_shared<HotWord>();
        word->word = text;
        words.push_back(word);
    }
    return words;
}

// The cast is unchecked and relies on rows holding nothing but buttons; a row or index out of
// range throws.
UIButton& buttonAt(const SearchHotKeywordView& cloud, size_t row, size_t index)
{
    return static_cast<UIButton&>(*cloud.subviews().at(row)->subviews().at(index));
}

} // namespace

class SearchHotKeywordViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        UIScreen::mainScreen().reset();
        window = std::make_shared<UIWindow>();
        window->makeKeyAndVisible();
        cloud = std::make_shared<SearchHotKeywordView>(CGRectMake(0, 0, 375, 400));
        cloud->delegate = listener;
        window->addSubview(cloud);
    }

    void TearDown() override { UIWindow::hideAllWindows(); }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<SearchHotKeywordView> cloud;
    std::shared_ptr<RecordingHotKeywordDelegate> listener = std::make_shared<RecordingHotKeywordDelegate>();
    UITestDriver driver;
};

TEST_F(SearchHotKeywordViewTest, RowsLeanLeftThenRightAndTapsNameTheirWord)
{
    // Three short words fill a row; the fourth, long one needs a row alone.
    auto words = wordsOf({ "剑影", "星海", "幻城", "一个非常非常长的热门搜索词语用来占满整行的宽度还要更长一些再长一些" });
    // The suggested word must come back through updateDefaultKeyword(), while the ad flag shows in
    // the colour of its button.
    words[1]->suggestWord = 1;
    words[2]->isAd = 1;
    cloud->layoutHotKeyViewWithKeywordArray(words);
    ASSERT_EQ(cloud->subviews().size(), 2u);
    const UIView& first = *cloud->subviews()[0];
    ASSERT_EQ(first.subviews().size(), 3u);
    // A row may be 345 points wide, the cloud's 375 less 15 at either side. For a row 245 wide the
    // slack is 100, and as an even row it must start between 15 and 65, give or take a point.
    double slack = 345 - first.frame().size.width;
    EXPECT_GE(first.frame().origin.x, 15);
    EXPECT_LE(first.frame().origin.x, 15 + slack / 2 + 1);
    EXPECT_EQ(first.frame().origin.y, 25);
    // The long word is capped at the row's width and starts at 15.
    const UIView& second = *cloud->subviews()[1];
    // Rows are 35 high and 50 apart, so the second one starts at 25 + 50 = 75.
    EXPECT_EQ(second.frame(), CGRectMake(15, 75, 345, 35));

    EXPECT_EQ(listener->defaults, (std::vector<std::string> { "星海" }));
    EXPECT_EQ(*buttonAt(*cloud, 0, 2).backgroundColor(), colorWithHex("#fdaf37"));
    EXPECT_EQ(*buttonAt(*cloud, 0, 0).backgroundColor(), colorWithHex("#f6f6f6"));

    ASSERT_TRUE(driver.tap(std::static_pointer_cast<UIView>(buttonAt(*cloud, 0, 1).shared_from_this())));
    EXPECT_EQ(listener->selected, (std::vector<std::string> { "星海" }));
}

TEST_F(SearchHotKeywordViewTest, RowsStopAboveTheLastPartOfTheScreenAndAnEmptyListKeepsTheCloud)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 60; ++i)
        texts.push_back("热门词" + std::to_string(i));
    cloud->layoutHotKeyViewWithKeywordArray(wordsOf(texts));
    // The lowest 150 points of the screen stay free of rows. If the screen is 667 high the limit
    // is 517: the tenth row ends at 510 and an eleventh would end at 560.
    double limit = UIScreen::mainScreen().bounds().size.height - 150;
    ASSERT_FALSE(cloud->subviews().empty());
    for (const auto& row : cloud->subviews())
        EXPECT_LE(row->frame().origin.y + 35, limit);
    // One more row would cross the limit, so the cloud must not stop earlier than it has to.
    EXPECT_GT(cloud->subviews().back()->frame().origin.y + 35 + 50, limit);
    // Odd rows lean right: they start no further left than the even ones' middle.
    const UIView& odd = *cloud->subviews()[1];
    double slack = 345 - odd.frame().size.width;
    // The counterpart of the first test's bound: a row 245 wide with a slack of 100 starts at 65
    // or further right, less a point for rounding.
    EXPECT_GE(odd.frame().origin.x, 15 + slack / 2 - 1);

    size_t rows = cloud->subviews().size();
    // An empty list is ignored and leaves the rows as they were.
    cloud->layoutHotKeyViewWithKeywordArray({});
    EXPECT_EQ(cloud->subviews().size(), rows);
}

/*
 * Types into the search field as a user would and checks what becomes of the text: the keyword the
 * result screen gets, the stored history of type 0, the suggestion list and the hot words. A
 * newline in the typed text submits it, which puts a result screen on the navigation stack; the
 * tests pop that screen before they type the next word. Layout is run after each input, before
 * views are read. Hot words come from a stubbed route, so tests that use them first wait for their
 * arrival.
 */
#include "tests/frontpage/SearchScreenTestSupport.h"

#include "Model/Search/SearchKeyword.h"
#include "platform/ui/CGImage.h"
#include "platform/ui/UIScreen.h"

namespace {

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

using SearchBoxTest = SearchScreenTest;

TEST_F(SearchBoxTest, TypedKeywordsAreTrimmedCutAndKept)
{
    const std::string chinese = "星际远征新手攻略大全合集宝典";
    struct Case {
        std::string typed;
        // No value means that the typed text must start no search at all.
        std::optional<std::string> searched;
    };
    // The limit is 20 units with a Chinese character counted as two, not the length of the
    // std::string, where such a character takes three bytes in UTF-8. So "abc" and eight
    // characters make 3 + 16 = 19 units and still fit.
    const Case cases[] = {
        // 11 Chinese characters: 22 bytes, 10 fit.
        { repeated("龙", 11), repeated("龙", 10) },
        // "abc" and 20 Chinese: a ninth character would make 21 bytes.
        { "abc" + repeated("剑", 20), "abc" + repeated("剑", 8) },
        { repeated("x", 25), repeated("x", 20) },
        { "  远征 ", "远征" },
        { "   ", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto search = openSearch(SearchTypes::Game);
        // Nothing in the loop clears the history, so by the blank case it holds the words of the
        // earlier ones. The snapshot lets that case prove that nothing was added.
        auto before = SearchHistoryManager::historyManager().historyArrayWithHistoryType(0);
        ASSERT_TRUE(search->boxViewController()->searchTextField()->isFirstResponder());
        ASSERT_TRUE(driver.typeText(c.typed + "\n"));
        layOut();
        auto history = SearchHistoryManager::historyManager().historyArrayWithHistoryType(0);
        if (!c.searched) {
            EXPECT_EQ(topScreen(), search.get());
            EXPECT_EQ(history, before);
            // No result screen was opened, so there is none to pop.
            continue;
        }
        auto* results = topResults();
        ASSERT_TRUE(results);
        EXPECT_EQ(results->keyword(), c.searched);
        EXPECT_EQ(results->searchType(), SearchTypes::Game);
        ASSERT_FALSE(history.empty());
        EXPECT_EQ(history.front(), *c.searched);
        // The front entry shows that the word is the newest; the count shows that it is stored
        // once.
        EXPECT_EQ(std::count(history.begin(), history.end(), *c.searched), 1);
        navigation().popToRootViewControllerAnimated(false);
        layOut();
    }
}

TEST_F(SearchBoxTest, HistoryKeepsFiveNewestAndMovesARepeatToTheTop)
{
    auto search = openSearch(SearchTypes::Game);
    auto& box = *search->boxViewController();
    for (const char* word : { "一", "二", "三", "四", "五", "六", "三" }) {
        // Coming back from the results, the same search screen is used again. Its field needs the
        // focus to receive typed text, and must be emptied or the next word would be appended to
        // the last one.
        box.searchTextField()->becomeFirstResponder();
        box.searchTextField()->setText(std::string());
        ASSERT_TRUE(driver.typeText(std::string(word) + "\n"));
        layOut();
        ASSERT_TRUE(topResults()) << word;
        navigation().popViewControllerAnimated(false);
        layOut();
    }
    // After "六" the list is 六 五 四 三 二, with "一" pushed out as the sixth. The repeated "三" then
    // moves from fourth place to the front and nothing else is dropped.
    EXPECT_EQ(SearchHistoryManager::historyManager().historyArrayWithHistoryType(0), (std::vector<std::string> { "三", "六", "五", "四", "二" }));

    // The empty field lists the history; a listed word searches.
    box.searchTextField()->setText(std::string());
    box.searchTextField()->becomeFirstResponder();
    layOut();
    EXPECT_EQ(box.searchDataArray().size(), 5u);
    ASSERT_FALSE(box.searchWordView()->isHidden());
    // Row 1 is the second newest word, "六", so the tap cannot be mistaken for a repeat of the last
    // search, "三".
    auto row = box.searchTableView()->cellForRowAtIndexPath(NSIndexPath(0, 1));
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.tap(row));
    ASSERT_TRUE(topResults());
    EXPECT_EQ(topResults()->keyword(), std::optional<std::string>("六"));
}

TEST_F(SearchBoxTest, MatchingHotWordsLeadTheSuggestionsOnce)
{
    addRoute(R"({"name": "test.hot", "path": "/content/cms/v3/rest/sp/hotWord/game", "body": {"result": {"content": [
        {"id": 1, "word": "剑影攻略"}, {"id": 2, "word": "其它"}, {"id": 3, "word": "新手攻略", "suggestWord": 1}]}}})");
    auto search = openSearch(SearchTypes::Game);
    // Typing before the hot words are in would test the suggestions without them.
    ASSERT_TRUE(waitFor([&] { return search->hotKeyArray().size() == 3; }));
    // The suggestion database of the bundle holds "攻略" and "新手攻略".
    ASSERT_EQ(SearchKeyword::searchKeywordArrayWithKeyword("攻略"), (std::vector<std::string> { "攻略", "新手攻略" }));
    ASSERT_TRUE(driver.typeText("攻略"));
    layOut();
    auto& box = *search->boxViewController();
    // The two hot words containing "攻略" come first in the order of the answer, then the database
    // adds "攻略". Its "新手攻略" is already listed and is not repeated, and "其它" does not match.
    EXPECT_EQ(box.searchDataArray(), (std::vector<std::string> { "剑影攻略", "新手攻略", "攻略" }));
    EXPECT_FALSE(box.searchTableView()->isHidden());
    EXPECT_EQ(box.searchTableView()->frame().size.height, 3 * SearchBoxViewController::kRowHeight);
    EXPECT_EQ(search->defaultKeyword(), "新手攻略");

    // With the field emptied and still being edited (no history to list),
    // a hot word of the cloud takes the tap and searches as it is.
    ASSERT_TRUE(driver.deleteBackward());
    ASSERT_TRUE(driver.deleteBackward());
    layOut();
    EXPECT_TRUE(box.isEditingWords());
    EXPECT_FALSE(box.searchWordView()->isHidden());
    EXPECT_TRUE(box.searchTableView()->isHidden());
    auto word = driver.findByText("其它");
    ASSERT_TRUE(word);
    ASSERT_TRUE(driver.tap(word));
    ASSERT_TRUE(topResults());
    EXPECT_EQ(topResults()->keyword(), std::optional<std::string>("其它"));
    EXPECT_EQ(topResults()->boxViewController()->hotKeywordArray().size(), 3u);
}

TEST_F(SearchBoxTest, AStrategyZoneSearchNeverListsOrKeeps)
{
    // Stored beforehand, so that an empty list below means the history is held back and not that
    // there is none. The same entry standing alone at the end shows that the search was not kept.
    SearchHistoryManager::historyManager().addSearchHistoryWithKeyword_withHistoryType("旧词", 0);
    auto results = openResults(SearchTypes::Strategy, std::nullopt, 77);
    auto& box = *results->boxViewController();
    EXPECT_TRUE(box.searchTextField()->isFirstResponder());
    ASSERT_TRUE(driver.typeText("攻"));
    layOut();
    EXPECT_TRUE(box.searchDataArray().empty());
    EXPECT_TRUE(box.searchWordView()->isHidden() || box.searchTableView()->isHidden());
    // Continues the text already in the field, so the keyword searched is "攻" and "略" together.
    ASSERT_TRUE(driver.typeText("略\n"));
    layOut();
    EXPECT_EQ(results->keyword(), std::optional<std::string>("攻略"));
    EXPECT_EQ(SearchHistoryManager::historyManager().historyArrayWithHistoryType(0), (std::vector<std::string> { "旧词" }));
}

// The history listed under the field covers the hot words below it; a
// touch beside the list puts it away and the hot words show again.
TEST_F(SearchBoxTest, TheListedHistoryCoversTheHotWords)
{
    addRoute(R"({"name": "test.hot", "path": "/content/cms/v3/rest/sp/hotWord/game", "body": {"result": {"content": [
        {"id": 1, "word": "剑影攻略"}, {"id": 2, "word": "其它"}, {"id": 3, "word": "新手攻略"}]}}})");
    SearchHistoryManager::historyManager().addSearchHistoryWithKeyword_withHistoryType("星际远征", 0);
    auto search = openSearch(SearchTypes::Game);
    ASSERT_TRUE(waitFor([&] { return search->hotKeyArray().size() == 3; }));
    auto& box = *search->boxViewController();
    // Ending the edit puts the history list away, so the hot word can be found and measured
    // uncovered.
    box.searchTextField()->resignFirstResponder();
    layOut();
    auto word = driver.findByText("剑影攻略");
    ASSERT_TRUE(word);
    CGRect hot = word->convertRect_toView(word->bounds(), nullptr);
    // How many points of the hot word's box show something other than white.
    auto drawnIn = [&](const CGRect& rect) {
        const CGImage& frame = driver.render();
        double scale = frame.width() / UIScreen::mainScreen().bounds().size.width;
        int drawn = 0;
        // Works in pixels of the rendered frame and looks at every second one both ways. The
        // result is a number of samples, good for telling blank from drawn but not for measuring
        // an area.
        for (int y = static_cast<int>(CGRectGetMinY(rect) * scale); y < static_cast<int>(CGRectGetMaxY(rect) * scale); y += 2) {
            for (int x = static_cast<int>(CGRectGetMinX(rect) * scale); x < static_cast<int>(CGRectGetMaxX(rect) * scale); x += 2) {
                CGPixel pixel = frame.pixelAt(x, y);
                drawn += pixel.red < 250 || pixel.green < 250 || pixel.blue < 250 ? 1 : 0;
            }
        }
        return drawn;
    };
    // Without this baseline the zero expected further down would also pass if the word were never
    // drawn.
    ASSERT_GT(drawnIn(hot), 0);

    box.searchTextField()->becomeFirstResponder();
    layOut();
    ASSERT_EQ(box.searchDataArray(), std::vector<std::string> { "星际远征" });
    CGRect list = box.searchTableView()->convertRect_toView(box.searchTableView()->bounds(), nullptr);
    // The part of the hot word that sticks out under the list. If the word spans 100 to 135 and
    // the list ends at 120, this is a strip 15 points high. It must be blank too, so covering just
    // the list's own frame is not enough.
    CGRect below = CGRectMake(hot.origin.x, CGRectGetMaxY(list), hot.size.width, std::max<CGFloat>(0, CGRectGetMaxY(hot) - CGRectGetMaxY(list)));
    ASSERT_GT(below.size.height, 0) << "the hot word reaches below the list";
    EXPECT_EQ(drawnIn(below), 0);

    // A point 100 below that strip, clear of the list. The touch must end the edit without
    // starting a search.
    driver.tapAt({ CGRectGetMidX(below), CGRectGetMaxY(below) + 100 });
    layOut();
    EXPECT_FALSE(box.isEditingWords());
    EXPECT_EQ(topScreen(), search.get());
    EXPECT_GT(drawnIn(hot), 0);
}

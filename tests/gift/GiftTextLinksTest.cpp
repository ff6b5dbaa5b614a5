#include "GiftScreenTest.h"

#include "Controller/Gift/GiftDetailTextContentCell.h"
#include "Controller/Gift/GiftDetailViewController.h"
#include "Controller/Gift/GiftListViewController.h"
#include "Controller/Gift/GiftWebViewController.h"
#include "platform/web/UIWebView.h"
#include "tests/support/NeedsDisplay.h"
#include "tests/support/PageScript.h"

#include <memory>

namespace {

// Links and scripts in a gift's text and in the gift web page, on real web
// views: they need a display (ctest runs under xvfb-run).
class GiftTextLinksTest : public GiftScreenTest {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        GiftScreenTest::SetUp();
    }

    // Clicks a link to `address` made in the page. A click asks the program
    // about its navigation while the script runs, before the script's
    // answer: once the script has answered, the program has decided.
    static void clickLinkTo(UIWebView& webView, const std::string& address)
    {
        pageAnswer(webView, "const link = document.createElement('a'); link.href = '" + address + "'; document.body.appendChild(link); link.click()");
    }

    // A gift whose text holds one link of each kind and scripts that would
    // retitle the page.
    std::shared_ptr<GiftDetailViewController> openGiftWithLinks()
    {
        std::string content = R"(<p>内容</p>)"
                              R"(<a id=\"web\" href=\"https://gifts.example.invalid/page\">web</a>)"
                              R"(<a id=\"app\" href=\"app.orvik://gl/giftentry\">app</a>)"
                              R"(<a id=\"file\" href=\"file:///etc/passwd\">file</a>)"
                              R"(<a id=\"script\" href=\"javascript:document.title='ran'\">script</a>)"
                              R"(<a id=\"data\" href=\"data:text/html,<title>data</title>\">data</a>)"
                              R"(<script>document.title = 'ran';</script><img src=\"none.png\" onerror=\"document.title = 'ran'\">)";
        std::string gift = giftJson(70050, now() - 100, now() + 86400);
        gift.replace(gift.find("<p>内容</p>"), std::string("<p>内容</p>").size(), content);
        answerDetailWith(gift);
        auto detail = std::make_shared<GiftDetailViewController>();
        detail->setGiftId(70050);
        push(detail);
        auto& text = *detail->textContentCell()->detailWebView();
        EXPECT_TRUE(waitForPage([&] { return pageAnswer(text, "document.getElementById('data') != null") == "true"; }));
        layOut();
        return detail;
    }
};

} // namespace

TEST_F(GiftTextLinksTest, LinksOpenTheWebPageOrTheRouterAndNothingElse)
{
    auto detail = openGiftWithLinks();
    auto& text = *detail->textContentCell()->detailWebView();
    // The gift's own scripts never ran; the app's evaluation answers.
    EXPECT_EQ(pageAnswer(text, "document.title"), "");
    EXPECT_EQ(pageAnswer(text, "String(1 + 1)"), "2");
    // The text's row takes the page's height once the page has told it.
    auto rowHeight = [&] { return detail->tableView_heightForRowAtIndexPath(*detail->detailTableView(), NSIndexPath(0, 0)); };
    EXPECT_TRUE(waitFor([&] { return rowHeight() > 0; }));
    EXPECT_NEAR(rowHeight(), Value(pageAnswer(text, "document.body.offsetHeight")).doubleValue(), 2);

    pageAnswer(text, "document.getElementById('web').click()");
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<GiftWebViewController*>(topScreen()) != nullptr; }));
    EXPECT_EQ(dynamic_cast<GiftWebViewController*>(topScreen())->urlString(), "https://gifts.example.invalid/page");
    navigation().popViewControllerAnimated(false);
    layOut();

    pageAnswer(text, "document.getElementById('app').click()");
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<GiftListViewController*>(topScreen()) != nullptr; }));
    navigation().popViewControllerAnimated(false);
    layOut();
    ASSERT_EQ(topScreen(), detail.get());

    for (const char* refused : { "file", "script", "data" }) {
        SCOPED_TRACE(refused);
        // Decided while the click's script runs (see clickLinkTo).
        pageAnswer(text, std::string("document.getElementById('") + refused + "').click()");
        layOut();
        EXPECT_EQ(topScreen(), detail.get());
        EXPECT_EQ(pageAnswer(text, "location.href"), "about:blank");
        EXPECT_EQ(pageAnswer(text, "document.title"), "");
    }
}

TEST_F(GiftTextLinksTest, TheGiftWebPageOpensOnlyWebAddresses)
{
    addRoute(R"({"name": "test.giftPage", "method": "GET", "path": "/web/gift-page", "contentType": "text/html; charset=utf-8",
        "body": "<html><head><title>礼包活动</title></head><body>活动</body></html>"})");
    for (const std::string refused : { "data:text/html,<title>data</title>", "file:///etc/hostname" }) {
        SCOPED_TRACE(refused);
        auto page = std::make_shared<GiftWebViewController>();
        page->setUrlString(refused);
        push(page);
        // The page refused the address before handing it to the engine.
        EXPECT_FALSE(page->webView()->request().URL().isValid());
        EXPECT_NE(pageAnswer(*page->webView(), "document.title"), "data");
        EXPECT_NE(page->webView()->request().URL().scheme(), "data");
        EXPECT_NE(page->webView()->request().URL().scheme(), "file");
        navigation().popViewControllerAnimated(false);
        layOut();
    }

    auto page = std::make_shared<GiftWebViewController>();
    page->setUrlString(url("/web/gift-page"));
    push(page);
    ASSERT_TRUE(waitForPage([&] { return page->title() == "礼包活动"; }));

    // The app's own address opens its screen over the page, which stays.
    pageAnswer(*page->webView(), "location.href = 'app.orvik://gl/giftentry'");
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<GiftListViewController*>(topScreen()) != nullptr; }));
    EXPECT_EQ(page->webView()->request().URL().absoluteString(), url("/web/gift-page"));
    clickLinkTo(*page->webView(), "data:text/html,<title>data</title>");
    EXPECT_FALSE(page->webView()->isLoading());
    EXPECT_EQ(page->webView()->request().URL().absoluteString(), url("/web/gift-page"));
    EXPECT_EQ(pageAnswer(*page->webView(), "document.title"), "礼包活动");
}

// The content and usage tabs, tapped in turn, each show their text in a
// laid-out row: the stand-in's own gift, as the portal answers it.
TEST_F(GiftTextLinksTest, EachTextTabShowsItsTextWhenTapped)
{
    auto detail = std::make_shared<GiftDetailViewController>();
    detail->setGiftId(70001);
    push(detail);
    auto& text = *detail->textContentCell()->detailWebView();
    auto shownText = [&] { return pageAnswer(text, "document.body ? document.body.innerText.trim() : ''"); };
    auto rowHeight = [&] { return detail->tableView_heightForRowAtIndexPath(*detail->detailTableView(), NSIndexPath(0, 0)); };
    ASSERT_TRUE(waitForPage([&] { return shownText() == "金币x1000，体力药水x5" && rowHeight() > 0; })) << shownText();
    layOut();

    struct Case {
        long tab;
        const char* text;
    };
    for (const Case& each : { Case { 1, "进入游戏-设置-兑换码" }, Case { 2, "" }, Case { 0, "金币x1000，体力药水x5" } }) {
        SCOPED_TRACE(each.tab);
        ASSERT_TRUE(driver.tap(detail->segmentedControl()->button(each.tab)));
        layOut();
        if (each.tab == 2) {
            // The comments or their state take the text's place.
            auto cell = detail->detailTableView()->cellForRowAtIndexPath(NSIndexPath(0, 0));
            EXPECT_TRUE(text.isHidden() || cell != detail->textContentCell());
            continue;
        }
        ASSERT_TRUE(waitForPage([&] { return shownText() == each.text && rowHeight() > 0; })) << shownText();
        layOut();
        EXPECT_FALSE(text.isHidden());
        auto shown = text.convertRect_toView(text.bounds(), nullptr);
        EXPECT_GT(shown.size.height, 0);
        EXPECT_GT(shown.size.width, 0);
        EXPECT_EQ(detail->detailTableView()->cellForRowAtIndexPath(NSIndexPath(0, 0)), detail->textContentCell());
    }
}

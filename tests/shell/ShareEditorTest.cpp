#include "AppLaunchTest.h"
#include "ShareTestItem.h"

#include "UIHelper/ToastView.h"
#include "foundation/Category/NSString+Extension.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITextView.h"
#include "shell/ShareViewController.h"

// The Weibo post editor pushed in the launched app, publishing through the
// share gateway of the stand-in.
class ShareEditorTest : public AppLaunchTest {
protected:
    void SetUp() override
    {
        AppLaunchTest::SetUp();
        // Added before the launch so that the app gets a failure for its system properties from
        // the start.
        addRoute(R"({"name": "test.noProperties", "method": "POST", "path": "/content/cms/v3/rest/sys/sysProperty", "status": 500})");
        launchToTabBar();
        // These bytes come back as the bearer token, "Bearer tok", in the gateway requests checked
        // below.
        ShareService::shared().setCredential(ShareType::SinaWeibo, Bytes { 't', 'o', 'k' });
    }

    // The item, address and callback are set before the push, since showing the editor already
    // composes its text from them. The push is not animated, so the editor is ready once the
    // driver is idle.
    std::shared_ptr<ShareViewController> openEditor(std::shared_ptr<ModelBase> item, int32_t kind)
    {
        auto editor = std::make_shared<ShareViewController>();
        editor->setShareTypeAu(1);
        editor->setType(kind);
        editor->setShareData(std::move(item));
        editor->setShareURL("http://www.orvik.example/wap3/p/1.html");
        editor->setPopViewController([this](const void*) { calls.push_back("popped"); });
        app->navigationConroller()->pushViewController_animated(editor, false);
        driver.runUntilIdle();
        return editor;
    }

    static std::shared_ptr<ShareTestItem> picture(const std::string& title)
    {
        auto item = std::make_shared<ShareTestItem>();
        item->title = title;
        item->bigUrl = "http://img.orvik.example/p/1.jpg";
        return item;
    }

    // Reads the message of the one shared toast, so tests wait for the text they expect instead of
    // reading it once.
    static std::string toast() { return ToastView::sharedInstance().hud()->message(); }
    static std::string download() { return ServiceSettings::shared().serviceAddress("appDownloadPage"); }
};

TEST_F(ShareEditorTest, TheEditorShowsThePlatformTheUserAndTheComposedText)
{
    auto editor = openEditor(picture(""), 3);
    EXPECT_EQ(editor->titleString(), "新浪微博");
    // With an empty title the text is the fixed opening, the shared address and the closing part
    // with the download page, with nothing left in the title's place.
    EXPECT_EQ(editor->descriptions(), "我分享了有趣的囧图http://www.orvik.example/wap3/p/1.html（分享自@orvik游戏网#最好用的手机游戏客户端#下载地址" + download() + "）");
    EXPECT_TRUE(editor->playMark()->isHidden());
    EXPECT_EQ(editor->warnString()->text(), ShareViewController::kPlaceholder);
    // The user's name comes from the gateway after the editor has opened, so it needs a wait.
    EXPECT_TRUE(runUntil([&] { return editor->userInforLabel()->text() == "奥维克玩家"; }));
    EXPECT_EQ(requestsTo("/share/share/1/user").at(0).header("Authorization"), "Bearer tok");
}

TEST_F(ShareEditorTest, TitlesBeyondThirtyBytesAreCut)
{
    ShareViewController editor;
    std::string thirty(30, 'a');
    // Exactly 30 bytes pass unchanged. With 31 the first 30 are kept and six dots are added.
    EXPECT_EQ(editor.shareContent(thirty), thirty);
    EXPECT_EQ(editor.shareContent(thirty + "b"), thirty + "......");
    // Two bytes a Chinese character: sixteen of them are cut to fifteen.
    std::string chinese;
    for (int i = 0; i < 16; ++i)
        chinese += "游";
    // Sixteen characters count as 32 bytes, over the limit of 30. Fifteen are kept, which is 30,
    // and the six dots make 36. The count is byteCount's own, not the length of the std::string.
    EXPECT_EQ(byteCount(editor.shareContent(chinese)), 30 + 6);
}

TEST_F(ShareEditorTest, TheCountHalvesWhatIsLeftAndAnOverrunDisablesSending)
{
    auto editor = openEditor(picture("猫"), 3);
    int32_t promotional = byteCount(editor->descriptions());
    // Without this the remainder could be zero or negative, and the cast to size_t below would ask
    // for an enormous string.
    ASSERT_LT(promotional, 300);
    int32_t left = 300 - promotional;
    // Two bytes make one character, and an odd byte is rounded up: 101 bytes left are shown as 51.
    EXPECT_EQ(editor->rightLabel()->text(), "您还可以输入" + std::to_string((left + 1) / 2) + "个字");

    ASSERT_TRUE(driver.tap(editor->textViews()));
    // One byte too many leaves -1, which halves to 0 and still allows sending. The "y" that
    // follows leaves -2, which is shown as -1, and only then is the button disabled and the count
    // red.
    editor->textViews()->insertText(std::string(static_cast<size_t>(left + 1), 'x'));
    EXPECT_EQ(editor->rightLabel()->text(), "您还可以输入0个字");
    EXPECT_TRUE(editor->highLight()->isEnabled());
    EXPECT_TRUE(editor->warnString()->text().empty());

    editor->textViews()->insertText("y");
    EXPECT_EQ(editor->rightLabel()->text(), "您还可以输入-1个字");
    EXPECT_FALSE(editor->highLight()->isEnabled());
    EXPECT_EQ(editor->rightLabel()->textColor(), UIColor::redColor());
}

TEST_F(ShareEditorTest, TappingSendTwicePublishesOnceAndClosesTheEditor)
{
    auto editor = openEditor(picture("猫"), 3);
    ASSERT_TRUE(driver.tap(editor->textViews()));
    editor->textViews()->insertText("好玩");
    ASSERT_TRUE(driver.tap(editor->highLight()));
    // The result of the second tap is not checked, because the button may have stopped taking
    // touches by then. What counts is the single request found afterwards.
    driver.tap(editor->highLight());
    ASSERT_TRUE(runUntil([&] { return toast() == "发布成功"; }));
    auto sent = requestsTo("/share/share/1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer tok");
    EXPECT_TRUE(called("popped"));
    EXPECT_NE(topScreen(), editor.get());
}

TEST_F(ShareEditorTest, AFailedPublishAllowsAnotherTry)
{
    addRoute(R"({"name": "test.refused", "method": "POST", "path": "/share/share/1", "status": 500})");
    auto editor = openEditor(picture("猫"), 3);
    // Starts the publish directly, without the button, to look at the failure path alone.
    editor->sendVideoToShare();
    ASSERT_TRUE(runUntil([&] { return toast() == "分享失败了，待会再试下吧~"; }));
    // The flag has to be lowered again after a failure, as a raised one would hold back the next
    // attempt. The editor also stays on top, so the text is not lost.
    EXPECT_FALSE(editor->isSend());
    EXPECT_EQ(topScreen(), editor.get());
}

TEST_F(ShareEditorTest, CancellingAsksFirst)
{
    auto editor = openEditor(picture("猫"), 3);
    auto back = editor->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back && back->customView());
    ASSERT_TRUE(driver.tap(back->customView()));
    ASSERT_TRUE(driver.findByText("确认取消发布？"));
    ASSERT_TRUE(driver.tap(driver.findByText("否")));
    // The time lets the alert finish closing before the top screen is read.
    driver.advance(1);
    EXPECT_EQ(topScreen(), editor.get());

    // The same button is used again after the refusal, which shows that declining leaves the
    // question available. This time the answer closes the editor.
    ASSERT_TRUE(driver.tap(back->customView()));
    ASSERT_TRUE(driver.tap(driver.findByText("是")));
    driver.advance(1);
    EXPECT_TRUE(called("popped"));
    EXPECT_NE(topScreen(), editor.get());
}

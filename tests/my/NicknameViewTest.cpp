/*
 * Follows a logged-in user who changes the live-show name from the header of the personal page,
 * and opens the help bubble there. SetUp prepares the login, both of the user's names and the
 * page; the tests then open the edit view, confirm a name and look at the requests sent, the
 * stored name and the messages shown. The live-show name and the account nickname are kept apart
 * throughout, and a change to the first must leave the second alone.
 */
#include "MyScreenTest.h"

#include "Controller/Personal/My/MyViewController.h"
#include "Controller/Personal/My/PassportloginView.h"
#include "Controller/Personal/My/ShowHelpMessage.h"
#include "Controller/Personal/My/UpdateShowNicknameView.h"
#include "Controller/Personal/PassportCheck/PassportUser.h"
#include "Protocol/Personal/UpdateShowUserNicknameRequest.h"
#include "ZRUserCenter/ZRUCManager.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UITextField.h"
#include "platform/web/UIWebView.h"

namespace {

class NicknameViewTest : public MyScreenTest {
protected:
    // Gives the user two different names, 旧名 for the live show and 通行证用户 for the account, so a
    // test can tell which one a view shows. The login is complete before the page is made, so its
    // header starts in the logged-in form.
    void SetUp() override
    {
        MyScreenTest::SetUp();
        PassportUser::setUserInfoWithPassportToken(Value::dictionary({ { "ppinforvik", "info" }, { "ppmdigorvik", "mdig" }, { "pprdigorvik", "rdig" } }));
        PassportUser::setUserInfoWithPassportUid("100200");
        auto profile = ModelBase::createWithDictionary<PassportUser>(Value::dictionary({ { "masterNick", "旧名" } }));
        PassportUser::setUserInfoWithShowUserInfo(profile);
        ZRUCManager::sharedInstance().setUserInfo(Value::dictionary({ { "nickname", "通行证用户" } }));
        my = std::make_shared<MyViewController>();
        push(my);
        // Its table reloads when the recommended apps arrive.
        ASSERT_TRUE(waitFor([&] { return !my->apps().empty(); }));
        layOut();
    }

    // Returns null when the view did not open, so callers assert on the result before using it.
    std::shared_ptr<UpdateShowNicknameView> openNicknameView()
    {
        auto header = driver.find<PassportloginView>();
        EXPECT_TRUE(header && driver.tap(header->updateNicknamBtn()));
        layOut();
        return driver.find<UpdateShowNicknameView>();
    }

    // Replaces the whole text of the field and taps confirm. It does not wait for the server's
    // answer; callers do that themselves with settle, waitFor or playFrames.
    void confirm(UpdateShowNicknameView& view, const std::string& name)
    {
        view.nickname()->setText(name);
        ASSERT_TRUE(driver.tap(view.confirmButton()));
        layOut();
    }

    // Counts the requests sent so far in the test, not those since the last call.
    size_t sentChanges() { return requestsTo("/content/cms/v3/rest/cont/user/nickname").size(); }

    std::shared_ptr<MyViewController> my;
};

std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int index = 0; index < count; ++index)
        text += piece;
    return text;
}

} // namespace

TEST_F(NicknameViewTest, NamesLongerThanSixteenBytesAreRefusedBeforeSending)
{
    struct Case {
        std::string name;
        bool sent;
    };
    // A Chinese character counts as two bytes here: nine make 18 and are refused, eight make
    // exactly 16 and pass, although they take 24 in UTF-8. The accepted name stands last because
    // the number of requests adds up; a refused name after it would still find one request.
    const Case cases[] = {
        { repeated("橙", 9), false },
        { repeated("a", 17), false },
        { repeated("橙", 8), true },
    };
    auto view = openNicknameView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->nickname()->text(), "旧名");
    for (const Case& each : cases) {
        confirm(*view, each.name);
        // Gives a request time to go out, so that a count of 0 means none was sent.
        settle();
        EXPECT_EQ(sentChanges(), each.sent ? 1u : 0u) << each.name;
        if (!each.sent) {
            EXPECT_EQ(toasts.back(), "昵称不能超过16个字符");
        }
    }
}

TEST_F(NicknameViewTest, TheConfirmedNameIsStoredAndThePassportValuesTravelInTheBody)
{
    EXPECT_EQ(driver.find<PassportloginView>()->nicknameLabel()->text(), "通行证用户");
    auto view = openNicknameView();
    ASSERT_TRUE(view);
    // The space and the signs &, = and ? have a meaning in a form body, so this name survives only
    // if it is encoded properly.
    confirm(*view, "新 名&=?");
    // What gets stored is the name in the server's answer, 橙子, not the text that was typed.
    ASSERT_TRUE(waitFor([] { return PassportUser::currentShowUserInfo()->masterNick == "橙子"; }));
    layOut();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "昵称更新成功"), toasts.end());
    // The live-show name is not the account's: the header keeps showing
    // the account's nickname.
    EXPECT_EQ(ZRUCManager::sharedInstance().userInfo()["nickname"].stringValue(), "通行证用户");
    EXPECT_EQ(driver.find<PassportloginView>()->nicknameLabel()->text(), "通行证用户");
    auto sent = requestsTo("/content/cms/v3/rest/cont/user/nickname");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The passport values belong in the body and must not appear in the address.
    EXPECT_EQ(sent[0].query.find("ppinf"), std::string::npos);
    auto fields = URLEncoding::parseQuery(sent[0].bodyText());
    auto field = [&](const std::string& name) {
        for (const auto& [key, value] : fields) {
            if (key == name)
                return value;
        }
        // A missing field gives "-", which keeps it apart from a field sent with an empty value.
        return std::string("-");
    };
    EXPECT_EQ(field("ppinf"), "info");
    EXPECT_EQ(field("pprdig"), "rdig");
    EXPECT_EQ(field("result"), "json");
    EXPECT_EQ(field("name"), "新 名&=?");
    // The edit view goes away with an animation, so it is looked for only after a second of
    // frames.
    playFrames(1);
    EXPECT_FALSE(driver.find<UpdateShowNicknameView>());
    // Opened again, the edit view offers the live-show name it changed.
    auto again = openNicknameView();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->nickname()->text(), "橙子");

    // Off the stand-in, the passport values go to the content service over
    // https only.
    std::string portalBase = ServiceSettings::shared().portal();
    // With no portal set, the address is the one used outside the tests. It is only built, never
    // requested, and the portal is put back before the check so that a failure cannot leave it
    // empty.
    ServiceSettings::shared().setPortal("");
    std::string address = UpdateShowUserNicknameRequest::address();
    ServiceSettings::shared().setPortal(portalBase);
    EXPECT_TRUE(address.starts_with("https://")) << address;
}

TEST_F(NicknameViewTest, ATakenNameWarnsUntilTheFieldIsEditedAgain)
{
    // Must be in place before the name is confirmed, so that the change is answered with code
    // 000006, which the view shows as a taken name.
    addRoute(R"({"name": "test.taken", "method": "POST", "path": "/content/cms/v3/rest/cont/user/nickname", "body": {"code": "000006"}})");
    auto view = openNicknameView();
    ASSERT_TRUE(view);
    confirm(*view, "别人的名");
    ASSERT_TRUE(waitFor([&] { return !view->duplicationName()->isHidden(); }));
    EXPECT_EQ(view->duplicationName()->titleForState(UIControlStateNormal), "已经重名");
    // A refused name must not reach the stored profile.
    EXPECT_EQ(PassportUser::currentShowUserInfo()->masterNick, "旧名");
    ASSERT_TRUE(driver.tap(view->nickname()));
    EXPECT_TRUE(view->duplicationName()->isHidden());

    // The unchanged name closes the view without asking.
    confirm(*view, "旧名");
    playFrames(1);
    EXPECT_FALSE(driver.find<UpdateShowNicknameView>());
    // The one request is the taken name's; confirming 旧名 added none.
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/cont/user/nickname").size(), 1u);
}

TEST_F(NicknameViewTest, TheHelpBubbleOpensFromTheHeaderAndCloses)
{
    auto header = driver.find<PassportloginView>();
    ASSERT_TRUE(header && driver.tap(header->helpButton()));
    layOut();
    auto help = driver.find<ShowHelpMessage>();
    ASSERT_TRUE(help);
    // Its page paints its own white ground while the bubble bounces in.
    EXPECT_TRUE(help->messageWebView()->isOpaque());
    EXPECT_EQ(help->messageWebView()->backgroundColor(), UIColor::whiteColor());
    // Closed through its own method rather than by a tap; the frames after it let the bubble leave
    // the screen before it is searched for.
    help->closeHelpMessageView();
    playFrames(1);
    EXPECT_FALSE(driver.find<ShowHelpMessage>());
}

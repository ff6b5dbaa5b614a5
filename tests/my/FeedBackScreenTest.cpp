/*
 * Drives the feedback conversation screen with simulated taps, typing and long presses, and
 * compares its rows with the requests that were posted and the history that was archived. Screen
 * tests open it with openFeedBack, write with send, and wait for a row's progress mark to go
 * before they judge the outcome. Row 0 is the greeting, so the user's first text is row 1. The
 * last two tests need no screen: one saves and removes archive entries directly, the other
 * measures row layout.
 */
#include "MyScreenTest.h"

#include "Controller/Personal/FeedBack/FeedBackViewController.h"
#include "Controller/Personal/FeedBack/MessageCell.h"
#include "Controller/Personal/FeedBack/MessageFrame.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITextView.h"
#include "shell/Config.h"

namespace {

class FeedBackScreenTest : public MyScreenTest {
protected:
    // Lays out right after the push, so that the text view, button and cells have their frames
    // before a test taps them.
    std::shared_ptr<FeedBackViewController> openFeedBack()
    {
        auto screen = std::make_shared<FeedBackViewController>();
        push(screen);
        layOut();
        return screen;
    }

    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with its
    // own checks.
    void send(FeedBackViewController& screen, const std::string& text)
    {
        ASSERT_TRUE(driver.tap(screen.messageTextView()));
        ASSERT_TRUE(driver.typeText(text));
        ASSERT_TRUE(driver.tap(screen.sendButton()));
        layOut();
    }

    // Reads the stored history directly, not through loadList, so a test sees what was really
    // written. A missing archive or a driveArray that is not an array counts as an empty history.
    static Array archive()
    {
        auto archived = KeyedArchive::readValue(FeedBackViewController::historyPath(), FeedBackViewController::kArchiveKey);
        return archived && (*archived)["driveArray"].isArray() ? (*archived)["driveArray"].asArray() : Array {};
    }

    // Holds one entry per posted request, in the order requestsTo gives them, so its size is also
    // the number of posts.
    std::vector<Value> sentBodies()
    {
        std::vector<Value> bodies;
        for (const auto& request : requestsTo("/content/cms/v3/rest/sp/feedback"))
            bodies.push_back(JSON::parseOrNull(request.bodyText()));
        return bodies;
    }

    // Tells only that sending has ended, not that it succeeded; showFail has to be checked as
    // well.
    static bool settled(const MessageFrame& row) { return !row.showAactive; }

    std::shared_ptr<UIView> cellOf(const std::shared_ptr<MessageFrame>& row)
    {
        // Matches the row by pointer, not by text, so two rows with equal content are not
        // confused.
        return driver.findWhere([&](UIView& view) {
            auto* cell = dynamic_cast<MessageCell*>(&view);
            return cell && cell->messageFrame() == row;
        });
    }
};

} // namespace

TEST_F(FeedBackScreenTest, AFirstVisitGreetsOnceAndAsksNoReplies)
{
    auto screen = openFeedBack();
    ASSERT_EQ(screen->dataSourceArray().size(), 1u);
    EXPECT_TRUE(screen->dataSourceArray()[0]->message().type);
    EXPECT_EQ(screen->dataSourceArray()[0]->message().content, FeedBackViewController::kGreeting);
    EXPECT_TRUE(driver.findByText("客服小妞"));
    EXPECT_EQ(archive().size(), 1u);
    // Gives a wrongly sent request time to arrive; without this the check for no requests could
    // pass too early.
    settle();
    EXPECT_TRUE(requestsTo("/content/cms/v3/rest/sp/feedback/0/reply").empty());

    // The second screen finds the greeting in the archive and must not add another, so the count
    // stays at one.
    navigation().popViewControllerAnimated(false);
    auto again = openFeedBack();
    EXPECT_EQ(again->dataSourceArray().size(), 1u);
}

TEST_F(FeedBackScreenTest, TwoSendsBeforeAnyAnswerBothEndSent)
{
    // The held answers keep both posts open at the same time. Each releaseHeldReply below lets one
    // of them go, hence two calls for two posts.
    addRoute(R"({"name": "test.slowSend", "method": "POST", "path": "/content/cms/v3/rest/sp/feedback",
        "fault": {"kind": "hold"}, "body": {"id": 31}})");
    auto screen = openFeedBack();
    send(*screen, "第一条");
    send(*screen, "第二条");
    // This is a copy, so indexes 1 and 2 keep meaning the two sent rows even if the screen changes
    // its own array when answers arrive.
    auto rows = screen->dataSourceArray();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1]->showAactive);
    EXPECT_TRUE(rows[2]->showAactive);
    portal().releaseHeldReply();
    portal().releaseHeldReply();
    ASSERT_TRUE(waitFor([&] { return settled(*rows[1]) && settled(*rows[2]); }));
    EXPECT_FALSE(rows[1]->showFail);
    EXPECT_FALSE(rows[2]->showFail);
    EXPECT_EQ(sentBodies().size(), 2u);
    // Both answers carry id 31, so the expected value does not depend on which one comes last.
    EXPECT_EQ(FeedBackViewController::lastpreId(FeedBackViewController::kLastIdKey), 31);
    // Only entries whose type is false are the user's own. The greeting and any replies have type
    // true and are not counted.
    size_t mine = 0;
    for (const Value& entry : archive())
        mine += entry["type"].boolValue() ? 0 : 1;
    EXPECT_EQ(mine, 2u);
}

TEST_F(FeedBackScreenTest, ALongTextIsShownAndPostedCutTo200Characters)
{
    // Alternates a one-byte and a three-byte character, each a single UTF-16 unit: 250 units but
    // 500 bytes in UTF-8. The first 200 units take 400 bytes, so a cut that counted bytes would
    // give a different length.
    std::string text;
    for (int index = 0; index < 250; ++index)
        text += index % 2 ? "意" : "a";
    auto screen = openFeedBack();
    send(*screen, text);
    ASSERT_TRUE(waitFor([&] { return sentBodies().size() == 1; }));
    std::string posted = sentBodies()[0]["content"].stringValue();
    EXPECT_EQ(TextUtil::utf16Length(posted), 200u);
    EXPECT_EQ(screen->dataSourceArray()[1]->message().content, posted);
    EXPECT_TRUE(screen->messageTextView()->text().empty());
}

TEST_F(FeedBackScreenTest, ABlankTextIsRefusedAndStaysUnsent)
{
    auto screen = openFeedBack();
    // Text of nothing but spaces counts as blank: a toast appears and the greeting stays the only
    // row.
    send(*screen, "   ");
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "请留下您的意见帮我们做的更好！"), toasts.end());
    EXPECT_EQ(screen->dataSourceArray().size(), 1u);

    // Leaving with text in the field stores it as a draft. The next screen puts the draft back and
    // empties the placeholder, which would otherwise lie under the text.
    screen->messageTextView()->setText("abc");
    screen->backToSquareView();
    layOut();
    EXPECT_EQ(FeedBackViewController::getUnSendMessage(), "abc");
    auto again = openFeedBack();
    EXPECT_EQ(again->messageTextView()->text(), "abc");
    EXPECT_EQ(again->placeholderLable()->text(), "");
}

TEST_F(FeedBackScreenTest, AFailedSendIsKeptAndItsResendMovesToTheEnd)
{
    // The fault applies once: the first post gets status 500 and the second, the resend, gets the
    // normal body with id 40.
    addRoute(R"({"name": "test.sendFails", "method": "POST", "path": "/content/cms/v3/rest/sp/feedback", "fault": {"kind": "status", "status": 500, "times": 1}, "body": {"id": 40}})");
    auto screen = openFeedBack();
    send(*screen, "会失败");
    // Keeps the row object itself, so the check after the resend proves that this same row was
    // reused instead of a new one being made.
    auto failed = screen->dataSourceArray().back();
    ASSERT_TRUE(waitFor([&] { return failed->showFail; }));
    layOut();
    ASSERT_FALSE(archive().empty());
    // The failure is archived with the row, so it is still known after the screen is gone.
    EXPECT_TRUE(archive().back()["ifFail"].boolValue());

    ASSERT_TRUE(driver.longPress(cellOf(failed)));
    layOut();
    ASSERT_TRUE(driver.tap(driver.findByText("重发")));
    layOut();
    EXPECT_EQ(screen->dataSourceArray().back(), failed);
    ASSERT_TRUE(waitFor([&] { return settled(*failed); }));
    EXPECT_FALSE(failed->showFail);
    EXPECT_EQ(sentBodies().size(), 2u);
}

TEST_F(FeedBackScreenTest, TheLongPressMenuOffersWhatTheRowAllows)
{
    auto screen = openFeedBack();
    // The greeting is not the user's text, and a long press on it offers no copy entry.
    ASSERT_TRUE(driver.longPress(cellOf(screen->dataSourceArray()[0])));
    layOut();
    EXPECT_FALSE(driver.findByText("复制"));

    send(*screen, "已发送");
    auto sent = screen->dataSourceArray()[1];
    // The send is answered, then the replies after it (which reload the
    // conversation) arrive.
    ASSERT_TRUE(waitFor([&] { return settled(*sent) && screen->dataSourceArray().size() == 4; }));
    layOut();
    ASSERT_TRUE(driver.longPress(cellOf(sent)));
    layOut();
    EXPECT_TRUE(driver.findByText("删除"));
    // Only a failed row can be sent again; this one was answered normally.
    EXPECT_FALSE(driver.findByText("重发"));
    ASSERT_TRUE(driver.tap(driver.findByText("复制")));
    layOut();
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), "已发送");

    ASSERT_TRUE(driver.longPress(cellOf(sent)));
    layOut();
    ASSERT_TRUE(driver.tap(driver.findByText("删除")));
    layOut();
    // The screen's rows are compared by pointer, but the archived ones by text, since loadList
    // yields the history as read from storage.
    EXPECT_EQ(std::find(screen->dataSourceArray().begin(), screen->dataSourceArray().end(), sent), screen->dataSourceArray().end());
    for (const auto& row : FeedBackViewController::loadList())
        EXPECT_NE(row->message().content, "已发送");
}

TEST_F(FeedBackScreenTest, ARepliesAnswerClearsTheUnreadFlag)
{
    // A last id other than zero makes the opening ask for replies, and the id becomes part of the
    // path: 5 gives feedback/5/reply. At zero, as on a first visit, nothing is asked.
    FeedBackViewController::setLastPreId(5);
    Config::setHasNewFeedback(true);
    auto screen = openFeedBack();
    // The flag falls only through the answer, so waiting for it also lets the reply row and the
    // new last id be checked next.
    ASSERT_TRUE(waitFor([&] { return !Config::hasNewFeedback(); }));
    EXPECT_EQ(requestsTo("/content/cms/v3/rest/sp/feedback/5/reply").size(), 1u);
    EXPECT_EQ(screen->dataSourceArray().back()->message().content, "感谢您的反馈，我们会尽快处理。");
    // The answer moved the last id on from 5 to 2001.
    EXPECT_EQ(FeedBackViewController::lastpreId(FeedBackViewController::kLastIdKey), 2001);
}

TEST(FeedBackArchiveTest, EqualRowsAreArchivedOnceAndRemovedTogether)
{
    auto row = std::make_shared<MessageFrame>();
    row->setMessageMothed(Message::create("2026-12-01 10:00:00", "同一条", false));
    // Type 0 saves a row and type 1 removes it. Saving an equal row again adds nothing, so two
    // saves leave one entry.
    FeedBackViewController::saveList_type(*row, 0);
    FeedBackViewController::saveList_type(*row, 0);
    EXPECT_EQ(FeedBackViewController::loadList().size(), 1u);
    // A separate object with the same time, text and side removes the stored entry, which shows
    // that rows are matched by value and not by identity.
    auto twin = std::make_shared<MessageFrame>();
    twin->setMessageMothed(Message::create("2026-12-01 10:00:00", "同一条", false));
    FeedBackViewController::saveList_type(*twin, 1);
    EXPECT_TRUE(FeedBackViewController::loadList().empty());
}

TEST(FeedBackLayoutTest, TheUsersRowsSitOnTheRightWithRoomForTheirMarks)
{
    // Both rows carry the same text, so the false or true side flag is what moves the bubble from
    // one edge to the other.
    MessageFrame mine;
    mine.showAactive = true;
    mine.setMessageMothed(Message::create("2026-12-01 10:00:00", "你好", false));
    MessageFrame theirs;
    theirs.setMessageMothed(Message::create("2026-12-01 10:00:00", "你好", true));
    EXPECT_EQ(theirs.contentF().origin.x, 10);
    EXPECT_GT(mine.contentF().origin.x, theirs.contentF().origin.x);
    EXPECT_EQ(mine.activeF().origin.x, mine.contentF().origin.x - 25);
    // The cell ends 10 below the lower of bubble and icon: if the bubble ended at 50 and the icon
    // at 45, the height would be 60.
    EXPECT_EQ(mine.cellHeight(), std::max(CGRectGetMaxY(mine.contentF()), CGRectGetMaxY(mine.iconF())) + 10);
}

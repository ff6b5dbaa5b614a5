/*
 * Drives the comment input overlays through their real text view, send button and run loop, and
 * checks what reaches the owner, the toasts and the submit requests. Tests make an input, open it,
 * type into its inner text view and press send. The owner only records its callbacks, so any
 * change in the input itself is the input's own doing. What the tap does is checked at once; what
 * the answer to the post does comes later and is waited for with runUntil.
 */
#include "tests/news/CommentTestSupport.h"

#include "Controller/Comment/PublicCommentView.h"
#include "Controller/Comment/SendCommentView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "shell/Analytics/DODurodozi.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Each callback adds to a count or list, so a test sees a repeated call as well as a missing one.
class RecordingInputOwner : public SendCommentDelegate {
public:
    void sendButtonClickedWithString(const std::string& text) override { sent.push_back(text); }
    void hideSendCommentView() override { ++hides; }
    void sendCommentFinished(bool success) override { finished.push_back(success); }

    std::vector<std::string> sent;
    int hides = 0;
    std::vector<bool> finished;
};

// Repeats whole pieces, not bytes: 200 times "评" is 200 characters but 600 bytes of UTF-8.
std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

}

class CommentInputTest : public CommentScreenTest {
protected:
    // Gives both input classes the same start. Alpha 0 leaves the input invisible until open, and
    // a topic of nullopt stands for an input that was given none.
    template<typename Input>
    std::shared_ptr<Input> makeInput(std::optional<std::string> topicId = "7001")
    {
        auto input = Input::loadFromXib();
        input->addTextView();
        input->setDelegate(owner);
        input->setFrame(window->bounds());
        input->setTopicId(std::move(topicId));
        input->setAlpha(0);
        window->addSubview(input);
        return input;
    }

    // Raises the alpha by hand, so an alpha of 0 later in a test shows that the input hid itself.
    // The run loop is drained so that work queued by the focus change is done before the test
    // types.
    static void open(CommentInputOverlay& input)
    {
        input.textViewBecomeFirstResponder();
        input.setAlpha(1);
        RunLoop::main().runUntilIdle();
    }

    // Dereferences each step unchecked, so it is meant for inputs from makeInput, which has
    // already added the text view.
    static UITextView& field(CommentInputOverlay& input) { return *input.variableHeightTextView()->textView()->internalTextView(); }
    static ZRVariableHeightTextView& bar(CommentInputOverlay& input) { return *input.variableHeightTextView(); }

    // Goes through the button's touch event, so the wiring from button to input is tested too.
    // Draining the loop doesn't wait for the answer to the post.
    void send(CommentInputOverlay& input)
    {
        bar(input).sendButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
        RunLoop::main().runUntilIdle();
    }

    // Held by the fixture, so a test can still read it after its input is gone.
    std::shared_ptr<RecordingInputOwner> owner = std::make_shared<RecordingInputOwner>();
};

// The limit is 400 counted bytes, shown halved and rounded down. 200 wide characters make 400 and
// show 200; one "a" makes 401 and still shows 200; a wide character in its place makes 402, shows
// 201 and blocks sending.
TEST_F(CommentInputTest, TheCounterCountsTwoBytesACharacterUpTo200)
{
    auto input = makeInput<SendCommentView>();
    open(*input);
    auto& counter = *bar(*input).countLabel();
    auto& button = *bar(*input).sendButton();
    EXPECT_FALSE(button.isEnabled());

    type(field(*input), repeated("评", 200));
    EXPECT_EQ(counter.text(), "200/200");
    EXPECT_TRUE(button.isEnabled());
    // Taken at the limit, so the later checks compare colours without naming one.
    UIColor gray = counter.textColor();

    type(field(*input), "a");
    EXPECT_EQ(counter.text(), "200/200");
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(counter.textColor(), gray);

    // Without taking the "a" off, the next character would make 403, which also shows 201 but
    // isn't the smallest step over the limit.
    field(*input).deleteBackward();
    type(field(*input), "论");
    EXPECT_EQ(counter.text(), "201/200");
    EXPECT_NE(counter.textColor(), gray);
    EXPECT_FALSE(button.isEnabled());
}

// The button and the send step judge blank text differently. Tabs enable the button, but sending
// then finds no content: a toast shows and the input still asks to be hidden, while the owner gets
// no text and nothing is posted.
TEST_F(CommentInputTest, BlanksAndLineFeedsAloneCannotBeSentButTabsCan)
{
    auto input = makeInput<SendCommentView>();
    open(*input);
    // Gives the counter a known text, so that the check after the blanks can tell a kept value
    // from a fresh one.
    type(field(*input), "好");
    EXPECT_EQ(bar(*input).countLabel()->text(), "1/200");
    field(*input).deleteBackward();
    type(field(*input), "  \n ");
    EXPECT_FALSE(bar(*input).sendButton()->isEnabled());
    // The counter keeps what it showed.
    EXPECT_EQ(bar(*input).countLabel()->text(), "1/200");

    field(*input).setText("");
    type(field(*input), "\t\t");
    EXPECT_TRUE(bar(*input).sendButton()->isEnabled());
    send(*input);
    EXPECT_THAT(toasts, ElementsAre("请输入评论内容！"));
    EXPECT_TRUE(owner->sent.empty());
    EXPECT_TRUE(commentRequests("2/comment/submit").empty());
    EXPECT_EQ(owner->hides, 1);
}

TEST_F(CommentInputTest, ASentCommentIsPostedTrimmedAndTheOwnerGetsItAsTyped)
{
    auto input = makeInput<SendCommentView>();
    open(*input);
    type(field(*input), "  第一条评论 ");
    send(*input);
    EXPECT_THAT(owner->sent, ElementsAre("  第一条评论 "));
    EXPECT_EQ(owner->hides, 1);
    EXPECT_EQ(field(*input).text(), "");
    EXPECT_EQ(input->alpha(), 0);

    // The toast is the sign that the answer has been read; the checks above hold before it.
    ASSERT_TRUE(runUntil([&] { return !toasts.empty(); }));
    EXPECT_THAT(toasts, ElementsAre("提交成功"));
    auto posted = commentRequests("2/comment/submit");
    ASSERT_EQ(posted.size(), 1u);
    // Five characters of three UTF-8 bytes make fifteen escapes. The "=" before and the "&" after
    // pin both ends, so a blank left untrimmed would fail here.
    EXPECT_THAT(posted[0].bodyText(), testing::HasSubstr("content=%E7%AC%AC%E4%B8%80%E6%9D%A1%E8%AF%84%E8%AE%BA&"));
    EXPECT_THAT(posted[0].bodyText(), testing::HasSubstr("topic_id=7001"));
    EXPECT_EQ(input->lastStr(), "");
}

TEST_F(CommentInputTest, AFailedPostKeepsTheTextForNextTime)
{
    // No failing status is set: the error_code in the body alone makes the post fail.
    addCommentRoute("test.submitRefused", "POST", "2/comment/submit", R"("body": {"error_code": 20019, "error": "too fast"})");
    auto input = makeInput<PublicCommentView>();
    open(*input);
    type(field(*input), "被拒绝的评论");
    send(*input);
    ASSERT_TRUE(runUntil([&] { return !toasts.empty(); }));
    EXPECT_THAT(toasts, ElementsAre("评论发布失败，待会再试下吧~"));
    EXPECT_THAT(owner->finished, ElementsAre(false));

    // Opening moves the kept text back into the field and empties lastStr, so the text is held in
    // one place at a time.
    open(*input);
    EXPECT_EQ(field(*input).text(), "被拒绝的评论");
    EXPECT_TRUE(bar(*input).sendButton()->isEnabled());
    EXPECT_EQ(input->lastStr(), "");
}

TEST_F(CommentInputTest, APanelTellsItsOwnerThatThePostWentThrough)
{
    auto input = makeInput<PublicCommentView>();
    open(*input);
    type(field(*input), "好游戏");
    send(*input);
    ASSERT_TRUE(runUntil([&] { return !owner->finished.empty(); }));
    EXPECT_THAT(owner->finished, ElementsAre(true));
    EXPECT_EQ(input->description(), "评论输入页");
}

TEST_F(CommentInputTest, EditingEndsTheInputPageItsOwnerStarted)
{
    auto input = makeInput<PublicCommentView>();
    // Sets the page first, so that the move from pageId to prePageId can be put down to opening
    // the input.
    DODurodozi::enterPage("评论输入页");
    open(*input);
    EXPECT_EQ(DODurodozi::sharedInstance().pageId(), "");
    EXPECT_EQ(DODurodozi::sharedInstance().prePageId(), "评论输入页");
}

TEST_F(CommentInputTest, CancelledTextComesBackWhenTheInputOpensAgain)
{
    auto input = makeInput<PublicCommentView>();
    open(*input);
    type(field(*input), "还没写完");
    input->cancelButtonClicked();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(owner->hides, 1);
    EXPECT_EQ(input->alpha(), 0);
    EXPECT_FALSE(field(*input).isEditing());

    // Clears the field by hand, so the text found after opening can only come from the copy kept
    // on cancel.
    field(*input).setText("");
    open(*input);
    EXPECT_EQ(field(*input).text(), "还没写完");
    EXPECT_TRUE(bar(*input).sendButton()->isEnabled());
}

TEST_F(CommentInputTest, WithoutATopicNothingIsPostedAndTheTextStays)
{
    // "0" is what an answer naming no topic reads as.
    for (const auto& topic : std::vector<std::optional<std::string>> { std::nullopt, "", "0" }) {
        SCOPED_TRACE(topic.value_or("none"));
        // Both lists outlive a round of the loop, so they are emptied or the second topic would
        // find the first one's toast.
        toasts.clear();
        owner->sent.clear();
        auto input = makeInput<PublicCommentView>(topic);
        open(*input);
        type(field(*input), "没有话题");
        send(*input);
        EXPECT_THAT(toasts, ElementsAre("评论失败"));
        EXPECT_EQ(field(*input).text(), "没有话题");
        EXPECT_TRUE(bar(*input).sendButton()->isEnabled());
        EXPECT_TRUE(owner->sent.empty());
        EXPECT_EQ(input->lastStr(), "没有话题");
        input->removeFromSuperview();
    }
    // Lets late work finish first, since a post still on its way would be missed by the check for
    // none.
    driver.runUntilIdle();
    EXPECT_TRUE(commentRequests("2/comment/submit").empty());
}

// Differs from a missing topic, where the field keeps its text: here the field is emptied and the
// text lives on in lastStr.
TEST_F(CommentInputTest, OfflineTheTextIsKeptAndNothingPosted)
{
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    auto input = makeInput<SendCommentView>();
    open(*input);
    type(field(*input), "离线评论");
    send(*input);
    EXPECT_THAT(toasts, ElementsAre("哎呀,手机好像是没连上网~"));
    EXPECT_EQ(input->lastStr(), "离线评论");
    EXPECT_EQ(field(*input).text(), "");
    EXPECT_TRUE(commentRequests("2/comment/submit").empty());
}

// The height is kept as a negative offset: with a keyboard 216 high it is -216, and the bar's
// bottom edge lies 216 above the window's. Nothing is typed, so the default label hides and
// returns with the keyboard, not with the text.
TEST_F(CommentInputTest, TheBarRidesOnTheKeyboard)
{
    auto input = makeInput<SendCommentView>();
    open(*input);
    CGRect shown = bar(*input).frame();
    EXPECT_EQ(input->keybordHeight(), -static_cast<int32_t>(UIKeyboard::shared().height()));
    EXPECT_DOUBLE_EQ(shown.origin.y + shown.size.height, window->bounds().size.height - UIKeyboard::shared().height());
    EXPECT_DOUBLE_EQ(shown.size.width, window->bounds().size.width);
    EXPECT_TRUE(bar(*input).defaultLabel()->isHidden());

    input->hiddenKeyBoard();
    ASSERT_TRUE(runUntil([] { return !UIKeyboard::shared().isVisible(); }));
    CGRect hidden = bar(*input).frame();
    EXPECT_EQ(input->keybordHeight(), 0);
    EXPECT_DOUBLE_EQ(hidden.origin.y + hidden.size.height, window->bounds().size.height);
    EXPECT_FALSE(bar(*input).defaultLabel()->isHidden());
}

TEST_F(CommentInputTest, AnInputThatGoesAwayDropsItsPost)
{
    addRoute(R"({"name": "test.slowSubmit", "method": "POST", "path": "/comment/api/2/comment/submit", "body": {"comment_id": 1},
        "fault": {"kind": "hold"}})");
    auto input = makeInput<PublicCommentView>();
    open(*input);
    type(field(*input), "来不及");
    send(*input);
    // The post must have reached the portal before the input goes, or there would be no held
    // answer to drop.
    ASSERT_TRUE(runUntil([&] { return !commentRequests("2/comment/submit").empty(); }));
    // The window holds the input as well, so it has to let go before the reset can end the input's
    // life.
    input->removeFromSuperview();
    input.reset();
    portal().releaseHeldReply();
    ASSERT_TRUE(runUntilQuiet());
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(owner->finished.empty());
}

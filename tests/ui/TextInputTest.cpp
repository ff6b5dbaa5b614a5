/*
 * Checks text entry in UITextField and UITextView, from the first tap to the keyboard going down.
 * Delegates, control events and notifications all write to one shared log, so a test can compare
 * the exact order across the three channels and then empty the log with take(). Delegate flags and
 * vetoes let a test refuse an edit and see that nothing follows. Keyboard changes finish on the
 * main run loop, so tests run it until idle before they check the end state. Later tests render
 * the screen and look for ink or tint in the pixels.
 */
#include "UITestCase.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/render/UITestDriver.h"
#include "platform/ui/NSValue+UIGeometry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes a range as "(3,0)", location first, to keep the expected log entries short.
std::string describe(NSRange range)
{
    return "(" + std::to_string(range.location) + "," + std::to_string(range.length) + ")";
}

// Records each question before answering it, so a refused step still leaves its entry in the log.
// The flags start out permissive and a test switches off the one it studies.
class FieldDelegate : public UITextFieldDelegate {
public:
    explicit FieldDelegate(std::shared_ptr<Log> log)
        : m_log(std::move(log))
    {
    }

    bool textFieldShouldBeginEditing(UITextField&) override
    {
        m_log->push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(UITextField&) override { m_log->push_back("didBegin"); }
    void textFieldDidEndEditing(UITextField&) override { m_log->push_back("didEnd"); }
    bool textField_shouldChangeCharactersInRange_replacementString(UITextField&, NSRange range, const std::string& text) override
    {
        m_log->push_back("change " + describe(range) + " " + text);
        // Any ASCII digit in the replacement refuses the whole edit, which gives the typing test a
        // character to veto.
        return text.find_first_of("0123456789") == std::string::npos;
    }
    bool textFieldShouldClear(UITextField&) override
    {
        m_log->push_back("shouldClear");
        return allowClear;
    }
    bool textFieldShouldReturn(UITextField&) override
    {
        m_log->push_back("shouldReturn");
        return allowReturn;
    }

    bool allowBegin { true };
    bool allowClear { true };
    bool allowReturn { true };

private:
    std::shared_ptr<Log> m_log;
};

// Entries start with "view" so they can be told apart from the field's in the same log. The change
// entry leaves out the text, and the later didChange entry shows the result.
class ViewDelegate : public UITextViewDelegate {
public:
    explicit ViewDelegate(std::shared_ptr<Log> log)
        : m_log(std::move(log))
    {
    }
    void textViewDidBeginEditing(UITextView&) override { m_log->push_back("view didBegin"); }
    void textViewDidEndEditing(UITextView&) override { m_log->push_back("view didEnd"); }
    bool textView_shouldChangeTextInRange_replacementText(UITextView&, NSRange range, const std::string& text) override
    {
        m_log->push_back("view change " + describe(range));
        // An exact "!" is the one replacement refused; a longer text containing it would pass.
        return text != "!";
    }
    void textViewDidChange(UITextView& view) override { m_log->push_back("view didChange " + view.text()); }

private:
    std::shared_ptr<Log> m_log;
};

// The names go into the log as they are, so expected logs can use the same constants.
const std::vector<const char*> kNotifications = {
    UITextFieldTextDidBeginEditingNotification,
    UITextFieldTextDidChangeNotification,
    UITextFieldTextDidEndEditingNotification,
    UITextViewTextDidBeginEditingNotification,
    UITextViewTextDidChangeNotification,
    UITextViewTextDidEndEditingNotification,
    UIKeyboardWillShowNotification,
    UIKeyboardDidShowNotification,
    UIKeyboardWillHideNotification,
    UIKeyboardDidHideNotification,
};

}

class TextInputTest : public UITestCase {
protected:
    void SetUp() override
    {
        UITestCase::SetUp();
        window = shownWindow();
        field = makeField(CGRectMake(20, 100, 200, 30));
        field->setDelegate(delegate);
        for (const char* name : kNotifications) {
            // The null object means any sender, so a second field is heard here even though it has
            // no delegate or targets.
            observers.push_back(NSNotificationCenter::defaultCenter().addObserver(name, nullptr, [this](const NSNotification& notification) {
                log->push_back(notification.name);
                // Every observed notification overwrites this, text ones included, so keyboard
                // frames must be read while a keyboard notification is the latest.
                keyboardInfo = notification.userInfo;
            }));
        }
        field->addTarget_action_forControlEvents(this, [this](UIControl&) { log->push_back("editingDidBegin"); }, UIControlEventEditingDidBegin);
        field->addTarget_action_forControlEvents(this, [this](UIControl&) { log->push_back("editingChanged"); }, UIControlEventEditingChanged);
        field->addTarget_action_forControlEvents(this, [this](UIControl&) { log->push_back("editingDidEnd"); }, UIControlEventEditingDidEnd);
        window->layoutIfNeeded();
    }

    void TearDown() override
    {
        // Editing ends and the run loop drains while the observers and log still exist. This lets
        // the shared keyboard finish hiding before the next test.
        window->endEditing(true);
        RunLoop::main().runUntilIdle();
        observers.clear();
        UITestCase::TearDown();
    }

    // Adds a bare field to the window. Without a delegate or targets, it shows up in the log
    // through notifications alone.
    std::shared_ptr<UITextField> makeField(const CGRect& frame)
    {
        auto made = std::make_shared<UITextField>(frame);
        made->setBorderStyle(UITextBorderStyle::RoundedRect);
        window->addSubview(made);
        return made;
    }

    // Empties the log in place, so the delegates and lambdas that share it go on writing to the
    // same object.
    Log take() { return std::exchange(*log, {}); }

    // Must be declared before the delegate, whose initializer copies this pointer.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<FieldDelegate> delegate = std::make_shared<FieldDelegate>(log);
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITextField> field;
    std::vector<NotificationObserver> observers;
    Value keyboardInfo;
    UITestDriver driver;
};

TEST_F(TextInputTest, TappingBeginsEditingAndBringsUpTheKeyboard)
{
    EXPECT_TRUE(driver.tap(field));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    // The delegate is asked and told first, then come the control event, the field's notification
    // and the keyboard's pair.
    EXPECT_EQ(take(), (Log { "shouldBegin", "didBegin", "editingDidBegin", UITextFieldTextDidBeginEditingNotification,
                          UIKeyboardWillShowNotification, UIKeyboardDidShowNotification }));
    // The keyboard starts just below the 667 point screen and rises by its height: 667 - 216 =
    // 451.
    EXPECT_EQ(CGRectValue(keyboardInfo[UIKeyboardFrameBeginUserInfoKey]), CGRectMake(0, 667, 375, 216));
    EXPECT_EQ(CGRectValue(keyboardInfo[UIKeyboardFrameEndUserInfoKey]), CGRectMake(0, 451, 375, 216));
    EXPECT_EQ(keyboardInfo[UIKeyboardAnimationDurationUserInfoKey].doubleValue(), UIKeyboard::kAnimationDuration);

    // Moving to another field keeps the keyboard up.
    auto next = makeField(CGRectMake(20, 200, 200, 30));
    EXPECT_TRUE(next->becomeFirstResponder());
    RunLoop::main().runUntilIdle();
    // The old field finishes ending before the new one announces itself. No hide entry appears
    // between them, so the keyboard stays up.
    EXPECT_EQ(take(), (Log { "didEnd", "editingDidEnd", UITextFieldTextDidEndEditingNotification, UITextFieldTextDidBeginEditingNotification,
                          UIKeyboardWillShowNotification, UIKeyboardDidShowNotification }));
    // The keyboard was already up, so this show begins at 451 and not below the screen.
    EXPECT_EQ(CGRectValue(keyboardInfo[UIKeyboardFrameBeginUserInfoKey]), CGRectMake(0, 451, 375, 216));

    // A new height while visible reports a new end frame at once, before the run loop turns: 667 -
    // 258 = 409.
    UIKeyboard::shared().setHeight(258);
    EXPECT_EQ(CGRectValue(keyboardInfo[UIKeyboardFrameEndUserInfoKey]), CGRectMake(0, 409, 375, 258));
    RunLoop::main().runUntilIdle();
    take();

    EXPECT_TRUE(next->resignFirstResponder());
    // Hiding is not immediate: the keyboard still counts as visible until the run loop has carried
    // it out.
    EXPECT_TRUE(UIKeyboard::shared().isVisible());
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(take(), (Log { UITextFieldTextDidEndEditingNotification, UIKeyboardWillHideNotification, UIKeyboardDidHideNotification }));
    EXPECT_EQ(CGRectValue(keyboardInfo[UIKeyboardFrameEndUserInfoKey]), CGRectMake(0, 667, 375, 258));
    EXPECT_FALSE(UIKeyboard::shared().isVisible());
    // The keyboard is shared by the whole process, so the default height is put back for the tests
    // that follow.
    UIKeyboard::shared().setHeight(UIKeyboard::kDefaultHeight);
}

TEST_F(TextInputTest, TheDelegateMayRefuseToBegin)
{
    delegate->allowBegin = false;
    EXPECT_FALSE(field->becomeFirstResponder());
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(take(), (Log { "shouldBegin" }));
    EXPECT_FALSE(field->isEditing());
    // Text sent to a field that is not editing is dropped, so a refused begin also blocks input.
    field->insertText("x");
    EXPECT_EQ(field->text(), "");

    // A disabled field cannot begin even when its delegate would allow it.
    field->setEnabled(false);
    delegate->allowBegin = true;
    EXPECT_FALSE(field->becomeFirstResponder());
}

TEST_F(TextInputTest, TypingCountsUTF16AndTheDelegateMayVeto)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    take();
    // The emoji takes two UTF-16 units, so the next insertion is at 3, not 2. The refused "7"
    // leaves the caret at 4, where "b" then goes in.
    for (const char* typed : { "a", "😀", "中", "7", "b" })
        field->insertText(typed);
    EXPECT_EQ(field->text(), "a😀中b");
    EXPECT_EQ(take(), (Log { "change (0,0) a", "editingChanged", UITextFieldTextDidChangeNotification, "change (1,0) 😀", "editingChanged",
                          UITextFieldTextDidChangeNotification, "change (3,0) 中", "editingChanged", UITextFieldTextDidChangeNotification,
                          "change (4,0) 7", "change (4,0) b", "editingChanged", UITextFieldTextDidChangeNotification }));

    field->deleteBackward();
    field->deleteBackward();
    // Location 2 falls between the two halves of the emoji, so the caret moves back to 1 and the
    // next deletion removes "a".
    field->setSelectedRange(NSMakeRange(2, 0));
    EXPECT_EQ(field->selectedRange(), NSMakeRange(1, 0));
    field->deleteBackward();
    EXPECT_EQ(field->text(), "😀");
    Log changes;
    // Keeps just the delegate's questions. Their trailing space comes from the empty replacement
    // text of a deletion.
    for (const auto& entry : take()) {
        if (entry.starts_with("change"))
            changes.push_back(entry);
    }
    EXPECT_EQ(changes, (Log { "change (4,1) ", "change (3,1) ", "change (0,1) " }));

    // A whole emoji with its modifier and joiners goes at once.
    field->setText("x👩🏽‍💻");
    // A location past the end is pulled back to the end, here 8.
    field->setSelectedRange(NSMakeRange(99, 0));
    field->deleteBackward();
    EXPECT_EQ(field->text(), "x");
    // The cluster is 2 + 2 + 1 + 2 = 7 units: person, skin tone, joiner and laptop. That this
    // entry is first also shows that setText did not ask the delegate.
    EXPECT_EQ(take().front(), "change (1,7) ");

    field->setSelectedRange(NSMakeRange(0, 1));
    // The selected "x" is replaced. A line break inside longer text is removed, where a lone one
    // acts as the Return key.
    field->insertText("ab\ncd");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(TextInputTest, MarkedTextIsShownUntilCommitted)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("我");
    take();
    field->setMarkedText_selectedRange("ai", NSMakeRange(2, 0));
    // Text being composed is displayed but stays out of text() until it is committed.
    EXPECT_EQ(field->text(), "我");
    EXPECT_EQ(field->displayedText(), "我ai");
    // Deleting while text is marked changes nothing here and asks no one, so the composition is
    // left alone.
    field->deleteBackward();
    EXPECT_EQ(field->displayedText(), "我ai");
    EXPECT_TRUE(take().empty());

    // Inserting replaces the marked "ai". The delegate sees range (1,0), because marked text does
    // not count in the field's length.
    field->insertText("爱");
    EXPECT_EQ(field->text(), "我爱");
    EXPECT_EQ(field->markedText(), "");
    field->setMarkedText_selectedRange("ni", NSMakeRange(2, 0));
    // Unmarking commits the composed letters as they stand, and they pass through the delegate and
    // change events like typed text.
    field->unmarkText();
    EXPECT_EQ(field->text(), "我爱ni");
    EXPECT_EQ(take(), (Log { "change (1,0) 爱", "editingChanged", UITextFieldTextDidChangeNotification, "change (2,0) ni", "editingChanged",
                          UITextFieldTextDidChangeNotification }));
}

TEST_F(TextInputTest, ReturnEndsEditingOnlyWithAnExitTarget)
{
    ASSERT_TRUE(field->becomeFirstResponder());
    take();
    delegate->allowReturn = false;
    // Return asks the delegate first, and a refusal stops it there. The break itself is not
    // inserted.
    field->insertText("\n");
    EXPECT_TRUE(field->isEditing());

    delegate->allowReturn = true;
    field->insertText("\n");
    // Consent alone does not end editing: no target listens for the exit event yet.
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(field->text(), "");

    int exits = 0;
    // With a target for the exit event, the same key calls it once and then ends editing.
    field->addTarget_action_forControlEvents(this, [&](UIControl&) { ++exits; }, UIControlEventEditingDidEndOnExit);
    field->insertText("\n");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(take(), (Log { "shouldReturn", "shouldReturn", "shouldReturn", "didEnd", "editingDidEnd",
                          UITextFieldTextDidEndEditingNotification }));
}

TEST_F(TextInputTest, ClearButtonEmptiesTheFieldWhenAllowed)
{
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    field->setText("清除我");
    window->layoutIfNeeded();
    // The mode asks for editing, so a filled but idle field has no clear button after layout.
    EXPECT_FALSE(field->clearButton());

    ASSERT_TRUE(driver.tap(field));
    window->layoutIfNeeded();
    ASSERT_TRUE(field->clearButton());
    // The text area must stop before the button, or long text would run under it.
    EXPECT_LT(CGRectGetMaxX(field->textRectForBounds(field->bounds())), field->clearButton()->frame().origin.x);
    take();

    delegate->allowClear = false;
    // The tap succeeds because the button received it; the delegate's refusal shows only in the
    // unchanged text.
    EXPECT_TRUE(driver.tap(field->clearButton()));
    EXPECT_EQ(field->text(), "清除我");
    delegate->allowClear = true;
    EXPECT_TRUE(driver.tap(field->clearButton()));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(take(), (Log { "shouldClear", "shouldClear", "editingChanged", UITextFieldTextDidChangeNotification }));
    // The button depends on there being text, and layout is what takes it away once the field is
    // empty.
    window->layoutIfNeeded();
    EXPECT_FALSE(field->clearButton());
}

TEST_F(TextInputTest, SecureEntryDrawsBulletsAndPlaceholderIsGrey)
{
    window->setBackgroundColor(UIColor::whiteColor());
    // Large bold glyphs make it likely that a single row of samples crosses solid strokes.
    field->setFont(UIFont::boldSystemFontOfSize(30));
    field->setFrame(CGRectMake(20, 100, 300, 44));
    field->setPlaceholder("密码");
    // Renders the screen anew for each sample, so a change to the field shows in the next read.
    auto readPixel = [&](CGPoint point) { return driver.render().pixelAt(static_cast<int>(point.x * 2), static_cast<int>(point.y * 2)); };
    // The field's vertical centre, 100 + 44 / 2.
    CGFloat middle = 122;
    bool greyPlaceholder = false;
    for (CGFloat x = 27; x < 100 && !greyPlaceholder; x += 1) {
        CGPixel pixel = readPixel({ x, middle });
        // Mid brightness with blue no lower than red accepts the placeholder's grey and rejects
        // both the white ground and black text.
        greyPlaceholder = pixel.red < 230 && pixel.red > 100 && pixel.blue >= pixel.red;
    }
    EXPECT_TRUE(greyPlaceholder);

    field->setSecureTextEntry(true);
    field->setText("a😀b");
    // One bullet stands for one visible character: the string has four UTF-16 units but gets three
    // bullets.
    EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022");
    // The bullets sit on the middle line of the field, dark.
    int dark = 0;
    for (CGFloat x = 27; x < 120; x += 1)
        dark += readPixel({ x, middle }).red < 80 ? 1 : 0;
    EXPECT_GT(dark, 6);
}

// A selection made by the keys shows, the tint faint under its text, in a
// field and in a text view, over every line it covers.
TEST_F(TextInputTest, TheSelectionIsShown)
{
    window->setBackgroundColor(UIColor::whiteColor());
    auto view = std::make_shared<UITextView>(CGRectMake(20, 300, 300, 100));
    window->addSubview(view);
    field->setFrame(CGRectMake(20, 100, 300, 44));
    struct Case {
        std::shared_ptr<UIView> input;
        std::string text;
    };
    // The same steps run on both kinds of input, and the view's text has two lines so that a
    // selection can span them.
    const Case cases[] = { { field, "hello world" }, { view, "first line\nsecond line" } };
    for (const auto& [input, text] : cases) {
        SCOPED_TRACE(text);
        // Reaches both classes through their common key interface, so the loop needs no separate
        // branches.
        auto* keys = dynamic_cast<UIKeyInput*>(input.get());
        ASSERT_TRUE(driver.tap(input));
        keys->insertText(text);
        // Tinted pixels: the caret alone is a thin line of them.
        auto tinted = [&] {
            const CGImage& picture = driver.render();
            CGRect frame = input->frame();
            int count = 0;
            for (int y = static_cast<int>(frame.origin.y * 2); y < CGRectGetMaxY(frame) * 2; ++y) {
                for (int x = static_cast<int>(frame.origin.x * 2); x < CGRectGetMaxX(frame) * 2; ++x) {
                    CGPixel pixel = picture.pixelAt(x, y);
                    // Blue must exceed red by more than 40, which leaves out white, grey and black
                    // and keeps the blue tint.
                    count += pixel.blue > pixel.red + 40 ? 1 : 0;
                }
            }
            return count;
        };
        // Measured after typing and before selecting, so the later counts are judged against the
        // caret's own pixels.
        int caretOnly = tinted();
        keys->selectAll();
        EXPECT_GT(tinted(), caretOnly * 10) << "select all";
        // Moving without extending drops the full selection and puts the caret at a line end. The
        // second move extends back to the start, so one line is selected.
        keys->moveCaret(TextMotion::LineEnd, false);
        keys->moveCaret(TextMotion::LineStart, true);
        EXPECT_GT(tinted(), caretOnly * 4) << "a line selected";
        // Ends this input's session before the next one is tapped.
        input->resignFirstResponder();
    }
}

// A field that adjusts its font draws a text or hint longer than itself
// whole, smaller, down to its minimum; without it the text is cut.
TEST_F(TextInputTest, AnAdjustingFieldDrawsALongTextWholeInASmallerFont)
{
    window->setBackgroundColor(UIColor::whiteColor());
    // Without a border there is no inset, so cut text can reach the field's very edge.
    field->setBorderStyle(UITextBorderStyle::None);
    field->setPlaceholder("6-20位字母、字符、数字的混合密码");
    const CGRect box = field->frame();
    // The columns of the field's middle line where something is drawn.
    auto inkColumns = [&] {
        const CGImage& frame = driver.render();
        // Holds the first and last inked column, and stays at -1, -1 when nothing is drawn.
        std::pair<int, int> ink { -1, -1 };
        int y = static_cast<int>(CGRectGetMidY(box) * 2);
        for (int x = static_cast<int>(CGRectGetMinX(box) * 2); x < static_cast<int>(CGRectGetMaxX(box) * 2); ++x) {
            // Looks at 17 rows around the middle, so a column counts even if its stroke misses the
            // centre line. One dark pixel settles the column.
            for (int row = y - 8; row <= y + 8; ++row) {
                if (frame.pixelAt(x, row).red < 230) {
                    ink = { ink.first < 0 ? x : ink.first, x };
                    break;
                }
            }
        }
        return ink;
    };
    EXPECT_EQ(field->fontForDrawing().pointSize(), 17);
    // The field's right edge is (20 + 200) * 2 = 440 pixels, so ink at 438 or beyond means the
    // hint runs into it.
    EXPECT_GE(inkColumns().second, static_cast<int>(CGRectGetMaxX(box) * 2) - 2) << "cut at the field's end";

    field->setAdjustsFontSizeToFitWidth(true);
    EXPECT_LT(field->fontForDrawing().pointSize(), 17);
    auto ink = inkColumns();
    EXPECT_LT(ink.second, static_cast<int>(CGRectGetMaxX(box) * 2) - 2) << "whole within the field";
    // The hint must still span 80 percent of the width, 320 of 400 pixels, so shrinking it far too
    // much would fail as well.
    EXPECT_GT(ink.second - ink.first, static_cast<int>(box.size.width * 2 * 0.8));

    // A typed text is fitted too, and nothing goes below the minimum.
    field->setText("abcdefghijklmnopqrstuvwxyz0123456789");
    CGFloat fitted = field->fontForDrawing().pointSize();
    EXPECT_LT(fitted, 17);
    // A minimum above the size that would fit wins, so the font comes back as exactly that
    // minimum.
    field->setMinimumFontSize(fitted + 2);
    EXPECT_EQ(field->fontForDrawing().pointSize(), fitted + 2);
}

TEST_F(TextInputTest, TextViewTypesLinesAndGrows)
{
    auto view = std::make_shared<UITextView>(CGRectMake(20, 300, 200, 60));
    auto viewDelegate = std::make_shared<ViewDelegate>(log);
    view->setDelegate(viewDelegate);
    view->setFont(UIFont::systemFontOfSize(16));
    window->addSubview(view);
    window->layoutIfNeeded();
    // The height of the empty view is the base for one line.
    CGFloat oneLine = view->sizeThatFits({ 200, 0 }).height;

    ASSERT_TRUE(driver.tap(view));
    EXPECT_TRUE(view->isEditing());
    take();
    view->insertText("第一行");
    view->insertText("\n");
    // A trailing break already opens a second line, so this height must equal the one measured
    // once that line has text.
    CGFloat withBreak = view->sizeThatFits({ 200, 0 }).height;
    // Refused by the delegate. The next insertion is therefore asked about at the same range,
    // (4,0), after three characters and the break.
    view->insertText("!");
    view->insertText("second");
    EXPECT_EQ(view->text(), "第一行\nsecond");
    EXPECT_EQ(take(), (Log { "view change (0,0)", "view didChange 第一行", UITextViewTextDidChangeNotification, "view change (3,0)",
                          "view didChange 第一行\n", UITextViewTextDidChangeNotification, "view change (4,0)", "view change (4,0)",
                          "view didChange 第一行\nsecond", UITextViewTextDidChangeNotification }));
    CGFloat twoLines = view->sizeThatFits({ 200, 0 }).height;
    EXPECT_GT(twoLines, oneLine + 10);
    EXPECT_EQ(withBreak, twoLines);

    // Eight lines do not fit into 60 points, so typing has to scroll the view.
    for (int line = 0; line < 6; ++line)
        view->insertText("\nmore");
    EXPECT_GT(view->contentSize().height, 60);
    // The caret's line is in sight.
    EXPECT_GT(view->contentOffset().y, 0);
    // The caret's bottom edge must lie within the 60 visible points below the offset.
    EXPECT_LE(CGRectGetMaxY(view->caretRect()), view->contentOffset().y + 60);
    take();

    // Typing moves from the field to the view and back without the keyboard going down.
    EXPECT_TRUE(field->becomeFirstResponder());
    RunLoop::main().runUntilIdle();
    Log moved = take();
    EXPECT_EQ(std::count(moved.begin(), moved.end(), std::string(UIKeyboardWillHideNotification)), 0);
    ASSERT_GE(moved.size(), 2u);
    // The new field is asked before the old view gives up editing, so a refusal could come while
    // the view still holds it.
    EXPECT_EQ(moved[0], "shouldBegin");
    EXPECT_EQ(moved[1], "view didEnd");
}

TEST_F(TextInputTest, SideViewsFollowTheirModes)
{
    auto left = std::make_shared<UIView>(CGRectMake(0, 0, 30, 30));
    auto right = std::make_shared<UIView>(CGRectMake(0, 0, 24, 24));
    field->setLeftView(left);
    field->setLeftViewMode(UITextFieldViewMode::Always);
    field->setRightView(right);
    field->setRightViewMode(UITextFieldViewMode::UnlessEditing);
    window->layoutIfNeeded();
    EXPECT_EQ(left->frame(), CGRectMake(0, 0, 30, 30));
    // The right view sits against the edge and is centred in height: x = 200 - 24 = 176, y = (30 -
    // 24) / 2 = 3.
    EXPECT_EQ(right->frame(), CGRectMake(176, 3, 24, 24));
    // The text gets the space between the side views: 176 - 30 = 146.
    EXPECT_EQ(field->textRectForBounds(field->bounds()), CGRectMake(30, 0, 146, 30));

    ASSERT_TRUE(field->becomeFirstResponder());
    window->layoutIfNeeded();
    // Beginning to edit takes the view out of the field altogether, which layout carries out.
    EXPECT_EQ(right->superview(), nullptr);
    // With the right view gone, the text runs to 7 points short of the edge: 200 - 30 - 7 = 163.
    EXPECT_EQ(field->editingRectForBounds(field->bounds()), CGRectMake(30, 0, 163, 30));
}

/*
 * Builds and runs the pop-up card for a gift's account and optional password. The constructor sets
 * up the account part, setGiftAccount_password_tao fills in the values and arranges the parts by
 * their number of lines, and presentAnimation slides the card in, in that order. Dismissal by tap,
 * swipe or call ends in moveCardTo, which slides the card off and removes the view. The stored
 * line counts also decide whether the timer runs. A shared_ptr must own the view, since delegates
 * and animations take one from sharedView.
 */
#include "Controller/Gift/GiftView.h"

#include "UIHelper/ToastView.h"
#include "foundation/ToastPresenter.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UITouch.h"

namespace {

// Seconds between timer ticks. The count starts at 1 and ends at kFlashes, 30, so the timer runs
// for 29 ticks, or 58 seconds.
constexpr double kFlashInterval = 2;
constexpr CGFloat kSwipe = 20;

std::optional<std::string> present(const std::optional<std::string>& value)
{
    // An empty string counts as no value, so an empty password does not bring up the password
    // part.
    return value && !value->empty() ? value : std::nullopt;
}

// The UTF-8 byte offsets of the value's characters, and its end.
std::vector<size_t> characterStarts(const std::string& value)
{
    // A byte of the form 10xxxxxx continues a character, so every other byte starts one: "a礼"
    // takes 1 + 3 bytes and gives 0, 1, 4. The closing entry lets a caller cut up to the last
    // character without a special case; the number of characters is the size minus one.
    std::vector<size_t> starts;
    for (size_t i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(value.size());
    return starts;
}

std::shared_ptr<UILabel> caption(const std::string& text)
{
    auto label = std::make_shared<UILabel>(CGRectMake(20, 108, 52, 21));
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setBackgroundColor(UIColor::clearColor());
    return label;
}

std::shared_ptr<UITextView> valueField()
{
    auto field = std::make_shared<UITextView>(CGRectMake(58, 104, 152, 32));
    field->setEditable(false);
    field->setFont(UIFont::fontWithName_size("Courier", 14));
    field->setTextColor(UIColor::colorWithRed_green_blue_alpha(240 / 255.0, 99 / 255.0, 56 / 255.0, 1));
    field->setBackgroundColor(UIColor::clearColor());
    field->setShowsHorizontalScrollIndicator(false);
    return field;
}

std::shared_ptr<UIButton> copyButton()
{
    auto button = std::make_shared<UIButton>(CGRectMake(80, 150, 64, 25));
    button->setTitle_forState(std::string("复制"), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    button->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(240 / 255.0, 99 / 255.0, 56 / 255.0, 1), UIControlStateNormal);
    button->setBackgroundColor(UIColor::whiteColor());
    button->setBorderColor(UIColor::colorWithRed_green_blue_alpha(240 / 255.0, 99 / 255.0, 56 / 255.0, 1));
    button->setBorderWidth(2);
    button->setCornerRadius(2);
    button->setClipsToBounds(true);
    return button;
}

} // namespace

std::shared_ptr<GiftView> GiftView::loadFromXib()
{
    return std::make_shared<GiftView>(UIScreen::mainScreen().bounds());
}

GiftView::GiftView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.5));
    m_containerView = std::make_shared<UIView>(
        CGRectMake((frame.size.width - kCardWidth) / 2, (frame.size.height - kCardHeight) / 2, kCardWidth, kCardHeight));
    m_containerView->setBackgroundColor(UIColor::whiteColor());
    m_containerView->setCornerRadius(4);
    m_giftAccountLabel = caption("账号：");
    m_giftAccountValueTextView = valueField();
    m_copyGiftAccountButton = copyButton();
    // The callback holds a bare pointer: a shared_ptr to the view, stored in a button the view
    // owns, would keep both alive for good.
    m_copyGiftAccountButton->addTarget_action_forControlEvents(this, [this](UIControl& sender) {
        copyButtonPressed(static_cast<UIButton&>(sender));
    }, UIControlEventTouchUpInside);
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_giftAccountLabel, m_giftAccountValueTextView, m_copyGiftAccountButton })
        m_containerView->addSubview(view);
    addSubview(m_containerView);
    // The recognizers get their delegate later, in setGiftAccount_password_tao, because no
    // shared_ptr owns the view while its constructor runs.
    m_dismissTapGestureRecognizer = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& gesture) { dismissSelf(&gesture); });
    m_dismissPanGestureRecognizer = std::make_shared<UIPanGestureRecognizer>([this](UIGestureRecognizer& gesture) { dismissSelf(&gesture); });
    addGestureRecognizer(m_dismissTapGestureRecognizer);
    addGestureRecognizer(m_dismissPanGestureRecognizer);
}

GiftView::~GiftView()
{
    if (m_flashTimer)
        m_flashTimer->invalidate();
}

std::string GiftView::splitStringForDisplay(const std::string& value, size_t& lines)
{
    // Lengths are counted in characters, so a multi-byte character is not cut in two. The division
    // rounds up: 20 characters give (20 + 15) / 16 = 2 lines, the first with characters 0 to 15,
    // the second with 16 to 19. An empty value gives 0 lines and comes back unchanged.
    auto starts = characterStarts(value);
    size_t length = starts.size() - 1;
    lines = (length + kLineLength - 1) / kLineLength;
    if (length <= kLineLength)
        return value;
    std::string split;
    for (size_t line = 0; line < lines; ++line) {
        size_t from = starts[line * kLineLength];
        size_t to = starts[std::min(length, (line + 1) * kLineLength)];
        if (line > 0)
            split += '\n';
        split += value.substr(from, to - from);
    }
    return split;
}

void GiftView::setGiftAccount_password_tao(const std::optional<std::string>& account, const std::optional<std::string>& password, bool tao)
{
    // Only with this delegate does gestureRecognizer_shouldReceiveTouch keep touches on the card
    // from dismissing it.
    auto delegate = std::static_pointer_cast<GiftView>(sharedView());
    m_dismissTapGestureRecognizer->setDelegate(delegate);
    m_dismissPanGestureRecognizer->setDelegate(delegate);
    m_giftAccount = present(account);
    m_giftPassword = present(password);
    bool withPassword = m_giftPassword.has_value();
    if (withPassword)
        addPasswordPart();
    std::string accountText = splitStringForDisplay(m_giftAccount.value_or(std::string()), m_accountLines);
    m_giftAccountValueTextView->setText(accountText);
    m_giftAccountValueTextView->setShowsVerticalScrollIndicator(m_accountLines > 2);
    // Three lines or more scroll, so 33 characters is the first length that does.
    bool accountScrolls = m_accountLines > 2;
    if (withPassword) {
        std::string passwordText = splitStringForDisplay(*m_giftPassword, m_passwordLines);
        m_giftPasswordValueTextView->setText(passwordText);
        m_giftPasswordValueTextView->setShowsVerticalScrollIndicator(m_passwordLines > 2);
        bool passwordScrolls = m_passwordLines > 2;
        bool accountMany = m_accountLines >= 2;
        bool passwordMany = m_passwordLines >= 2;
        auto tall = [](bool scrolls) { return scrolls ? CGFloat(32) : CGFloat(44); };
        FieldLayout accountLayout {};
        FieldLayout passwordLayout {};
        // One layout for each pairing of one-line and longer values; the numbers are caption y,
        // field y, field height and copy button y. A 3-line account with a one-line password takes
        // { 80, 75, 32, 122 } and { 154, 150, 32, 176 }.
        if (!accountMany && !passwordMany) {
            accountLayout = { 83, 79, 32, 109 };
            passwordLayout = { 152, 148, 32, 178 };
        } else if (!accountMany) {
            accountLayout = { 83, 78, 32, 107 };
            passwordLayout = { 144, 139, tall(passwordScrolls), passwordScrolls ? CGFloat(186) : CGFloat(181) };
        } else if (!passwordMany) {
            accountLayout = { 80, 75, tall(accountScrolls), accountScrolls ? CGFloat(122) : CGFloat(117) };
            passwordLayout = { 154, 150, 32, 176 };
        } else {
            accountLayout = { 76, 71, tall(accountScrolls), accountScrolls ? CGFloat(116) : CGFloat(112) };
            passwordLayout = { 148, 144, tall(passwordScrolls), passwordScrolls ? CGFloat(189) : CGFloat(185) };
        }
        placeField(*m_giftAccountLabel, *m_giftAccountValueTextView, *m_copyGiftAccountButton, accountLayout, accountScrolls, true);
        placeField(*m_giftPasswordLabel, *m_giftPasswordValueTextView, *m_copyGiftPasswordButton, passwordLayout, passwordScrolls, true);
    } else if (m_accountLines >= 2) {
        // placeField changes only the caption's y, so its narrower width is set here. A one-line
        // account without a password needs no branch and keeps the constructor's frames.
        m_giftAccountLabel->setFrame(CGRectMake(20, 104, 44, 21));
        placeField(*m_giftAccountLabel, *m_giftAccountValueTextView, *m_copyGiftAccountButton,
            { 104, 98, accountScrolls ? CGFloat(41) : CGFloat(44), 150 }, accountScrolls, false);
    }
    if (tao) {
        // No action is attached here; the button is reached through continueTaoButton(), which
        // stays null unless tao was true.
        m_continueTaoButton = std::make_shared<UIButton>(CGRectMake(60, 257, 105, 30));
        m_continueTaoButton->setImage_forState(UIImage::imageNamed("gift_button_continue_tao"), UIControlStateNormal);
        m_continueTaoButton->setImage_forState(UIImage::imageNamed("gift_button_continue_tao_h"), UIControlStateHighlighted);
        m_continueTaoButton->setTitle_forState(std::string("继续淘号"), UIControlStateNormal);
        m_continueTaoButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
        m_containerView->addSubview(m_continueTaoButton);
    }
}

void GiftView::addPasswordPart()
{
    // Has to run before the password text is set, since it creates that field. The account part
    // moves up to make room, its caption from y 108 to 83. placeField then sets the final heights
    // and positions but keeps the captions' x and width from here.
    m_giftAccountLabel->setFrame(CGRectMake(20, 83, 52, 21));
    m_giftAccountValueTextView->setFrame(CGRectMake(58, 79, 152, 32));
    m_copyGiftAccountButton->setFrame(CGRectMake(80, 109, 64, 25));
    m_giftPasswordLabel = caption("密码：");
    m_giftPasswordLabel->setFrame(CGRectMake(20, 152, 52, 21));
    m_giftPasswordValueTextView = valueField();
    m_giftPasswordValueTextView->setFrame(CGRectMake(58, 148, 152, 32));
    m_copyGiftPasswordButton = copyButton();
    m_copyGiftPasswordButton->setFrame(CGRectMake(80, 178, 64, 25));
    m_copyGiftPasswordButton->addTarget_action_forControlEvents(this, [this](UIControl& sender) {
        copyButtonPressed(static_cast<UIButton&>(sender));
    }, UIControlEventTouchUpInside);
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_giftPasswordLabel, m_giftPasswordValueTextView, m_copyGiftPasswordButton })
        m_containerView->addSubview(view);
}

void GiftView::placeField(UILabel& label, UITextView& field, UIButton& copy, const FieldLayout& layout, bool fieldScrolls, bool withPassword)
{
    CGRect captionFrame = label.frame();
    captionFrame.origin.y = layout.captionY;
    label.setFrame(captionFrame);
    CGFloat fieldY = layout.fieldY;
    if (fieldScrolls && withPassword) {
        // The inset pulls the text up; the field moves down to make up.
        UIEdgeInsets inset = field.contentInset();
        inset.top = -9;
        field.setContentInset(inset);
        // A 32-point field laid out at 75 ends up at 84 and reaches down to 116, clear of its copy
        // button at 122.
        fieldY += 9;
    }
    field.setFrame(CGRectMake(58, fieldY, 152, layout.fieldHeight));
    field.setScrollEnabled(fieldScrolls);
    copy.setFrame(CGRectMake(80, layout.copyY, 64, 25));
}

void GiftView::copyButtonPressed(UIButton& button)
{
    // The stored value is copied, not the field's text, which has a line break after each 16
    // characters of a longer value.
    if (&button == m_copyGiftAccountButton.get()) {
        UIPasteboard::generalPasteboard()->setString(m_giftAccount.value_or(std::string()));
        ToastPresenter::showMessage("礼包账号已复制");
    } else if (m_copyGiftPasswordButton && &button == m_copyGiftPasswordButton.get()) {
        UIPasteboard::generalPasteboard()->setString(m_giftPassword.value_or(std::string()));
        ToastPresenter::showMessage("礼包密码已复制");
    }
}

void GiftView::presentAnimation()
{
    // The card starts just below the screen and slides to the centre in 0.4 seconds, while the
    // whole view fades in within 0.2. The view is not added to a window here. The captured
    // shared_ptr keeps it alive until the animations are over.
    CGRect screen = UIScreen::mainScreen().bounds();
    setAlpha(0);
    m_containerView->setFrame(CGRectMake((screen.size.width - kCardWidth) / 2, screen.size.height, kCardWidth, kCardHeight));
    auto self = std::static_pointer_cast<GiftView>(sharedView());
    UIView::animateWithDuration_animations(0.2, [self] { self->setAlpha(1); });
    UIView::animateWithDuration_animations_completion(0.4, [self, screen] {
        self->m_containerView->setFrame(
            CGRectMake((screen.size.width - kCardWidth) / 2, (screen.size.height - kCardHeight) / 2, kCardWidth, kCardHeight));
    }, [self](bool) { self->flashScrollIndicatorIfNeeded(); });
}

bool GiftView::scrolls(const UITextView* field) const
{
    // A null field, as when there is no password part, gives false; any other field but the
    // account's is judged by the password's lines.
    if (field == m_giftAccountValueTextView.get())
        return m_accountLines > 2;
    return field && m_passwordLines > 2;
}

void GiftView::flashScrollIndicatorIfNeeded()
{
    if (!scrolls(m_giftAccountValueTextView.get()) && !scrolls(m_giftPasswordValueTextView.get()))
        return;
    if (m_flashTimer)
        m_flashTimer->invalidate();
    m_flashesDone = 1;
    // The weak pointer lets the view go while the timer repeats; a tick that finds no view stops
    // the timer.
    std::weak_ptr<GiftView> weakSelf = std::static_pointer_cast<GiftView>(sharedView());
    m_flashTimer = Timer::scheduledTimer(kFlashInterval, true, [weakSelf](Timer& timer) {
        auto self = weakSelf.lock();
        if (!self || ++self->m_flashesDone >= kFlashes)
            timer.invalidate();
    });
}

bool GiftView::gestureRecognizer_shouldReceiveTouch(UIGestureRecognizer&, const UITouch& touch)
{
    // The touch is converted to the card's own coordinates, so it is tested against bounds, not
    // frame. Touches on the card are refused here and left to its buttons and text fields.
    CGPoint point = touch.locationInView(m_containerView.get());
    return !CGRectContainsPoint(m_containerView->bounds(), point);
}

void GiftView::dismiss()
{
    dismissSelf(nullptr);
}

void GiftView::dismissSelf(UIGestureRecognizer* gesture)
{
    CGFloat top = -kCardHeight;
    if (gesture && gesture == m_dismissPanGestureRecognizer.get()) {
        if (gesture->state() == UIGestureRecognizerState::Began) {
            m_panStart = gesture->locationInView(this);
            return;
        }
        if (gesture->state() != UIGestureRecognizerState::Ended)
            return;
        // A pan from y 100 to 130 gives 30 and sends the card down; one to 70 gives -30 and keeps
        // the upward target. From -20 to 20 inclusive the card stays.
        CGFloat dy = gesture->locationInView(this).y - m_panStart.y;
        if (dy > kSwipe)
            top = UIScreen::mainScreen().bounds().size.height;
        else if (dy >= -kSwipe)
            return;
    }
    moveCardTo(top);
}

void GiftView::moveCardTo(CGFloat top)
{
    if (m_flashTimer)
        m_flashTimer->invalidate();
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    auto self = std::static_pointer_cast<GiftView>(sharedView());
    // The view leaves its parent only when the slide has finished; the captured shared_ptr keeps
    // it alive until then, even if its owner lets go.
    UIView::animateWithDuration_animations_completion(0.4, [self, width, top] {
        self->m_containerView->setFrame(CGRectMake((width - kCardWidth) / 2, top, kCardWidth, kCardHeight));
        self->setAlpha(0);
    }, [self](bool) { self->removeFromSuperview(); });
}

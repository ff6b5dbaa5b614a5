/*
 * Drives one modal box through a small state machine kept in m_viewState, which decides what a tap
 * on the left button does. The constructor builds two layers of equal size in a white box, the
 * question with its buttons and a success note, and the show methods swap texts, button frames and
 * layer visibility without rebuilding them. A left tap runs the confirm action and moves on to the
 * updating look; the owner then reports the outcome through showFailedView or showSuccessedView. A
 * right tap runs the cancel action and removes the dialog at once, while success fades it out
 * after a timer.
 */
#include "Controller/Personal/DialogView.h"

#include "foundation/Category/UIColor+Extension.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CAKeyframeAnimation.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/Window.h"

namespace {

constexpr CGFloat kBoxWidth = 284;
constexpr CGFloat kBoxHeight = 150;
// The buttons span 100 to 136 inside the 150 high box, which leaves 14 below them.
constexpr CGFloat kButtonTop = 100;
constexpr CGFloat kButtonHeight = 36;
constexpr double kBounceDuration = 0.4;

// Both buttons share this look; title, visibility and the right button's frame are set later by
// each state. The orange fallback applies when the hex colour can't be parsed.
std::shared_ptr<UIButton> makeButton(const CGRect& frame)
{
    auto button = std::make_shared<UIButton>(frame);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    button->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    button->setBackgroundColor(colorWithHexString("#ff9308").value_or(UIColor::orangeColor()));
    button->setCornerRadius(4);
    return button;
}

} // namespace

DialogView::DialogView()
    : UIView(UIScreen::mainScreen().bounds())
{
    CGRect bounds = this->bounds();
    setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.5));
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The box is centred by halving what is left over: on a 320 wide screen, (320 - 284) / 2 puts
    // it at x = 18. The four flexible margins keep it centred when showInWindow gives the dialog
    // the window's size.
    m_containerView = std::make_shared<UIView>(CGRectMake((bounds.size.width - kBoxWidth) / 2, (bounds.size.height - kBoxHeight) / 2, kBoxWidth, kBoxHeight));
    m_containerView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
        | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    m_containerView->setBackgroundColor(UIColor::whiteColor());
    m_containerView->setCornerRadius(6);
    m_containerView->setClipsToBounds(true);
    addSubview(m_containerView);

    m_dialogView = std::make_shared<UIView>(m_containerView->bounds());
    m_containerView->addSubview(m_dialogView);
    m_titleLabel = std::make_shared<UILabel>(CGRectMake(12, 24, kBoxWidth - 24, 24));
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(16));
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_dialogView->addSubview(m_titleLabel);
    m_messageLabel = std::make_shared<UILabel>(CGRectMake(12, 56, kBoxWidth - 24, 20));
    m_messageLabel->setFont(UIFont::systemFontOfSize(12));
    m_messageLabel->setTextColor(colorWithHexString("#7e7e7e").value_or(UIColor::grayColor()));
    m_messageLabel->setTextAlignment(NSTextAlignment::Center);
    m_dialogView->addSubview(m_messageLabel);
    // Two 110 wide buttons with a gap of 18 fill the row evenly: 23 to 133 and 151 to 261, which
    // leaves 23 at the right edge of the 284 wide box.
    m_leftButton = makeButton(CGRectMake(23, kButtonTop, 110, kButtonHeight));
    // The action captures a plain this because the dialog owns the button; a shared pointer here
    // would form a cycle and keep the dialog alive.
    m_leftButton->addTarget_action_forControlEvents(this, [this](UIControl&) { leftBtnTap(); }, UIControlEventTouchUpInside);
    m_dialogView->addSubview(m_leftButton);
    m_rightButton = makeButton(CGRectMake(151, kButtonTop, 110, kButtonHeight));
    m_rightButton->addTarget_action_forControlEvents(this, [this](UIControl&) { rightBtnTap(); }, UIControlEventTouchUpInside);
    m_dialogView->addSubview(m_rightButton);

    // The success layer lies over the question layer in the same box, so it starts hidden; show
    // and showSuccessedView flip the two together.
    m_successView = std::make_shared<UIView>(m_containerView->bounds());
    auto note = std::make_shared<UILabel>(m_successView->bounds());
    note->setText("您的订阅数据更新成功！");
    note->setFont(UIFont::boldSystemFontOfSize(16));
    note->setTextAlignment(NSTextAlignment::Center);
    m_successView->addSubview(note);
    m_successView->setHidden(true);
    m_containerView->addSubview(m_successView);
}

DialogView::~DialogView()
{
    if (m_closeTimer)
        m_closeTimer->invalidate();
}

// Moves and resizes the button horizontally only; its top and height stay as built.
void DialogView::setRightButton(CGFloat x, CGFloat width, const std::string& title)
{
    CGRect frame = m_rightButton->frame();
    m_rightButton->setFrame(CGRectMake(x, frame.origin.y, width, frame.size.height));
    m_rightButton->setTitle_forState(title, UIControlStateNormal);
}

// An empty title hides the button, which is how the updating state is left with a single choice.
void DialogView::showLeftButton(const std::string& title)
{
    m_leftButton->setTitle_forState(title, UIControlStateNormal);
    m_leftButton->setHidden(title.empty());
}

void DialogView::show()
{
    // close leaves the alpha at 0, so a dialog shown again would be invisible without this.
    setAlpha(1);
    m_viewState = Asking;
    m_titleLabel->setText("亲，是否导入历史订阅数据？");
    m_messageLabel->setText("（友情提示：放弃导入后将自动删除老数据）");
    m_messageLabel->setHidden(false);
    showLeftButton("立即导入");
    setRightButton(151, 110, "放弃导入");
    m_dialogView->setHidden(false);
    m_successView->setHidden(true);
    showInWindow();
    showWithBounceAnimation();
}

void DialogView::showUpdatingView()
{
    // A failure stays on screen until the user answers it: a progress call that arrives after
    // showFailedView changes nothing.
    if (m_viewState == Failed)
        return;
    m_viewState = Updating;
    m_titleLabel->setText("您的订阅数据更新中...");
    m_messageLabel->setText("");
    m_messageLabel->setHidden(true);
    showLeftButton("");
    // With the left button hidden, the right one takes the whole row: 23 + 238 = 261, the same
    // right edge as in the two-button layout.
    setRightButton(23, 238, "放弃更新");
    // The 5 point caps keep the image's edges unstretched across the wide button. If the image
    // can't be loaded, the plain background colour remains.
    if (auto image = UIImage::imageNamed("alert_normal"))
        m_rightButton->setBackgroundImage_forState(image->resizableImageWithCapInsets({ 5, 5, 5, 5 }), UIControlStateNormal);
    showInWindow();
}

void DialogView::showFailedView()
{
    m_viewState = Failed;
    m_titleLabel->setText("您的订阅数据更新失败了哦！");
    m_messageLabel->setText("");
    m_messageLabel->setHidden(true);
    showLeftButton("重试");
    setRightButton(151, 110, "放弃更新");
    showInWindow();
}

void DialogView::showSuccessedView()
{
    m_viewState = Succeeded;
    m_dialogView->setHidden(true);
    m_successView->setHidden(false);
    showInWindow();
    // A second success report restarts the countdown instead of leaving two timers that would both
    // close the dialog.
    if (m_closeTimer)
        m_closeTimer->invalidate();
    // The timer holds the dialog weakly, so a dialog released before the second is up is not kept
    // alive, and the callback then does nothing.
    std::weak_ptr<UIView> weakSelf = sharedView();
    m_closeTimer = Timer::scheduledTimer(kSuccessShownFor, false, [weakSelf](Timer&) {
        if (auto self = std::static_pointer_cast<DialogView>(weakSelf.lock()))
            self->close();
    });
}

void DialogView::close()
{
    // The dialog stays alive until it has gone.
    auto self = sharedView();
    UIView::animateWithDuration_animations_completion(kFadeDuration, [self] { self->setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
}

void DialogView::leftBtnTap()
{
    if ((m_viewState == Asking || m_viewState == Failed) && m_confirmBtnTap)
        m_confirmBtnTap();
    // showUpdatingView refuses to leave the Failed state, so a retry has to reset the state first
    // or the failure text would stay.
    m_viewState = Idle;
    showUpdatingView();
}

void DialogView::rightBtnTap()
{
    // The cancel action may drop the owner's reference and removeFromSuperview drops the window's;
    // this local reference keeps the members valid until the method returns.
    auto self = sharedView();
    if (m_cancelBtnTap)
        m_cancelBtnTap();
    m_viewState = Idle;
    removeFromSuperview();
}

void DialogView::showInWindow()
{
    // A dialog already on screen is not added again, so the show methods can call this on each
    // change of state.
    if (superview())
        return;
    auto app = AppDelegate::getAppDelegate();
    auto window = app ? app->window() : nullptr;
    // Without a window the new state and texts are kept, but nothing appears until a later show
    // call finds one.
    if (!window)
        return;
    setFrame(window->bounds());
    window->addSubview(sharedView());
}

void DialogView::showWithBounceAnimation()
{
    auto bounce = CAKeyframeAnimation::animationWithKeyPath("transform.scale");
    // The box grows from almost nothing, overshoots to 110%, dips to 90% and settles at its real
    // size, so nothing jumps when the animation ends. Only the box is scaled; the dimmed
    // background stays still.
    bounce->values = { CGFloat(0.01), CGFloat(1.1), CGFloat(0.9), CGFloat(1.0) };
    bounce->duration = kBounceDuration;
    bounce->timingFunction = CAMediaTimingFunction::EaseIn;
    m_containerView->addAnimation_forKey(bounce, "bounce");
}

/*
 * Fills the pop-up panel with a web view showing a fixed help page and a close button below it.
 * Everything is built in the constructor, and the button leads through closeHelpMessageView to the
 * base class's fade-out.
 */
#include "Controller/Personal/My/ShowHelpMessage.h"

#include "platform/foundation/URL.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/web/UIWebView.h"

namespace {

// The children are placed from this size: the page covers y 10 to 186 (240 - 64 = 176 high) and
// the button y 192 to 230, which leaves 10 at the bottom.
constexpr CGSize kPanelSize { 280, 240 };

constexpr const char* kHelpText = "<html><head><meta charset=\"utf-8\"></head>"
                                  "<body style=\"font-family: sans-serif; font-size: 14px; color: #383838; line-height: 1.6\">"
                                  "<p>通行证是您在本应用中的账号：登录后可以领取礼包、同步订阅的游戏，在直播间使用您的昵称。</p>"
                                  "<p>点击昵称旁的图标可以修改在直播间显示的昵称。</p></body></html>";

} // namespace

ShowHelpMessage::ShowHelpMessage(const CGRect& frame)
    : PopupPanelView(frame, kPanelSize)
    , m_messageWebView(std::make_shared<UIWebView>(CGRectMake(10, 10, kPanelSize.width - 20, kPanelSize.height - 64)))
{
    containerView()->addSubview(m_messageWebView);
    // An opaque page on the bubble's own white: the bubble bounces in, and a
    // see-through page would leave its lines of each step on the screen.
    m_messageWebView->setOpaque(true);
    m_messageWebView->setBackgroundColor(UIColor::whiteColor());
    // The page carries its own style and refers to no other resource, so it needs no real base
    // address.
    m_messageWebView->loadHTMLString_baseURL(kHelpText, URL());
    auto close = UIButton::buttonWithType(UIButtonType::Custom);
    close->setFrame(CGRectMake(10, kPanelSize.height - 48, kPanelSize.width - 20, 38));
    close->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(240.0 / 255, 98.0 / 255, 57.0 / 255, 1));
    close->setCornerRadius(4);
    close->setTitle_forState(std::string("我知道了"), UIControlStateNormal);
    close->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    // Captures a plain this: the button is held by this view's own panel, and a shared pointer
    // here would keep the view alive in a cycle.
    close->addTarget_action_forControlEvents(this, [this](UIControl&) { closeHelpMessageView(); }, UIControlEventTouchUpInside);
    containerView()->addSubview(close);
}

void ShowHelpMessage::closeHelpMessageView()
{
    dismissWithCompletionBlock(nullptr);
}

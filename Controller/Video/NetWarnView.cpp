/*
 * Builds a dimmed sheet with a message and three buttons, and carries out the choice for the one
 * video id it holds. The id has to be set before a button is tapped, as each action passes it on
 * to the downloader or the stored records. All three actions end in cancel, which fades the sheet,
 * clears the shown flag and takes the sheet off its parent.
 */
#include "Controller/Video/NetWarnView.h"

#include "Model/Video/Video.h"
#include "Model/Video/VideoDownloader.h"
#include "foundation/ToastPresenter.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewAnimator.h"

namespace {

constexpr CGFloat panelWidth = 270;
constexpr CGFloat buttonHeight = 44;

} // namespace

NetWarnView::NetWarnView(const CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::colorWithWhite_alpha(0.667, 0.5));
    // Centres the 270 x 220 panel: in a 320 x 568 frame, left is (320 - 270) / 2 = 25 and top is
    // 284 - 110 = 174.
    CGFloat left = (frame.size.width - panelWidth) / 2;
    CGFloat top = frame.size.height / 2 - 110;
    auto panel = std::make_shared<UIView>(CGRectMake(left, top, panelWidth, 220));
    panel->setBackgroundColor(UIColor::whiteColor());
    panel->setCornerRadius(6);
    addSubview(panel);
    auto message = std::make_shared<UILabel>(CGRectMake(15, 10, panelWidth - 30, 60));
    message->setNumberOfLines(2);
    message->setTextAlignment(NSTextAlignment::Center);
    message->setFont(UIFont::systemFontOfSize(14));
    message->setText("您当前处于非WiFi网络环境，继续下载将消耗手机流量");
    panel->addSubview(message);
    // Buttons are 44 - 6 = 38 high and start 46 apart, which leaves gaps of 8; the last ends at
    // 168 + 38 = 206, inside the panel's 220. A change to buttonHeight means changing these
    // offsets too.
    m_goOnButton = makeButton("继续下载", 76, &NetWarnView::goOnDownLoadAction);
    m_wifiButton = makeButton("WiFi下自动下载", 122, &NetWarnView::WiFiDownLoadAction);
    m_cancelButton = makeButton("取消下载", 168, &NetWarnView::CancelThisView);
    for (const auto& button : { m_goOnButton, m_wifiButton, m_cancelButton })
        panel->addSubview(button);
}

std::shared_ptr<NetWarnView> NetWarnView::loadFromXib(const CGRect& frame)
{
    return std::make_shared<NetWarnView>(frame);
}

std::shared_ptr<UIButton> NetWarnView::makeButton(const std::string& title, CGFloat y, void (NetWarnView::*action)())
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(15, y, panelWidth - 30, buttonHeight - 6));
    button->setTitle_forState(title, UIControlStateNormal);
    button->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(82 / 255.0, 202 / 255.0, 141 / 255.0, 1), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    // Captures the bare pointer because the constructor calls this method, when shared_from_this
    // cannot be used yet. A shared pointer would also form a cycle, since the view owns the button
    // and the button its handler.
    button->addTarget_action_forControlEvents(this, [this, action](UIControl&) { (this->*action)(); },
        UIControlEventTouchUpInside);
    return button;
}

void NetWarnView::goOnDownLoadAction()
{
    VideoDownloader::downloader()->resumeDownloadVideo(m_videoId);
    cancel();
    ToastPresenter::showMessage(VideoDownloader::startToast);
}

void NetWarnView::WiFiDownLoadAction()
{
    VideoDownloader::keepForWifi(m_videoId);
    cancel();
}

void NetWarnView::CancelThisView()
{
    VideoDownloader::downloader()->deleteDownloadWithVideoid(m_videoId);
    Video::deleteCancelVideoFromDownloadDB(m_videoId);
    // Posted after both deletions, so an observer that reloads its list on this notification does
    // so once they have been asked for.
    NSNotificationCenter::defaultCenter().postNotification(cancelNotification);
    cancel();
}

void NetWarnView::cancel()
{
    // Both closures hold this pointer, so the sheet outlives its removal from the parent until the
    // animation is done. It requires a sheet owned by a shared pointer, as loadFromXib makes it.
    // The flag stays true during the 0.3 second fade.
    auto self = std::static_pointer_cast<NetWarnView>(shared_from_this());
    UIView::animateWithDuration_delay_options_animations_completion(0.3, 0, UIViewAnimationOptionCurveEaseIn,
        [self] { self->setAlpha(0); },
        [self](bool) {
            self->m_isShowNetWarn = false;
            self->removeFromSuperview();
        });
}

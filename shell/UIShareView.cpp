/*
 * Shows six share buttons inside an action sheet and turns a tap into a platform code for the
 * owner. A tap runs through shareTo, which checks the network, then a goToShare method, which
 * checks the server's switch and, for WeChat and QQ, the installed app. goToShareByType then
 * closes the sheet and calls the owner's block. A failed check ends in dismissForError, which
 * closes the picker and shows a message. The owner builds the picker with create() and sets the
 * action view and both blocks before showViewAnimation().
 */
#include "shell/UIShareView.h"

#include "UIHelper/ToastView.h"
#include "foundation/NSLocalizedString.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/services/ShareService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "shell/Config.h"
#include "shell/ShareActinSheetView.h"

namespace {

// One flag for the whole process, not one per picker: showing sets it and the closing paths clear
// it.
bool pickerShown = false;

constexpr CGFloat kButtonSize = 60;

} // namespace

UIShareView::UIShareView(const CGRect& frame)
    : UIView(frame)
{
}

// The buttons are made here and not in the constructor, because their handlers need a weak pointer
// to a picker that is already owned. A picker constructed directly has null buttons, which
// hasAuth() and buttonWithTag() would dereference.
std::shared_ptr<UIShareView> UIShareView::create()
{
    auto picker = std::make_shared<UIShareView>();
    std::weak_ptr<UIShareView> weakPicker = picker;
    auto makeButton = [&](long tag, CGFloat x, CGFloat y, const char* caption) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(CGRectMake(x, y, kButtonSize, kButtonSize));
        button->setTag(tag);
        button->setAccessibilityLabel(caption);
        // The picker owns the button and the button its handler, so a strong pointer here would
        // keep all three alive for good. Locking it for the call keeps the picker alive while the
        // tap closes the sheet.
        button->addTarget_action_forControlEvents(picker.get(), [weakPicker](UIControl& sender) {
            if (auto self = weakPicker.lock())
                self->shareTo(static_cast<UIButton&>(sender));
        }, UIControlEventTouchUpInside);
        picker->addSubview(button);
        return button;
    };
    // Three columns 105 apart (a 60 button and a gap of 45) and two rows. The last button ends at
    // 295 across and 170 down, inside the 320 by 200 panel.
    picker->m_sinaButton = makeButton(Sina, 25, 20, "新浪微博");
    picker->m_tencentButton = makeButton(Tencent, 130, 20, "腾讯微博");
    picker->m_pelKButton = makeButton(PelKo, 235, 20, "Pelko微博");
    picker->m_wxFriendButton = makeButton(WXFriend, 25, 110, "微信好友");
    picker->m_wxGroupButton = makeButton(WXGroup, 130, 110, "微信朋友圈");
    picker->m_QQFriendtton = makeButton(QQFriend, 235, 110, "QQ好友");
    return picker;
}

bool UIShareView::isShareViewShown()
{
    return pickerShown;
}

// Tags 1 to 6 find a button; another number, such as the 0 of an untagged view, gives nullptr.
std::shared_ptr<UIButton> UIShareView::buttonWithTag(long tag) const
{
    for (const auto& button : { m_sinaButton, m_tencentButton, m_pelKButton, m_wxFriendButton, m_wxGroupButton, m_QQFriendtton }) {
        if (button->tag() == tag)
            return button;
    }
    return nullptr;
}

void UIShareView::hasAuth()
{
    // The pictures only show a state: a grey button still takes taps, and the goToShare methods
    // decide what happens. The first three depend on an authorized account, the last three on an
    // installed app.
    const ShareService& service = ShareService::shared();
    auto setImage = [](UIButton& button, bool available, const char* light, const char* grey) {
        button.setImage_forState(UIImage::imageNamed(available ? light : grey), UIControlStateNormal);
    };
    setImage(*m_sinaButton, service.hasAuthorized(ShareType::SinaWeibo), "share-sina", "share-sinaUn");
    setImage(*m_tencentButton, service.hasAuthorized(ShareType::TencentWeibo), "share-tencent", "share-tencenUnlight");
    setImage(*m_pelKButton, service.hasAuthorized(ShareType::PelkoWeibo), "share-pelK", "share-pelKoUnlight");
    // The client apps' pictures only matter when those shares are allowed.
    if (!Config::enableQita())
        return;
    bool weixin = isWeixinInstalled();
    setImage(*m_wxFriendButton, weixin, "share-WXFriend", "share-WXFriendUnlight");
    setImage(*m_wxGroupButton, weixin, "share-WXGroup", "share-WXGroupUn");
    setImage(*m_QQFriendtton, service.isClientInstalled(ShareClient::QQ), "share-QQGroup", "share-QQGroupUn");
}

bool UIShareView::isWeixinInstalled()
{
    return ShareActinSheetView::isWeixinInstalled();
}

void UIShareView::showViewAnimation()
{
    // Done at every showing, since accounts and installed apps may have changed since the last
    // one.
    hasAuth();
    auto delegate = std::static_pointer_cast<UIShareView>(sharedView());
    // The title is nine line breaks: blank text that gives the sheet height for the panel laid
    // over it. The sheet gets no buttons of its own.
    m_actionSheet = std::make_shared<UIActionSheet>("\n\n\n\n\n\n\n\n\n", delegate, std::string(), std::nullopt, std::vector<std::string> {});
    m_actionSheet->addSubview(sharedView());
    m_actionSheet->setBackgroundColor(UIColor::clearColor());
    m_actionSheet->showInView(m_actionView);
    // Measured after the sheet is shown, when it has its size. In a sheet 300 high the panel
    // starts at 300 - 200 - 60 = 40 and ends at 240, which leaves 60 free below it.
    CGRect area = m_actionSheet->bounds();
    setFrame(CGRectMake(0, area.size.height - kPanelHeight - 60, area.size.width, kPanelHeight));
    pickerShown = true;
}

void UIShareView::shareTo(UIButton& sender)
{
    // Tested before the platform is looked at, so without a network the same message appears for
    // all six buttons.
    if (!Reachability::forInternetConnection()->isReachable())
        return dismissForError(NSLocalizedString("Network unreachable string"));
    switch (sender.tag()) {
    case Sina: goToShareSina(); break;
    case Tencent: goToShareTencent(); break;
    case PelKo: goToSharePelKo(); break;
    case WXFriend: goToShareWXFriend(); break;
    case WXGroup: goToShareWXGroup(); break;
    case QQFriend: goToShareQQFriend(); break;
    default: promotShareEnable(); break;
    }
}

// On false the picker is already closed and the message shown, so a caller just returns.
bool UIShareView::otherFeaturesEnabled()
{
    if (Config::enableQita())
        return true;
    promotShareEnable();
    return false;
}

void UIShareView::goToShareSina()
{
    if (otherFeaturesEnabled())
        goToShareByType(static_cast<int>(ShareType::SinaWeibo));
}

void UIShareView::goToShareTencent()
{
    if (otherFeaturesEnabled())
        goToShareByType(static_cast<int>(ShareType::TencentWeibo));
}

void UIShareView::goToSharePelKo()
{
    if (otherFeaturesEnabled())
        goToShareByType(static_cast<int>(ShareType::PelkoWeibo));
}

// The server's switch comes first, so the message about the missing app appears only while sharing
// is switched on.
void UIShareView::goToShareWXFriend()
{
    if (!otherFeaturesEnabled())
        return;
    if (!isWeixinInstalled())
        return dismissForError("尚未安装微信");
    goToShareByType(static_cast<int>(ShareType::WeixiSession));
}

// Needs the same app as sharing to friends; only the code differs. Tag 5 leaves here as code 23,
// tag 4 as code 22.
void UIShareView::goToShareWXGroup()
{
    if (!otherFeaturesEnabled())
        return;
    if (!isWeixinInstalled())
        return dismissForError("尚未安装微信");
    goToShareByType(static_cast<int>(ShareType::WeixiTimeline));
}

void UIShareView::goToShareQQFriend()
{
    if (!otherFeaturesEnabled())
        return;
    // The same question hasAuth() asks for the button's picture, put again at the tap because the
    // answer may have changed.
    if (!ShareService::shared().isClientInstalled(ShareClient::QQ))
        return dismissForError("尚未安装QQ");
    goToShareByType(static_cast<int>(ShareType::QQ));
}

void UIShareView::goToShareByType(int code)
{
    // Without an owner's block there is nobody to share, and the picker stays open.
    if (!m_didShareButton)
        return;
    // Closed before the block runs, so isShareViewShown() is already false when the owner puts up
    // its own share screen.
    dismissTheShareView();
    m_didShareButton(code);
}

void UIShareView::promotShareEnable()
{
    dismissForError("即将支持此类分享，敬请期待");
}

void UIShareView::dismissTheShareView()
{
    NSNotificationCenter::defaultCenter().postNotification(ShareActinSheetView::kShareDismissedNotification);
    pickerShown = false;
    if (m_actionSheet)
        m_actionSheet->dismissWithClickedButtonIndex_animated(0, false);
}

// Tells the owner that nothing was shared, but leaves the sheet up: both callers dismiss it
// themselves, one without animation and one with it.
void UIShareView::closeAfterFailure()
{
    NSNotificationCenter::defaultCenter().postNotification(ShareActinSheetView::kShareDismissedNotification);
    pickerShown = false;
    if (m_removeViewHandler)
        m_removeViewHandler(false);
}

// The owner hears of the failure first, then the sheet goes at once, and the message comes last,
// when the sheet has been told to close.
void UIShareView::dismissForError(const std::string& message)
{
    closeAfterFailure();
    dismissTheShareView();
    ToastView::showMessage(message);
}

// The user's own way out: closes as a failure does, but with no message and with the sheet
// animated away.
void UIShareView::cancelTheView()
{
    closeAfterFailure();
    if (m_actionSheet)
        m_actionSheet->dismissWithClickedButtonIndex_animated(0, true);
}

void UIShareView::actionSheet_clickedButtonAtIndex(UIActionSheet&, long)
{
    // The index is ignored: the sheet has no buttons, so a click here means leaving without a
    // share.
    pickerShown = false;
    if (m_removeViewHandler)
        m_removeViewHandler(false);
}

void UIShareView::actionSheet_didDismissWithButtonIndex(UIActionSheet&, long)
{
    // The sheet holds the picker as its subview and the picker the sheet:
    // let go of both once the sheet is done with this call.
    auto self = std::static_pointer_cast<UIShareView>(sharedView());
    // The strong pointer is needed: leaving the superview and dropping the sheet may release the
    // last other owners of the picker, and it must outlive both steps.
    RunLoop::main().post([self] {
        self->removeFromSuperview();
        self->m_actionSheet = nullptr;
    });
}

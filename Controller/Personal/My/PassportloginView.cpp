/*
 * Draws the passport part of the header in one of two forms, chosen for good in the constructor.
 * Only the subviews of that form are created, so layoutSubviews and loadUserInfo check the variant
 * before touching them. loadUserInfo fills in name and picture and asks for a new layout, which
 * centres the name by its measured width. Taps go through a weak delegate, so the view doesn't
 * keep its controller alive.
 */
#include "Controller/Personal/My/PassportloginView.h"

#include "ZRUserCenter/ZRUCManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "shell/Analytics/DataReporter.h"

#include <algorithm>

namespace {

// Side of the square picture; half of it as corner radius makes the circle.
constexpr CGFloat kAvatarSize = 64;

} // namespace

// The views get no frames here, since layoutSubviews places them from the bounds. A change of
// login state needs a new view, because the variant isn't changed later.
PassportloginView::PassportloginView(Variant variant, const CGRect& frame)
    : UIView(frame)
    , m_variant(variant)
{
    setBackgroundColor(UIColor::clearColor());
    if (variant == Variant::LoggedOut)
        buildLoggedOut();
    else
        buildLoggedIn();
}

// Takes the handler as a pointer to a member function, so each builder just names the method to
// call. The closure holds a plain this, which fits because the button is a subview of this view.
std::shared_ptr<UIButton> PassportloginView::addButton(void (PassportloginView::*action)())
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->addTarget_action_forControlEvents(this, [this, action](UIControl&) { (this->*action)(); }, UIControlEventTouchUpInside);
    addSubview(button);
    return button;
}

// Creates a picture and a login button only; the members for name, help and recharge stay unset in
// this form.
void PassportloginView::buildLoggedOut()
{
    m_userIcon = std::make_shared<UIImageView>(UIImage::imageNamed("portrait_logout.png"));
    addSubview(m_userIcon);
    m_loginButton = addButton(&PassportloginView::loginPassport);
    m_loginButton->setTitle_forState(std::string("登录通行证"), UIControlStateNormal);
    m_loginButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    m_loginButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    m_loginButton->setBorderColor(UIColor::whiteColor());
    m_loginButton->setBorderWidth(1);
    // Half the button's height of 30 from layoutSubviews, which makes its ends round. Change the
    // two together.
    m_loginButton->setCornerRadius(15);
}

void PassportloginView::buildLoggedIn()
{
    m_userIcon = std::make_shared<UIImageView>();
    m_userIcon->setBorderColor(UIColor::blackColor());
    m_userIcon->setBorderWidth(0.2);
    // Without clipping, a square avatar would stick out of the round border.
    m_userIcon->setClipsToBounds(true);
    m_userIcon->setCornerRadius(kAvatarSize / 2);
    // Image views ignore touches by default, so the tap recognizer wouldn't fire without this.
    m_userIcon->setUserInteractionEnabled(true);
    m_userIcon->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { userIcompress(); }));
    addSubview(m_userIcon);
    m_nicknameLabel = std::make_shared<UILabel>();
    m_nicknameLabel->setFont(UIFont::boldSystemFontOfSize(16));
    m_nicknameLabel->setTextColor(UIColor::whiteColor());
    m_nicknameLabel->setNumberOfLines(1);
    addSubview(m_nicknameLabel);
    m_updateNicknameIcon = std::make_shared<UIImageView>(UIImage::imageNamed("nickname_edit"));
    addSubview(m_updateNicknameIcon);
    // Has neither title nor picture: it is an invisible tap area that layoutSubviews lays over the
    // name. It is added after the label and the edit icon, and so lies above both.
    m_updateNicknamBtn = addButton(&PassportloginView::updateNickname);
    m_helpButton = addButton(&PassportloginView::showHelpMessage);
    m_helpButton->setImage_forState(UIImage::imageNamed("help_icon"), UIControlStateNormal);
    m_rechargeButton = addButton(&PassportloginView::rechargeTap);
    m_rechargeButton->setTitle_forState(std::string("充值"), UIControlStateNormal);
    m_rechargeButton->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
    m_rechargeButton->titleLabel()->setFont(UIFont::systemFontOfSize(13));
}

// Places everything from the bounds, around the horizontal middle, and can run any number of times
// with the same result.
void PassportloginView::layoutSubviews()
{
    UIView::layoutSubviews();
    CGRect bounds = this->bounds();
    CGFloat middle = bounds.size.width / 2;
    // Below the bar that lies over the header.
    m_userIcon->setFrame(CGRectMake(middle - kAvatarSize / 2, std::max<CGFloat>(66, bounds.size.height - kAvatarSize - 52), kAvatarSize, kAvatarSize));
    // 8 below the picture: with the picture at 84 this is 156.
    CGFloat below = m_userIcon->frame().origin.y + kAvatarSize + 8;
    if (m_variant == Variant::LoggedOut) {
        m_loginButton->setFrame(CGRectMake(middle - 50, below, 100, 30));
        return;
    }
    m_helpButton->setFrame(CGRectMake(16, bounds.size.height - 34, 24, 24));
    m_rechargeButton->setFrame(CGRectMake(bounds.size.width - 60, bounds.size.height - 34, 50, 24));
    // The size comes from sizeToFit in loadUserInfo; only the position is set here. A name 100
    // wide in a view 320 wide starts at 110, and the edit icon at 213.
    CGRect label = m_nicknameLabel->frame();
    m_nicknameLabel->setFrame(CGRectMake(middle - label.size.width / 2, below, label.size.width, label.size.height));
    label = m_nicknameLabel->frame();
    m_updateNicknameIcon->setFrame(CGRectMake(CGRectGetMaxX(label) + 3, label.origin.y + 2, 16, 16));
    // Reaches 16 past the name, so that a tap on the icon beside it counts as well.
    m_updateNicknamBtn->setFrame(CGRectMake(label.origin.x, label.origin.y, label.size.width + 16, label.size.height));
}

// Reads the user from the passport library. It can be called for either form, and the logged-out
// one has nothing to fill.
void PassportloginView::loadUserInfo()
{
    if (m_variant != Variant::LoggedIn)
        return;
    ZRUCManager& library = ZRUCManager::sharedInstance();
    m_nicknameLabel->setText(library.userInfo()["nickname"].stringValue());
    // Measures the name before the layout is requested, because layoutSubviews centres the label
    // by this width.
    m_nicknameLabel->sizeToFit();
    auto avatar = library.userAvatar();
    // A user without an avatar gets the same picture as the logged-out form.
    m_userIcon->setImage(avatar ? avatar : UIImage::imageNamed("portrait_logout.png"));
    setNeedsLayout();
}

// Like the other handlers below that use the delegate, it locks the weak pointer first: if the
// controller is gone, the tap has no effect.
void PassportloginView::loginPassport()
{
    if (auto delegate = m_delegate.lock())
        delegate->loginBtnTap();
}

void PassportloginView::updateNickname()
{
    if (auto delegate = m_delegate.lock())
        delegate->updateUserNickname();
}

void PassportloginView::showHelpMessage()
{
    if (auto delegate = m_delegate.lock())
        delegate->showHelpMessage();
}

// Called by the tap recognizer on the picture, not by a button, and so exists only in the
// logged-in form.
void PassportloginView::userIcompress()
{
    if (auto delegate = m_delegate.lock())
        delegate->userIconPressed();
}

void PassportloginView::rechargeTap()
{
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("个人", "中心", "充值");
}

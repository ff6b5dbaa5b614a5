#pragma once

#include "platform/ui/UIView.h"

#include <memory>

class UIButton;
class UIImageView;
class UILabel;

class passportloginDelegate {
public:
    virtual ~passportloginDelegate() = default;
    virtual void loginBtnTap() = 0;
    virtual void updateUserNickname() = 0;
    virtual void showHelpMessage() = 0;
    virtual void userIconPressed() = 0;
};

// The passport header of the my page, in one of two variants: logged out
// (a login button) or logged in (the avatar, the nickname with its edit
// icon, a help and a recharge control). Its controls call the delegate.
class PassportloginView : public UIView {
public:
    enum class Variant {
        LoggedOut,
        LoggedIn,
    };

    PassportloginView(Variant variant, const CGRect& frame);

    Variant variant() const { return m_variant; }
    void setDelegate(std::weak_ptr<passportloginDelegate> delegate) { m_delegate = std::move(delegate); }

    // Fills the logged-in variant from the user centre: nickname, avatar.
    void loadUserInfo();

    void loginPassport();
    void updateNickname();
    void showHelpMessage();
    void userIcompress();
    void rechargeTap();

    const std::shared_ptr<UIButton>& loginButton() const { return m_loginButton; }
    const std::shared_ptr<UIImageView>& userIcon() const { return m_userIcon; }
    const std::shared_ptr<UILabel>& nicknameLabel() const { return m_nicknameLabel; }
    const std::shared_ptr<UIButton>& updateNicknamBtn() const { return m_updateNicknamBtn; }
    const std::shared_ptr<UIButton>& helpButton() const { return m_helpButton; }

    void layoutSubviews() override;

private:
    void buildLoggedOut();
    void buildLoggedIn();
    std::shared_ptr<UIButton> addButton(void (PassportloginView::*action)());

    Variant m_variant;
    std::weak_ptr<passportloginDelegate> m_delegate;
    std::shared_ptr<UIButton> m_loginButton;
    std::shared_ptr<UIImageView> m_userIcon;
    std::shared_ptr<UILabel> m_nicknameLabel;
    std::shared_ptr<UIImageView> m_updateNicknameIcon;
    std::shared_ptr<UIButton> m_updateNicknamBtn;
    std::shared_ptr<UIButton> m_helpButton;
    std::shared_ptr<UIButton> m_rechargeButton;
};

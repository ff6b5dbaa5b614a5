#pragma once

#include "ZRUserCenter/Interface/ViewController/ZRUCFormViewController.h"

class ZRUCAuthCodeCountdown;

// A form of one or two fields whose screens, told apart by their interface
// type, prove the user by a code the service sends by SMS: the "获取验证码"
// button counts down after a code was sent, and the digest the service
// sent back with it checks the typed code on the phone, as a hint; the
// service checks the code again.
class ZRUCAuthCodeFormViewController : public ZRUCFormViewController {
public:
    ~ZRUCAuthCodeFormViewController() override;

    std::string authCodeMd5;

    long interfaceType() const { return m_interfaceType; }
    const std::shared_ptr<UITextField>& textField1() const { return m_textField1; }
    const std::shared_ptr<UITextField>& textField2() const { return m_textField2; }
    std::shared_ptr<UIButton> authCodeView() const;

    virtual void actionGetSMSAuthCodeButtonTouchUpInside() = 0;

protected:
    explicit ZRUCAuthCodeFormViewController(long type);

    // Makes the code button, which asks for a code.
    void makeAuthCodeView();
    // Whether the typed code has the digest the service sent.
    bool codeMatches(const std::string& code) const;
    // The service's answer to asking for a code: its message, and the
    // countdown with the code's digest kept when it was sent.
    void handleAuthCodeAnswer(const Value& result);

    const long m_interfaceType;
    std::shared_ptr<UITextField> m_textField1;
    std::shared_ptr<UITextField> m_textField2;

private:
    std::unique_ptr<ZRUCAuthCodeCountdown> m_countdown;
};

/*
 * Ties the code button, its countdown and the digest check together for derived screens. A screen
 * must call makeAuthCodeView() before handleAuthCodeAnswer(), which starts the countdown made
 * there.
 */
#include "ZRUserCenter/Interface/ViewController/ZRUCAuthCodeFormViewController.h"

#include "ZRUserCenter/Interface/View/ZRUCAuthCodeCountdown.h"
#include "platform/foundation/Crypto.h"
#include "platform/ui/UIButton.h"

ZRUCAuthCodeFormViewController::ZRUCAuthCodeFormViewController(long type)
    : m_interfaceType(type)
{
}

// Defined here, where ZRUCAuthCodeCountdown is complete, because the unique_ptr member needs the
// full type to delete it.
ZRUCAuthCodeFormViewController::~ZRUCAuthCodeFormViewController() = default;

std::shared_ptr<UIButton> ZRUCAuthCodeFormViewController::authCodeView() const
{
    return m_countdown ? m_countdown->authCodeView() : nullptr;
}

void ZRUCAuthCodeFormViewController::makeAuthCodeView()
{
    m_countdown = std::make_unique<ZRUCAuthCodeCountdown>(CGRectMake(200, 0, 100, 44));
    m_countdown->authCodeView()->addTarget_action_forControlEvents(this,
        action(&ZRUCAuthCodeFormViewController::actionGetSMSAuthCodeButtonTouchUpInside), UIControlEventTouchUpInside);
}

bool ZRUCAuthCodeFormViewController::codeMatches(const std::string& code) const
{
    // Until a code was sent the digest is empty, and no typed code matches.
    return !authCodeMd5.empty() && Crypto::md5Hex(code) == authCodeMd5;
}

void ZRUCAuthCodeFormViewController::handleAuthCodeAnswer(const Value& result)
{
    if (!tellAnswer(result))
        return;
    m_countdown->start();
    authCodeMd5 = result["data"]["codehash"].stringValue();
}

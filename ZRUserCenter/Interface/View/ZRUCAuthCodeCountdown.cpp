/*
 * Runs the resend countdown on a button: start() disables it, a one-second timer rewrites its
 * title, and the last tick enables it again. One repeating timer is kept for the object's life and
 * parked between runs, so start() either creates it or wakes it.
 */
#include "ZRUserCenter/Interface/View/ZRUCAuthCodeCountdown.h"

#include "ZRUserCenter/ZRUCInterfaceConfig.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

#include <limits>
#include <string>

namespace {

constexpr const char* readyTitle = "获取验证码";

}

ZRUCAuthCodeCountdown::ZRUCAuthCodeCountdown(CGRect frame)
    : m_authCodeView(UIButton::buttonWithType(UIButtonType::Custom))
{
    m_authCodeView->setFrame(frame);
    m_authCodeView->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    setReady();
}

ZRUCAuthCodeCountdown::~ZRUCAuthCodeCountdown()
{
    // The timer's callback holds a bare `this`, so it must not fire after destruction.
    if (m_authCodeTimer)
        m_authCodeTimer->invalidate();
}

void ZRUCAuthCodeCountdown::setWaiting()
{
    m_authCodeView->setEnabled(false);
    // A UIButton with no colour for its disabled state uses the normal one, so this shows while
    // disabled.
    m_authCodeView->setTitleColor_forState(ZRUCInterfaceConfig::colorForKey("uc_get_auth_code_btn_unable_text_color"), UIControlStateNormal);
}

void ZRUCAuthCodeCountdown::setReady()
{
    m_authCodeView->setEnabled(true);
    m_authCodeView->setTitleColor_forState(ZRUCInterfaceConfig::colorForKey("uc_get_auth_code_btn_text_color"), UIControlStateNormal);
    m_authCodeView->setTitle_forState(readyTitle, UIControlStateNormal);
}

void ZRUCAuthCodeCountdown::start()
{
    setWaiting();
    m_timeInterValToGetNextAuthCode = countdownSeconds;
    if (m_authCodeTimer) {
        // A later code: the parked timer fires at once and then every second.
        m_authCodeTimer->setFireDate(Clock::current()->monotonicTime());
        return;
    }
    m_authCodeTimer = Timer::scheduledTimer(1.0, true, [this](Timer&) { onTimerToGetNextAuthCode(); });
}

void ZRUCAuthCodeCountdown::onTimerToGetNextAuthCode()
{
    // The title is set before the count drops: from 3, ticks show 3, 2 and 1, and the fourth
    // writes 0 but setReady() replaces it at once.
    m_authCodeView->setTitle_forState("重新发送 " + std::to_string(m_timeInterValToGetNextAuthCode), UIControlStateNormal);
    --m_timeInterValToGetNextAuthCode;
    if (m_timeInterValToGetNextAuthCode >= 0)
        return;
    setReady();
    // A fire date this far off parks the timer; invalidating it would leave start() nothing to
    // wake.
    m_authCodeTimer->setFireDate(std::numeric_limits<double>::max());
}

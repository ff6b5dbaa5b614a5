#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>

class Timer;
class UIButton;

// The SMS code button of the library's screens and its countdown: after a
// code was sent the button stays insensitive for 120 ticks of a one-second
// timer, titled "重新发送 %ld" from 120 down to 1, and is "获取验证码" and
// sensitive again on the 121st. The timer repeats while its screen lives,
// parked between countdowns, and ends with the countdown object: a count
// means nothing once its screen is gone, and the timer must not keep the
// screen.
class ZRUCAuthCodeCountdown {
public:
    static constexpr long countdownSeconds = 120;

    explicit ZRUCAuthCodeCountdown(CGRect frame);
    ~ZRUCAuthCodeCountdown();
    ZRUCAuthCodeCountdown(const ZRUCAuthCodeCountdown&) = delete;
    ZRUCAuthCodeCountdown& operator=(const ZRUCAuthCodeCountdown&) = delete;

    const std::shared_ptr<UIButton>& authCodeView() const { return m_authCodeView; }
    long timeInterValToGetNextAuthCode() const { return m_timeInterValToGetNextAuthCode; }

    // Insensitive, in the "unable" colour, while a request runs.
    void setWaiting();
    // Sensitive, "获取验证码", in the normal colour.
    void setReady();
    // A code was sent: the count starts again from 120.
    void start();
    void onTimerToGetNextAuthCode();

private:
    std::shared_ptr<UIButton> m_authCodeView;
    std::shared_ptr<Timer> m_authCodeTimer;
    long m_timeInterValToGetNextAuthCode = 0;
};

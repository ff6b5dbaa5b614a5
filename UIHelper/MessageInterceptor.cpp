/*
 * Answers for both targets together, asking the middle man before the receiver.
 */
#include "UIHelper/MessageInterceptor.h"

bool MessageInterceptor::respondsToSelector(std::string_view selector) const
{
    if (m_middleMan && m_middleMan->respondsToSelector(selector))
        return true;
    auto receiver = m_receiver.lock();
    return receiver && receiver->respondsToSelector(selector);
}

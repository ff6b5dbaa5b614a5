#pragma once

#include "Model/Personal/Message.h"
#include "platform/ui/CGGeometry.h"

#include <memory>

// The layout of one conversation row: the time over the bubble, the name
// beside it, and on the user's side the spinner of a running send or the
// fail icon of a failed one. Set showFail and showAactive before
// setMessageMothed, and run it again when they change.
class MessageFrame {
public:
    void setMessageMothed(std::shared_ptr<const Message> message);

    const Message& message() const { return *m_message; }
    const std::shared_ptr<const Message>& sharedMessage() const { return m_message; }
    const CGRect& iconF() const { return m_iconF; }
    const CGRect& timeF() const { return m_timeF; }
    const CGRect& contentF() const { return m_contentF; }
    const CGRect& activeF() const { return m_activeF; }
    const CGRect& failF() const { return m_failF; }
    CGFloat cellHeight() const { return m_cellHeight; }

    bool showFail = false;
    bool showAactive = false;

private:
    std::shared_ptr<const Message> m_message = std::make_shared<Message>();
    CGRect m_iconF {};
    CGRect m_timeF {};
    CGRect m_contentF {};
    CGRect m_activeF {};
    CGRect m_failF {};
    CGFloat m_cellHeight = 0;
};

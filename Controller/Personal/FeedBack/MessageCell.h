#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>

class MessageFrame;
class UIActivityIndicatorView;
class UIButton;
class UILabel;

// A row of the feedback conversation drawn from its MessageFrame: the
// time between two thin lines, the name ("客服小妞" or "我"), the bubble,
// and on the user's side the spinner or the fail icon.
class MessageCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Cell";

    MessageCell();

    const std::shared_ptr<MessageFrame>& messageFrame() const { return m_messageFrame; }
    void setMessageFrame(std::shared_ptr<MessageFrame> frame) { m_messageFrame = std::move(frame); }
    void updateCellUI();

    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UIButton>& contentButton() const { return m_contentButton; }
    const std::shared_ptr<UILabel>& contentLabel() const { return m_contentLabel; }
    const std::shared_ptr<UIButton>& failButton() const { return m_failButton; }
    const std::shared_ptr<UIActivityIndicatorView>& activity() const { return m_activity; }

private:
    void placeText(const UIEdgeInsets& insets);

    std::shared_ptr<MessageFrame> m_messageFrame;
    std::shared_ptr<UILabel> m_timeLabel;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UIButton> m_contentButton;
    std::shared_ptr<UILabel> m_contentLabel;
    std::shared_ptr<UIButton> m_failButton;
    std::shared_ptr<UIActivityIndicatorView> m_activity;
};

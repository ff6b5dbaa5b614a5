#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class UILabel;

// One server opening of a game's "开服信息" page: name, time and status,
// with a hairline under it.
class QGGameServerTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QGGameServerCell";

    QGGameServerTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UILabel>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<UILabel>& statusLabel() const { return m_statusLabel; }
    const std::shared_ptr<UIView>& line() const { return m_line; }

private:
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UILabel> m_timeLabel;
    std::shared_ptr<UILabel> m_statusLabel;
    std::shared_ptr<UIView> m_line;
};

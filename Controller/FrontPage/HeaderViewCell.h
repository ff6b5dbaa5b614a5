#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class UIImageView;
class UILabel;

// The title line above a section of the front page: a dot and the title,
// with a top line over the sections below the banner (not over the news).
class HeaderViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "HeaderViewCell";

    explicit HeaderViewCell(double cellHeight);

    void setIsTopLine(bool isTopLine);
    bool isTopLine() const { return m_isTopLine; }

    const std::shared_ptr<UILabel>& nameLabel() const { return m_nameLabel; }
    const std::shared_ptr<UIImageView>& iconImg() const { return m_iconImg; }
    const std::shared_ptr<UIImageView>& adMark() const { return m_adMark; }

private:
    bool m_isTopLine = false;
    std::shared_ptr<UILabel> m_nameLabel;
    std::shared_ptr<UIImageView> m_iconImg;
    std::shared_ptr<UIImageView> m_adMark;
};

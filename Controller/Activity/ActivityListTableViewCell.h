#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class ActivityListModel;
class UIImageView;
class UILabel;

// An activity row: its picture with the status badge and time line, the
// date range and the name.
class ActivityListTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "activityIdentifier";

    ActivityListTableViewCell();
    static std::shared_ptr<ActivityListTableViewCell> loadFromXib() { return std::make_shared<ActivityListTableViewCell>(); }

    void setDataWithModel_withCellRow(const ActivityListModel& model, long row);
    // "2014年12月14日" for a time in milliseconds since 1970 (as text).
    static std::string dateText(const std::string& milliseconds);

    const std::shared_ptr<UILabel>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<UIImageView>& statusIconImg() const { return m_statusIconImg; }
    const std::shared_ptr<UILabel>& despiseLabel() const { return m_despiseLabel; }

    void layoutSubviews() override;

private:
    std::shared_ptr<UILabel> m_timeLabel;
    std::shared_ptr<UIImageView> m_timeLineImg;
    std::shared_ptr<UIImageView> m_statusIconImg;
    std::shared_ptr<UIImageView> m_gameIconImg;
    std::shared_ptr<UILabel> m_despiseLabel;
};

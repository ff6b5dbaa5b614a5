#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class LiveDetail;
class UIImageView;
class UILabel;

// A watched room: its name and number, when it was watched, a live mark
// while it is live, and a selection mark while the list is being edited.
class LiveHistoryCell : public UITableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "liveHistoryCell";
    static constexpr CGFloat kRowHeight = 88;

    LiveHistoryCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    void loadLiveDetail(const LiveDetail& room);
    void setEditing_animated(bool editing, bool animated) override;
    void setSelected_animated(bool selected, bool animated) override;

    const std::shared_ptr<UILabel>& roomNameLabel() const { return m_roomNameLabel; }
    const std::shared_ptr<UILabel>& roomNumLabel() const { return m_roomNumLabel; }
    const std::shared_ptr<UILabel>& liveTime() const { return m_liveTime; }
    const std::shared_ptr<UIImageView>& liveIconImage() const { return m_liveIconImage; }
    const std::shared_ptr<UILabel>& liveState() const { return m_liveState; }
    const std::shared_ptr<UIImageView>& seleteImage() const { return m_seleteImage; }

private:
    std::shared_ptr<UILabel> m_roomNameLabel;
    std::shared_ptr<UILabel> m_roomNumLabel;
    std::shared_ptr<UILabel> m_liveTime;
    std::shared_ptr<UIImageView> m_liveIconImage;
    std::shared_ptr<UILabel> m_liveState;
    std::shared_ptr<UIImageView> m_seleteImage;
};

/*
 * Adds a server name label to the common schedule row and supplies the time, reminder id, reminder
 * state and passed image for a server opening.
 */
#pragma once

#include "Controller/Game/ScheduleTableViewCell.h"

// One server opening of a schedule list, with the server's name.
class ServerTableViewCell : public ScheduleTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ServerTableViewCell";

    ServerTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    void updateCellContain(const std::shared_ptr<QGGameDetail>& game) override;
    const std::shared_ptr<UILabel>& serverNameLabel() const { return m_serverNameLabel; }

protected:
    // The reference points into the current entry, which updateCellContain may replace.
    const std::string& entryTime() const override;
    const std::string& reminderId() const override;
    bool isReminderSet() const override;
    const char* passedImage() const override { return "server_list_opened"; }

private:
    std::shared_ptr<UILabel> m_serverNameLabel;
};

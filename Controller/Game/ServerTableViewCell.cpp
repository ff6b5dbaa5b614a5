/*
 * Fills a schedule row for one server opening: updateCellContain stores the entry, sets the server
 * name and runs the filling steps. The time and reminder id are read from that stored entry, so a
 * non-null entry has to be set before they are asked for.
 */
#include "Controller/Game/ServerTableViewCell.h"

#include "Model/Game/QGGameDetail.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

ServerTableViewCell::ServerTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : ScheduleTableViewCell(style, reuseIdentifier)
{
    // Sized from the screen, not the cell: at 375 points wide the label gets 55 and ends 110
    // before the right edge.
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    m_serverNameLabel = std::make_shared<UILabel>(CGRectMake(210, 32, width - 320, 14));
    m_serverNameLabel->setFont(UIFont::systemFontOfSize(11));
    m_serverNameLabel->setTextColor(UIColor::colorWithRed_green_blue_alpha(1, 147 / 255.0, 8 / 255.0, 1));
    contentView()->addSubview(m_serverNameLabel);
}

void ServerTableViewCell::updateCellContain(const std::shared_ptr<QGGameDetail>& game)
{
    // A null entry leaves the row showing what it had.
    if (!game)
        return;
    // Stored before the filling steps, since entryTime and reminderId read it.
    m_game = game;
    m_serverNameLabel->setText(game->serverName);
    fillCommonFields();
    setDownloadButtonDownloadStyle();
    setNoticeButtonStyle();
}

const std::string& ServerTableViewCell::entryTime() const
{
    return m_game->serverTime;
}

const std::string& ServerTableViewCell::reminderId() const
{
    return m_game->serverID;
}

bool ServerTableViewCell::isReminderSet() const
{
    return DatabaseManager::sharedDatabaseManager()->isServerNotificationExist(reminderId());
}

/*
 * Fills a schedule row with the data of a game test: it adds a phase picture to the base row and
 * answers the base's questions about time and reminder from the stored game. updateCellContain has
 * to run with a game before those answers are asked for.
 */
#include "Controller/Game/TestTableViewCell.h"

#include "Model/Game/QGGameDetail.h"
#include "foundation/Model/DatabaseManager.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"

TestTableViewCell::TestTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : ScheduleTableViewCell(style, reuseIdentifier)
{
    m_statusImage = std::make_shared<UIImageView>(CGRectMake(210, 32, 32, 14));
    contentView()->addSubview(m_statusImage);
}

const char* TestTableViewCell::statusImageName(long status)
{
    switch (status) {
    case 1:
        return "test_list_yugao";
    case 2:
        return "test_list_fengce";
    case 3:
        return "test_list_neice";
    case 4:
        return "test_list_gongce";
    case 5:
        return "test_list_yunying";
    default:
        return nullptr;
    }
}

void TestTableViewCell::updateCellContain(const std::shared_ptr<QGGameDetail>& game)
{
    // Without a game the row keeps its former content.
    if (!game)
        return;
    // Stored before anything is filled in, because entryTime and reminderId dereference m_game
    // without a check.
    m_game = game;
    setDownloadButtonDownloadStyle();
    setNoticeButtonStyle();
    // A phase outside 1 to 5 keeps what the reused row showed.
    if (const char* image = statusImageName(Value(game->testStatus).longValue()))
        m_statusImage->setImage(UIImage::imageNamed(image));
    fillCommonFields();
}

const std::string& TestTableViewCell::entryTime() const
{
    // The reference points into the stored game, so it holds only as long as that game does.
    return m_game->testTime;
}

const std::string& TestTableViewCell::reminderId() const
{
    return m_game->testID;
}

bool TestTableViewCell::isReminderSet() const
{
    // Looks the reminder up in the database on each call, under the test's own id.
    return DatabaseManager::sharedDatabaseManager()->isTestNotificationExist(reminderId());
}

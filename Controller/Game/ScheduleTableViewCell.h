#pragma once

#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class QGGameDetail;
class SectionButton;
class UIImageView;
class UILabel;

// What the server-opening and test rows of the schedule lists share: a
// schedule entry's icon, name, category, developer, date and time, gift
// mark, its download-or-subscribe button and its reminder button, whose
// look follows the entry's time and reminder mark.
class ScheduleTableViewCell : public UITableViewCell {
public:
    ScheduleTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    // Fills the row from the entry; nothing for no entry.
    virtual void updateCellContain(const std::shared_ptr<QGGameDetail>& game) = 0;
    void setDownloadButtonDownloadStyle();
    void setNoticeButtonStyle();

    // "MM/dd" and "HH:mm" of a seconds text in the device's time zone.
    static std::string timestampToDateString(const std::string& seconds);
    static std::string timestampToTimeString(const std::string& seconds);
    // "今日" for today's date (no more than a day old), else "MM/dd".
    static std::string dateText(const std::string& seconds);

    const std::shared_ptr<QGGameDetail>& game() const { return m_game; }
    const std::shared_ptr<UIImageView>& iconImage() const { return m_iconImage; }
    const std::shared_ptr<UIImageView>& giftImage() const { return m_giftImage; }
    const std::shared_ptr<UILabel>& gameNameLabel() const { return m_gameNameLabel; }
    const std::shared_ptr<UILabel>& timeLabel() const { return m_timeLabel; }
    const std::shared_ptr<UILabel>& dateLabel() const { return m_dateLabel; }
    const std::shared_ptr<UILabel>& gameTypeLabel() const { return m_gameTypeLabel; }
    const std::shared_ptr<UILabel>& opratorLabel() const { return m_opratorLabel; }
    const std::shared_ptr<SectionButton>& noticeButton() const { return m_noticeButton; }
    const std::shared_ptr<SectionButton>& downloadButton() const { return m_downloadButton; }

protected:
    // The entry's time and reminder id, and the picture of a passed time.
    virtual const std::string& entryTime() const = 0;
    virtual const std::string& reminderId() const = 0;
    virtual bool isReminderSet() const = 0;
    virtual const char* passedImage() const = 0;
    // Name, icon, category, developer, gift mark, date and time.
    void fillCommonFields();

    std::shared_ptr<QGGameDetail> m_game;
    std::shared_ptr<UIImageView> m_iconImage;
    std::shared_ptr<UIImageView> m_giftImage;
    std::shared_ptr<UILabel> m_gameNameLabel;
    std::shared_ptr<UILabel> m_timeLabel;
    std::shared_ptr<UILabel> m_dateLabel;
    std::shared_ptr<UILabel> m_gameTypeLabel;
    std::shared_ptr<UILabel> m_opratorLabel;
    std::shared_ptr<SectionButton> m_noticeButton;
    std::shared_ptr<SectionButton> m_downloadButton;
};

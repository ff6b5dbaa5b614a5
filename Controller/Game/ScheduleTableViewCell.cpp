/*
 * Lays out a schedule row from the screen's width and fills it from the entry in m_game. Derived
 * cells supply the entry's time, reminder state and passed picture through virtual hooks, and have
 * to set m_game before fillCommonFields, which reads it unchecked; the two button styles do
 * nothing without an entry. Rows are reused, so filling and styling set the name's width, the gift
 * mark and the reminder button's enabled state anew.
 */
#include "Controller/Game/ScheduleTableViewCell.h"

#include "Controller/Game/GameTimeText.h"
#include "Controller/Game/DetailDownloadButtonStyle.h"
#include "Model/Game/QGGameDetail.h"
#include "UIHelper/SectionButton.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds before the entry's time, five minutes, from which a set reminder can no longer be taken
// back in the row.
constexpr double kReminderLead = 300;
constexpr double kDay = 86400;
// The download button holds its longest title ("免费下载", a price) whole in
// its font.
constexpr CGFloat kDownloadFontSize = 12;
constexpr CGFloat kDownloadWidth = 56;
// What the name leaves before the download button: the gift mark and its
// gaps.
constexpr CGFloat kGiftMarkRoom = 18;

std::shared_ptr<UILabel> rowLabel(const CGRect& frame, CGFloat size, const UIColor& colour)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(colour);
    return label;
}

} // namespace

ScheduleTableViewCell::ScheduleTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    // On a width of 320 the download button spans 206 to 262, the reminder button starts at 266,
    // and the name gets 320 - 56 - 58 - 118 - 18 = 70 points.
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    UIColor grey = UIColor::colorWithWhite_alpha(0.5, 1);
    m_dateLabel = rowLabel(CGRectMake(8, 18, 44, 16), 13, colorWithHexString("ff9308").value_or(grey));
    m_dateLabel->setTextAlignment(NSTextAlignment::Center);
    m_timeLabel = rowLabel(CGRectMake(8, 38, 44, 14), 11, grey);
    m_timeLabel->setTextAlignment(NSTextAlignment::Center);
    m_iconImage = std::make_shared<UIImageView>(CGRectMake(58, 10, 52, 52));
    m_iconImage->setCornerRadius(8);
    m_iconImage->setClipsToBounds(true);
    m_gameNameLabel = rowLabel(CGRectMake(118, 10, width - kDownloadWidth - 58 - 118 - kGiftMarkRoom, 18), 14, UIColor::colorWithWhite_alpha(0.2, 1));
    m_giftImage = std::make_shared<UIImageView>(CGRectMake(118, 13.5, 12, 11));
    m_giftImage->setImage(UIImage::imageNamed("game_cell_gift_icon"));
    m_gameTypeLabel = rowLabel(CGRectMake(118, 32, 90, 14), 11, grey);
    m_opratorLabel = rowLabel(CGRectMake(118, 49, width - 230, 14), 11, grey);
    m_downloadButton = std::make_shared<SectionButton>(CGRectMake(width - 58 - kDownloadWidth, 22, kDownloadWidth, 25));
    m_downloadButton->titleLabel()->setFont(UIFont::systemFontOfSize(kDownloadFontSize));
    m_downloadButton->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    m_noticeButton = std::make_shared<SectionButton>(CGRectMake(width - 54, 22, 46, 25));
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_dateLabel, m_timeLabel, m_iconImage, m_gameNameLabel, m_giftImage,
             m_gameTypeLabel, m_opratorLabel, m_downloadButton, m_noticeButton })
        contentView()->addSubview(view);
}

std::string ScheduleTableViewCell::timestampToDateString(const std::string& seconds)
{
    return GameTimeText::format(seconds, "MM/dd");
}

std::string ScheduleTableViewCell::timestampToTimeString(const std::string& seconds)
{
    return GameTimeText::format(seconds, "HH:mm");
}

std::string ScheduleTableViewCell::dateText(const std::string& seconds)
{
    std::string date = timestampToDateString(seconds);
    double time = static_cast<double>(GameTimeText::seconds(seconds));
    // An equal "MM/dd" could also come from an earlier year; such a time lies far more than a day
    // back, so the second test keeps it from showing as today.
    bool today = date == GameTimeText::format(Date::now(), "MM/dd") && time + kDay >= Date::now().timeIntervalSince1970();
    return today ? "今日" : date;
}

void ScheduleTableViewCell::fillCommonFields()
{
    // The gift mark follows the name, clear of the buttons.
    CGRect name = m_gameNameLabel->frame();
    // Room is taken from the button's left edge, not from the label's present width, which an
    // earlier entry may have shrunk. With the button at 206 it is 206 - 118 - 18 = 70.
    CGFloat limit = m_downloadButton->frame().origin.x - name.origin.x - kGiftMarkRoom;
    CGFloat nameWidth = compatibleSizeWithFont_size_lineBreakMode(m_game->gameName, m_gameNameLabel->font(),
        CGSizeMake(limit, name.size.height), NSLineBreakMode::ByCharWrapping).width;
    // A measured width of 40.2 becomes 41 + 2 = 43, while 69.5 would become 72 but is held to the
    // limit of 70, so the gift mark stays left of the button.
    nameWidth = std::min(std::ceil(nameWidth) + 2, limit);
    m_gameNameLabel->setFrame(CGRectMake(name.origin.x, name.origin.y, nameWidth, name.size.height));
    m_gameNameLabel->setText(m_game->gameName);
    m_giftImage->setFrame(CGRectMake(name.origin.x + nameWidth + 2, name.origin.y + 3.5, 12, 11));
    setImageWithURL_placeholderImage(*m_iconImage, trimString(m_game->logo).value_or(std::string()), UIImage::imageNamed("placeholder-mid"));
    m_gameTypeLabel->setText(m_game->categoryName);
    m_opratorLabel->setText(m_game->developerCompany);
    // Set on each fill, since a reused row may have hidden or shown the mark for its last entry.
    m_giftImage->setHidden(m_game->isExistGift != 1);
    m_dateLabel->setText(dateText(entryTime()));
    m_timeLabel->setText(timestampToTimeString(entryTime()));
}

void ScheduleTableViewCell::setDownloadButtonDownloadStyle()
{
    if (m_game)
        DetailDownloadButtonStyle::apply(*m_downloadButton, *m_game);
}

void ScheduleTableViewCell::setNoticeButtonStyle()
{
    if (!m_game)
        return;
    SectionButton& button = *m_noticeButton;
    double now = Date::now().timeIntervalSince1970();
    auto time = static_cast<double>(GameTimeText::seconds(entryTime()));
    // A passed time is tested first, so it wins whatever the reminder mark says.
    if (time <= now) {
        button.setBackgroundImage_forState(UIImage::imageNamed(passedImage()), UIControlStateDisabled);
        button.setEnabled(false);
        return;
    }
    // Undoes the disabling a reused row may carry from a passed or near entry.
    button.setEnabled(true);
    bool marked = isReminderSet();
    // A marked entry 200 seconds ahead shows as noticed and cannot be tapped; at 301 seconds it
    // still offers to cancel. An unmarked one stays tappable until its time.
    if (marked && time - now <= kReminderLead) {
        button.setBackgroundImage_forState(UIImage::imageNamed("server_list_noticed"), UIControlStateDisabled);
        button.setEnabled(false);
        return;
    }
    if (marked) {
        button.setBackgroundImage_forState(UIImage::imageNamed("server_list_cancel_normal"), UIControlStateNormal);
        button.setBackgroundImage_forState(UIImage::imageNamed("server_list_cancel_pressed"), UIControlStateHighlighted);
        return;
    }
    button.setBackgroundImage_forState(UIImage::imageNamed("server_list_notice"), UIControlStateNormal);
    button.setBackgroundImage_forState(UIImage::imageNamed("server_list_notice"), UIControlStateHighlighted);
}

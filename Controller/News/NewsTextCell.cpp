/*
 * Shows a news item as a two-line title above a line of badges and time, and turns time texts into
 * short relative ones. Filling the row goes through NewsRowStyle and touches only the title and
 * the badges. The time text is a separate static step that returns a string and changes no view,
 * so the caller has to put it into the time label.
 */
#include "Controller/News/NewsTextCell.h"

#include "Controller/News/NewsRowStyle.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/NewsDetail.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kTextCellMargin = 10;
constexpr CGFloat kTextCellBadgeWidth = 26;
constexpr CGFloat kTextCellBadgeHeight = 13;

std::string formatted(const Date& date, const char* format)
{
    DateFormatter formatter(format);
    formatter.setTimeZone(TimeZone::local());
    return formatter.stringFromDate(date);
}

} // namespace

NewsTextCell::NewsTextCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_titleLabel(std::make_shared<UILabel>())
    , m_topicView(std::make_shared<UIImageView>())
    , m_subTopicView(std::make_shared<UIImageView>())
    , m_timeLabel(std::make_shared<UILabel>())
    , m_timeIconView(std::make_shared<UIImageView>(UIImage::imageNamed("news_comment_icon")))
    , m_spLine(std::make_shared<UIView>())
{
    m_titleLabel->setFont(UIFont::systemFontOfSize(15));
    m_titleLabel->setNumberOfLines(2);
    m_timeLabel->setFont(UIFont::systemFontOfSize(11));
    m_timeLabel->setTextColor(colorWithHex("#797979"));
    m_spLine->setBackgroundColor(colorWithHex("#e5e5e5"));
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_titleLabel, m_topicView, m_subTopicView, m_timeIconView,
             m_timeLabel, m_spLine })
        contentView()->addSubview(view);
}

void NewsTextCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    m_titleLabel->setFrame(CGRectMake(kTextCellMargin, 5, bounds.size.width - kTextCellMargin * 2, 38));
    CGFloat badgeTop = 52;
    m_topicView->setFrame(CGRectMake(kTextCellMargin, badgeTop, kTextCellBadgeWidth, kTextCellBadgeHeight));
    m_subTopicView->setFrame(CGRectMake(kTextCellMargin + kTextCellBadgeWidth + 4, badgeTop, kTextCellBadgeWidth, kTextCellBadgeHeight));
    // The time is set from the right edge: on a 320-point row the label spans 250 to 310 and the
    // icon 236 to 248, leaving 2 between them.
    m_timeLabel->setFrame(CGRectMake(bounds.size.width - kTextCellMargin - 60, badgeTop - 1, 60, 15));
    m_timeIconView->setFrame(CGRectMake(bounds.size.width - kTextCellMargin - 60 - 14, badgeTop + 1, 12, 11));
    m_spLine->setFrame(CGRectMake(kTextCellMargin, bounds.size.height - 0.5, bounds.size.width - kTextCellMargin * 2, 0.5));
}

void NewsTextCell::loadDataWithModel_isRead(const NewsDetail& news, bool)
{
    NewsRowStyle::setTitle(*m_titleLabel, news);
    // isUsedByHeadPage is read here, so it must be set before the row is filled; changing it later
    // does not redo the badges.
    NewsRowStyle::setBadges(*m_topicView, *m_subTopicView, news, isUsedByHeadPage);
}

// Works down from the coarsest difference to the finest, each test relying on the ones before it
// having returned.
std::string NewsTextCell::getNewsDate(const std::string& text)
{
    if (text.empty())
        return {};
    DateFormatter reader("yyyy-MM-dd HH:mm:ss");
    // The text carries no zone and is read as local time. The day comparison below uses the same
    // zone; a different one would move times near midnight to another day.
    reader.setTimeZone(TimeZone::local());
    auto date = reader.dateFromString(text);
    // Text that does not match the pattern gives the same empty result as no text.
    if (!date)
        return {};
    Date now = Date::now();
    double ago = now.timeIntervalSinceDate(*date);
    // Leaving early here keeps the elapsed time positive for the divisions below.
    if (ago <= 0)
        return formatted(*date, "M月d日");
    TimeZone zone = TimeZone::local();
    DateComponents then = Calendar::components(*date, zone);
    DateComponents today = Calendar::components(now, zone);
    // Calendar years are compared, not elapsed time: 23:50 on 31 December, seen at 00:10 on 1
    // January, already shows only its year.
    if (then.year != today.year)
        return formatted(*date, "yyyy年");
    // Likewise 23:50 yesterday, seen at 00:10, shows its date rather than 20 minutes.
    if (then.month != today.month || then.day != today.day)
        return formatted(*date, "M月d日");
    if (ago < 59)
        return "刚刚";
    // The cast drops the fraction: 150 seconds give 2 minutes, and below, 7300 seconds give 2
    // hours.
    if (ago < 3600)
        return std::to_string(static_cast<int>(ago / 60)) + "分钟前";
    return std::to_string(static_cast<int>(ago / 3600)) + "小时前";
}

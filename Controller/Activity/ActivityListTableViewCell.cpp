/*
 * Builds one activity row in code and fills it from an ActivityListModel.
 * setDataWithModel_withCellRow picks the pictures and texts, then asks for a layout pass.
 * layoutSubviews places the five views from the current content size. Sizes are written for a
 * screen 320 wide and multiplied by scale(), so fonts and frames grow together.
 */
#include "Controller/Activity/ActivityListTableViewCell.h"

#include "Model/Activity/ActivityListModel.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A screen 320 wide gives 1, and one 375 wide gives about 1.17.
double scale()
{
    return UIScreen::mainScreen().bounds().size.width / 320;
}

} // namespace

ActivityListTableViewCell::ActivityListTableViewCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
    , m_timeLabel(std::make_shared<UILabel>())
    , m_timeLineImg(std::make_shared<UIImageView>())
    , m_statusIconImg(std::make_shared<UIImageView>())
    , m_gameIconImg(std::make_shared<UIImageView>())
    , m_despiseLabel(std::make_shared<UILabel>())
{
    m_gameIconImg->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_gameIconImg->setClipsToBounds(true);
    // The order sets the stacking: the status badge overlaps the picture's top right corner, so it
    // has to be added after the picture.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_timeLineImg, m_timeLabel, m_gameIconImg, m_statusIconImg, m_despiseLabel })
        contentView()->addSubview(view);
}

void ActivityListTableViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    CGRect bounds = contentView()->bounds();
    double k = scale();
    // The line's offset scales, but its width stays 3 on every screen.
    m_timeLineImg->setFrame(CGRectMake(10 * k, 0, 3, bounds.size.height));
    // The past list's rows keep a fixed height at any width: the picture
    // takes what the date and the name leave of the row.
    double nameTop = bounds.size.height - 34 * k;
    m_timeLabel->setFrame(CGRectMake(20 * k, 8 * k, bounds.size.width - 30 * k, 16 * k));
    // The picture starts at 30k and ends 6k above the name. With k = 1 and a height of 220,
    // nameTop is 186 and the picture is 150 high. The lower bound of 0 avoids a negative height
    // while the row is still very short.
    m_gameIconImg->setFrame(CGRectMake(20 * k, 30 * k, bounds.size.width - 30 * k, std::max(0.0, nameTop - 36 * k)));
    m_statusIconImg->setFrame(CGRectMake(bounds.size.width - 70 * k, 34 * k, 56 * k, 22 * k));
    m_despiseLabel->setFrame(CGRectMake(20 * k, nameTop, bounds.size.width - 30 * k, 24 * k));
}

// The day is taken in the device's time zone, so the same time can give different dates on
// different devices. Month and day are not padded with zeros. Text that is not a number counts as
// 0, the start of 1970 in UTC.
std::string ActivityListTableViewCell::dateText(const std::string& milliseconds)
{
    DateComponents day = Calendar::components(Date(std::atof(milliseconds.c_str()) / 1000), TimeZone::local());
    return std::to_string(day.year) + "年" + std::to_string(day.month) + "月" + std::to_string(day.day) + "日";
}

void ActivityListTableViewCell::setDataWithModel_withCellRow(const ActivityListModel& model, long)
{
    const char* badge = nullptr;
    const char* line = nullptr;
    if (model.activityStatus == "RUNNING") {
        badge = "huodong_jinxingzhong_btn.png";
        line = "huodong_jinxingzhong_line.png";
    } else if (model.activityStatus == "VISIABLE") {
        badge = "huodong_weikaishi_btn.png";
        line = "huodong_other_line.png";
    } else if (model.activityStatus == "END") {
        badge = "huodong_yijieshu_btn.png";
        line = "huodong_other_line.png";
    }
    // Each known status sets both names, so testing the badge is enough to know that the line is
    // set too.
    if (badge) {
        m_statusIconImg->setImage(UIImage::imageNamed(badge));
        m_timeLineImg->setImage(UIImage::imageNamed(line));
    }
    std::string start = dateText(model.startTime);
    // With onlySetStartTime set, the model's own detail text follows the start date; otherwise the
    // end date does, joined by a dash.
    m_timeLabel->setText(model.onlySetStartTime != 0 ? start + model.timeDetail : start + "—" + dateText(model.endTime));
    m_timeLabel->setFont(UIFont::systemFontOfSize(scale() * 11));
    setImageWithURL_placeholderImage(*m_gameIconImg, model.imageUrl, nullptr);
    m_despiseLabel->setText(model.name);
    m_despiseLabel->setFont(UIFont::systemFontOfSize(scale() * 13));
    setNeedsLayout();
}

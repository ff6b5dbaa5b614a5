/*
 * Shows one watched room and follows the table's edit and selection state. The constructor places
 * everything for the normal state with the selection mark and the live mark hidden; loadLiveDetail
 * then sets the texts and the live mark, while setEditing_animated and setSelected_animated change
 * just the selection mark and the place of the texts. Filling a cell and editing it therefore do
 * not disturb each other.
 */
#include "Controller/Video/LiveHistoryCell.h"

#include "foundation/Category/NSDate+Extension.h"
#include "foundation/Category/UILabel+Extension.h"
#include "foundation/Model/LiveDetail.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// The selection mark covers x 10 to 32, and the texts moved by this much start at 51, clear of it.
constexpr CGFloat kMarkWidth = 36;

} // namespace

LiveHistoryCell::LiveHistoryCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(UIColor::whiteColor());
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    UIColor grey = UIColor::colorWithWhite_alpha(0.55, 1);
    // The mark is centred in the row: 33 + 22 / 2 = 44, half of kRowHeight.
    m_seleteImage = std::make_shared<UIImageView>(CGRectMake(10, 33, 22, 22));
    m_seleteImage->setImage(UIImage::imageNamed("live_history_unselected"));
    m_seleteImage->setHighlightedImage(UIImage::imageNamed("live_history_selected"));
    m_seleteImage->setHidden(true);
    m_roomNameLabel = rowLabel(CGRectMake(15, 14, width - 130, 20), 15, UIColor::blackColor());
    m_roomNumLabel = rowLabel(CGRectMake(15, 38, width - 130, 16), 12, grey);
    m_liveTime = rowLabel(CGRectMake(15, 60, width - 130, 16), 12, grey);
    m_liveIconImage = std::make_shared<UIImageView>(CGRectMake(width - 90, 34, 20, 20));
    m_liveIconImage->setImage(UIImage::imageNamed("live_history_living"));
    m_liveState = rowLabel(CGRectMake(width - 66, 34, 56, 20), 13, UIColor(1.0, 0.576, 0.031, 1));
    m_liveState->setText("直播中");
    m_liveIconImage->setHidden(true);
    m_liveState->setHidden(true);
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_seleteImage, m_roomNameLabel, m_roomNumLabel, m_liveTime, m_liveIconImage, m_liveState })
        contentView()->addSubview(view);
}

void LiveHistoryCell::loadLiveDetail(const LiveDetail& room)
{
    // Just the value 1 counts as live. Both parts of the mark are set on each load, so a reused
    // cell does not keep the former room's mark.
    bool live = room.isLive == 1;
    m_liveIconImage->setHidden(!live);
    m_liveState->setHidden(!live);
    m_roomNameLabel->setText(room.liveRoomName);
    m_roomNumLabel->setText("(" + room.liveRoomId + ")");
    m_liveTime->setText(stringDate(Date(room.addTime)));
}

void LiveHistoryCell::setEditing_animated(bool editing, bool animated)
{
    UITableViewCell::setEditing_animated(editing, animated);
    m_seleteImage->setHidden(!editing);
    // The texts make room for the mark.
    CGFloat shift = editing ? kMarkWidth : 0;
    // The new x is worked out from the fixed 15 and not from the present frame, so repeated calls
    // with the same state do not add up: 15 becomes 51 in editing and 15 again after it.
    for (const auto& label : { m_roomNameLabel, m_roomNumLabel, m_liveTime }) {
        CGRect frame = label->frame();
        label->setFrame(CGRectMake(15 + shift, frame.origin.y, frame.size.width, frame.size.height));
    }
}

void LiveHistoryCell::setSelected_animated(bool selected, bool animated)
{
    UITableViewCell::setSelected_animated(selected, animated);
    // Highlighting swaps the image view to its second picture, the selected one set in the
    // constructor.
    m_seleteImage->setHighlighted(selected);
}

/*
 * Lays out a game row from fixed frames, creating the image views and labels and adding them to
 * the content view; the frames are absolute, the rightmost ending at 286 + 34 = 320.
 */
#include "Controller/Game/PhoneGameTableViewCell.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// Gives the mid grey shared by the detail labels; the constructor then darkens the name's label
// from 0.5 to 0.22.
std::shared_ptr<UILabel> label(const CGRect& frame, CGFloat fontSize)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(UIColor::colorWithWhite_alpha(0.5, 1));
    return label;
}

} // namespace

PhoneGameTableViewCell::PhoneGameTableViewCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    gameIconImg = std::make_shared<UIImageView>(CGRectMake(10, 11, 65, 65));
    tuijianImg = std::make_shared<UIImageView>(CGRectMake(0, 0, 21, 15));
    gameNameLabel = label(CGRectMake(83, 16, 130, 16), 14);
    gameNameLabel->setTextColor(UIColor::colorWithWhite_alpha(0.22, 1));
    liBaoImg = std::make_shared<UIImageView>(CGRectMake(215, 19, 12, 11));
    zhiBoImg = std::make_shared<UIImageView>(CGRectMake(232, 19.5, 15, 10.5));
    pingFenLabel = label(CGRectMake(83, 38, 60, 11), 11);
    daXiaoLabel = label(CGRectMake(148, 38, 80, 11), 11);
    pingLunLabel = label(CGRectMake(83, 58, 60, 11), 11);
    xiaZaiLabel = label(CGRectMake(148, 58, 80, 11), 11);
    paiHangLabel = std::make_shared<UIImageView>(CGRectMake(286, 0, 34, 34));
    // The order is the drawing order. tuijianImg covers x 0 to 21 and y 0 to 15, the icon starts
    // at (10, 11), so the badge must come later to lie over the icon's corner.
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { gameIconImg, tuijianImg, gameNameLabel, liBaoImg, zhiBoImg, pingFenLabel,
             daXiaoLabel, pingLunLabel, xiaZaiLabel, paiHangLabel })
        contentView()->addSubview(view);
}

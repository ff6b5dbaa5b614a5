#include "Controller/PCGame/PCDetailsCell.h"

#include "Model/PCGame/PCDetailModel.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr double kPictureHeight = 200;
constexpr double kTextLeft = 90;

std::shared_ptr<UILabel> makeLabel(const CGRect& frame, double size, const UIColor& color)
{
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(color);
    return label;
}

} // namespace

PCDetailsCell::PCDetailsCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    double width = UIScreen::mainScreen().bounds().size.width;
    m_showPic = std::make_shared<UIImageView>(CGRectMake(0, 0, width, kPictureHeight));
    m_showPic->setClipsToBounds(true);
    m_logo = std::make_shared<UIImageView>(CGRectMake(10, kPictureHeight + 10, 70, 70));
    UIColor dark = UIColor::colorWithRed_green_blue_alpha(56 / 255.0, 56 / 255.0, 56 / 255.0, 1);
    UIColor grey = UIColor::colorWithRed_green_blue_alpha(126 / 255.0, 126 / 255.0, 126 / 255.0, 1);
    m_nameLabel = makeLabel(CGRectMake(kTextLeft, kPictureHeight + 10, width - kTextLeft - 10, 20), 16, dark);
    m_factsLabel = makeLabel(CGRectMake(kTextLeft, kPictureHeight + 36, width - kTextLeft - 10, 16), 12, grey);
    m_stageLabel = makeLabel(CGRectMake(kTextLeft, kPictureHeight + 58, width - kTextLeft - 10, 16), 12, grey);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>> { m_showPic, m_logo, m_nameLabel, m_factsLabel, m_stageLabel })
        contentView()->addSubview(view);
}

void PCDetailsCell::cellWithData(const PCDetailModel& detail)
{
    setImageWithURL_placeholderImage(*m_showPic, TextUtil::trimWhitespaceAndNewlines(detail.showPicUrl), UIImage::imageNamed("placeholder-big"));
    setImageWithURL_placeholderImage(*m_logo, TextUtil::trimWhitespaceAndNewlines(detail.logoPicUrl), UIImage::imageNamed("qg_game_list_placeholder_image"));
    m_nameLabel->setText(detail.gameName);
    std::string facts = "类型:" + detail.gameTypeName;
    if (!detail.primarySpName.empty())
        facts += "  运营:" + detail.primarySpName;
    m_factsLabel->setText(facts);
    m_stageLabel->setText(detail.currTestName.empty() ? std::string("敬请期待") : detail.currTestTime + detail.currTestName);
}

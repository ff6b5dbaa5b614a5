#include "Controller/FrontPage/Top10Cell.h"

#include "Controller/FrontPage/FrontPageStyle.h"
#include "Model/Game/DailyPromotionModel.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace {

// One game of the strip: its icon with rounded corners over its name.
std::shared_ptr<UIButton> makeTopButton(const DailyPromotionModel& game)
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, Top10Cell::kButtonWidth, Top10Cell::kButtonHeight));
    auto icon = std::make_shared<UIImageView>(CGRectMake(10, 12, 62, 62));
    icon->setBackgroundColor(UIColor::clearColor());
    icon->setBorderWidth(1);
    icon->setBorderColor(frontPageRGB(186, 186, 186));
    icon->setCornerRadius(15);
    icon->setClipsToBounds(true);
    setImageWithURL_placeholderImage(*icon, TextUtil::trimWhitespaceAndNewlines(game.gameIconImageUrl), UIImage::imageNamed("placeholder-feature"));
    auto name = std::make_shared<UILabel>(CGRectMake(10, 84, 62, 13));
    name->setBackgroundColor(UIColor::clearColor());
    name->setTextColor(frontPageRGB(43, 43, 43));
    name->setTextAlignment(NSTextAlignment::Center);
    name->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    name->setNumberOfLines(0);
    name->setFont(UIFont::systemFontOfSize(10));
    name->setText(game.gameName);
    // A name wider than the icon wraps onto a second line.
    if (sizeWithFont_constrainedToSize(game.gameName, UIFont::systemFontOfSize(10), CGSizeMake(144, 16)).width > 62)
        name->setFrame(CGRectMake(10, 84, 62, 26));
    button->addSubview(icon);
    button->addSubview(name);
    return button;
}

} // namespace

Top10Cell::Top10Cell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
}

void Top10Cell::setDataArray(const std::vector<std::shared_ptr<DailyPromotionModel>>& games)
{
    m_dataArray = games;
    if (m_strip)
        m_strip->removeFromSuperview();
    m_strip = std::make_shared<UIScrollView>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kButtonHeight));
    m_strip->setShowsHorizontalScrollIndicator(false);
    m_strip->setShowsVerticalScrollIndicator(false);
    m_strip->setContentSize(CGSizeMake(kButtonWidth * static_cast<double>(games.size()) + 10, kButtonHeight));
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    for (size_t i = 0; i < games.size(); ++i) {
        auto button = makeTopButton(*games[i]);
        button->setFrame(CGRectMake(kButtonWidth * static_cast<double>(i), 0, kButtonWidth, kButtonHeight));
        button->setTag(static_cast<long>(i) + 1);
        button->addTarget_action_forControlEvents(this, [weakSelf](UIControl& sender) {
            if (auto self = weakSelf.lock())
                static_cast<Top10Cell&>(*self).btnClicked(static_cast<UIButton&>(sender));
        }, UIControlEventTouchUpInside);
        m_strip->addSubview(button);
    }
    contentView()->addSubview(m_strip);
    setNeedsLayout();
}

void Top10Cell::btnClicked(UIButton& button)
{
    if (controlEventBlock)
        controlEventBlock(button.tag(), button);
}

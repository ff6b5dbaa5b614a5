/*
 * Fills a table row with a scrolling strip of game buttons. Nothing is shown until setDataArray,
 * which discards the former strip and builds another, one TopButton per game. Each button's tag
 * carries its position, which btnClicked passes on to the owner's block.
 */
#include "Controller/FrontPage/Top10Cell.h"

#include "Controller/FrontPage/TopButton.h"
#include "Model/Game/DailyPromotionModel.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/TextUtil.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

Top10Cell::Top10Cell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
}

void Top10Cell::setDataArray(const std::vector<std::shared_ptr<DailyPromotionModel>>& games)
{
    m_dataArray = games;
    // A fresh scroll view starts at offset zero, so a reused row does not keep the earlier scroll
    // position.
    if (m_strip)
        m_strip->removeFromSuperview();
    m_strip = std::make_shared<UIScrollView>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, kButtonHeight));
    m_strip->setShowsHorizontalScrollIndicator(false);
    m_strip->setShowsVerticalScrollIndicator(false);
    // Each icon starts 10 points into its button and ends at its right edge; the extra 10 gives
    // the last one the same margin. Ten games make 730 points.
    m_strip->setContentSize(CGSizeMake(kButtonWidth * static_cast<double>(games.size()) + 10, kButtonHeight));
    // Empty unless a shared pointer already owns the cell, and taps on these buttons would then be
    // dropped. Being weak, it also avoids a cycle through the strip.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    for (size_t i = 0; i < games.size(); ++i) {
        const DailyPromotionModel& game = *games[i];
        auto button = std::make_shared<TopButton>();
        button->setName(game.gameName);
        setImageWithURL_placeholderImage(*button->icoImage(), TextUtil::trimWhitespaceAndNewlines(game.gameIconImageUrl), UIImage::imageNamed("placeholder-feature"));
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

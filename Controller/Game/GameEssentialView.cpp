/*
 * Shows a game's picture, name, category and size at fixed places for a width of 149; the frame
 * passed in does not change them. updateGameInfo refills everything on each call and keeps no
 * record.
 */
#include "Controller/Game/GameEssentialView.h"

#include "Model/Game/QGGameDetail.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

#include <cstdio>

namespace {

// Makes a button that serves as a bordered label. With interaction off, a touch on it goes to the
// control beneath.
std::shared_ptr<UIButton> tagButton(const CGRect& frame, const char* background, const char* titleColor)
{
    auto button = std::make_shared<UIButton>(frame);
    button->setBackgroundColor(UIColor::clearColor());
    button->setBackgroundImage_forState(UIImage::imageNamed(background), UIControlStateNormal);
    button->setTitleColor_forState(colorWithHexString(titleColor), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(8));
    button->setUserInteractionEnabled(false);
    return button;
}

} // namespace

GameEssentialView::GameEssentialView(const CGRect& frame)
    : UIControl(frame)
{
    setBackgroundColor(colorWithHexString("ffffff"));
    m_imageView = std::make_shared<UIImageView>(CGRectMake(0, 8, 149, 77));
    m_titleView = std::make_shared<UILabel>(CGRectMake(0, 89, 149, 12));
    m_titleView->setFont(UIFont::systemFontOfSize(12));
    // The colour parser returns an optional, and the label needs a definite colour.
    m_titleView->setTextColor(colorWithHexString("000000").value_or(UIColor::blackColor()));
    m_gameType = tagButton(CGRectMake(0, 105, 45, 12), "qg_game_green_border", "28b04f");
    m_gameSize = tagButton(CGRectMake(48, 105, 45, 12), "qg_game_orange_border", "feae47");
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_imageView, m_titleView, m_gameType, m_gameSize })
        addSubview(view);
}

std::string GameEssentialView::sizeText(int64_t bytes)
{
    // Whole kilobytes are taken first, dropping the remainder: 1572864 bytes are 1536 KB, shown as
    // 1.5M. The limit below falls between 102 KB (0.0996, unknown) and 103 KB (0.1006, 0.1M); zero
    // and negative sizes are unknown too.
    double megabytes = static_cast<double>(bytes / 1024) / 1024.0;
    if (megabytes < 0.1)
        return "未知";
    char text[32];
    std::snprintf(text, sizeof text, "%.1fM", megabytes);
    return text;
}

void GameEssentialView::updateGameInfo(const std::shared_ptr<QGGameDetail>& game)
{
    // Without a record the previous game's content stays as it was.
    if (!game)
        return;
    setImageWithURL_placeholderImage(*m_imageView, game->appPic, UIImage::imageNamed("placeholder-mid"));
    m_titleView->setText(game->gameName);
    m_gameType->setTitle_forState(game->categoryName, UIControlStateNormal);
    m_gameSize->setTitle_forState(sizeText(game->gameSize), UIControlStateNormal);
}

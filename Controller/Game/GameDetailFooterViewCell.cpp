/*
 * Lays out a recommended-game tile and runs its single button, which downloads or subscribes
 * depending on whether the record has a package address. updateCellContain stores the record in
 * m_game, fills the labels and ends in restyleButton. A tap runs downloadGame on that same record
 * and then restyles again, because the tap may have changed the subscribe state. That state is not
 * kept in the tile but read from the database at each restyle.
 */
#include "Controller/Game/GameDetailFooterViewCell.h"

#include "Controller/Game/QGDownloadButton.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Personal/SubscribePrompt.h"
#include "Model/Game/QGGameDetail.h"
#include "Protocol/QGGame/QGDownloadHitRequest.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/NumberText.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/OperationLog.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Makes a label slanted by 45 degrees, its text rising to the right. The rotation turns about the
// centre, so the centre given stays in place while the frame no longer describes the label.
std::shared_ptr<UILabel> ribbonLabel(CGPoint centre)
{
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 40, 12));
    label->setCenter(centre);
    label->setFont(UIFont::boldSystemFontOfSize(10));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTransform(CGAffineTransformMakeRotation(-std::numbers::pi / 4));
    return label;
}

} // namespace

GameDetailFooterViewCell::GameDetailFooterViewCell(const CGRect& frame)
    : UIControl(frame)
{
    // Horizontal places follow from the width, vertical ones are fixed. At the default width of
    // 106 the icon and button start at x 23 and the ribbons are centred at x 14 and 92.
    CGFloat width = frame.size.width;
    m_iconImage = std::make_shared<UIImageView>(CGRectMake((width - 60) / 2, 10, 60, 60));
    m_iconImage->setCornerRadius(12);
    m_iconImage->setClipsToBounds(true);
    m_gameNameLabel = std::make_shared<UILabel>(CGRectMake(4, 76, width - 8, 16));
    m_gameNameLabel->setFont(UIFont::systemFontOfSize(13));
    m_gameNameLabel->setTextAlignment(NSTextAlignment::Center);
    m_gameSizeLabel = std::make_shared<UILabel>(CGRectMake(4, 94, width - 8, 12));
    m_gameSizeLabel->setFont(UIFont::systemFontOfSize(10));
    m_gameSizeLabel->setTextAlignment(NSTextAlignment::Center);
    m_gameScoreLabel = ribbonLabel(CGPointMake(14, 14));
    m_gameDownCountLabel = ribbonLabel(CGPointMake(width - 14, 14));
    m_downloadButton = std::make_shared<UIButton>(CGRectMake((width - 60) / 2, 114, 60, 22));
    // Disabled until restyleButton has a record to act on.
    m_downloadButton->setEnabled(false);
    m_downloadButton->setTitle_forState(std::string("下载"), UIControlStateNormal);
    m_downloadButton->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    // The lambda holds a bare this, so the button must not outlive the tile; an owning pointer
    // here would make the two keep each other alive.
    m_downloadButton->addTarget_action_forControlEvents(this, [this](UIControl&) { downloadGame(); }, UIControlEventTouchUpInside);
    // Later subviews are drawn above earlier ones, so the ribbons lie over the icon where they
    // meet.
    for (const auto& view : std::vector<std::shared_ptr<UIView>> { m_iconImage, m_gameNameLabel, m_gameSizeLabel, m_gameScoreLabel,
             m_gameDownCountLabel, m_downloadButton })
        addSubview(view);
}

std::string GameDetailFooterViewCell::sizeText(const QGGameDetail& game)
{
    double megabytes = static_cast<double>(game.gameSize) / 1024 / 1024;
    // The limit is about half a byte, so a size of 0 counts as none while 1 byte (9.5e-7) passes
    // and shows as 0.0MB. 52428800 bytes with a store link give 50.0MB.
    if (std::fabs(megabytes) < 5e-7 || !QGGameDetail::isStoreLink(game.packageURL))
        return "未知";
    char text[32];
    std::snprintf(text, sizeof text, "%.1fMB", megabytes);
    return text;
}

void GameDetailFooterViewCell::updateCellContain(const std::shared_ptr<QGGameDetail>& game)
{
    // Records are compared by pointer: the same object changed in place is not redrawn, an equal
    // copy is.
    if (!game || game == m_game)
        return;
    m_game = game;
    setImageWithURL_placeholderImage(*m_iconImage, game->logo, UIImage::imageNamed("placeholder-mid"));
    m_gameNameLabel->setText(game->gameName);
    m_gameScoreLabel->setText(NumberText::whole(Value(game->gameScore).doubleValue()));
    m_gameSizeLabel->setText(sizeText(*game));
    // Has to follow the assignment of m_game, which it reads.
    restyleButton();
}

void GameDetailFooterViewCell::restyleButton()
{
    if (!m_game)
        return;
    if (m_game->packageURL.empty()) {
        // The normal title also serves states that have none of their own, so this clears the
        // disabled and highlighted button as well.
        m_downloadButton->setTitle_forState(std::string(), UIControlStateNormal);
        if (DatabaseManager::sharedDatabaseManager()->gameSubscribeState(m_game->gameID)) {
            // The grey image belongs to the disabled state only, so it stays out of sight when a
            // later record enables the button.
            m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("game_detail_gray_button_normal"), UIControlStateDisabled);
            m_downloadButton->setEnabled(false);
            return;
        }
        m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("game_detail_orange_button_normal"), UIControlStateNormal);
        m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("game_detail_orange_button_pressed"), UIControlStateHighlighted);
        m_downloadButton->setEnabled(true);
        return;
    }
    m_downloadButton->setTitle_forState(QGDownloadButton::titleDownloadButtonDetailModel(*m_game), UIControlStateNormal);
    m_downloadButton->setTitleColor_forState(colorWithHexString("55c88d"), UIControlStateNormal);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("game_detail_download_button_normal"), UIControlStateNormal);
    m_downloadButton->setBackgroundImage_forState(UIImage::imageNamed("game_detail_download_button_pressed"), UIControlStateHighlighted);
    // Needed even though nothing here disables the button, since an earlier subscribed record may
    // have done so.
    m_downloadButton->setEnabled(true);
}

void GameDetailFooterViewCell::downloadGame()
{
    // The local copy keeps this record alive and the same throughout, even if a call below leads
    // to another one being set on the tile.
    auto game = m_game;
    if (!game)
        return;
    std::string code = std::to_string(game->gameID);
    // The same test as in restyleButton, so a tap does what the button was styled for.
    if (!game->packageURL.empty()) {
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(game->packageURL);
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, game->gameName, true, "游戏详情页/底部推荐");
        QGDownloadHitRequest::downloadCountGameCode(game->gameID);
        OperationLog::reportGameDownloadWithGamename_withGamecode(game->gameName, code);
        restyleButton();
        return;
    }
    bool subscribed = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(
        game->gameName, game->logo, game->gameID, 1, true);
    if (subscribed) {
        m_downloadButton->setEnabled(false);
        // The place comes from the tag, which the tile's owner has to set: tag 10001 is reported
        // as place 2.
        DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(code, game->gameName, true,
            "游戏详情底部游戏推荐/" + std::to_string(tag() - kTagBase) + "位");
        SubscribePrompt::showSubscribePrompt();
    } else {
        ToastPresenter::showMessage("订阅失败!");
    }
    // Takes the final look from the stored state; a game still not subscribed leaves the button
    // enabled for another try.
    restyleButton();
}

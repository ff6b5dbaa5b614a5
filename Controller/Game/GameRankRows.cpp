/*
 * Lays out one game row by hand and carries out the tap on its button. The fill step measures the
 * name, works out all positions from the icon's frame, and hands the cell a set of images and a
 * list of label descriptions to draw. The tap step either opens the store or saves a subscription
 * in the local database, and changes the button only after the save succeeds. Neither step keeps
 * state here: everything lives in the cell, the game and the shared services.
 */
#include "Controller/Game/GameRankRows.h"

#include "Controller/Game/GameTableViewCell.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/Game/GameContentView.h"
#include "Model/Game/Game.h"
#include "Protocol/QGGame/QGDownloadHitRequest.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/OperationLog.h"

#include <algorithm>

namespace {

UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

const UIColor& grey()
{
    static const UIColor colour = rgb(126, 126, 126);
    return colour;
}

const UIColor& orange()
{
    static const UIColor colour = rgb(255, 147, 8);
    return colour;
}

// The width limit of 10000 keeps the text on one line, so the result is its full unwrapped width.
double textWidth(const std::string& text, double fontSize)
{
    return compatibleSizeWithFont_width_lineBreakMode(text, UIFont::systemFontOfSize(fontSize), 10000, NSLineBreakMode::ByWordWrapping).width;
}

// Rows count from 0: row 0 gives "jiaobiao_1", row 2 gives "jiaobiao_3", and row 3 and all later
// rows share "jiaobiao_4".
std::string cornerBadge(long row)
{
    return row < 3 ? "jiaobiao_" + std::to_string(row + 1) : std::string("jiaobiao_4");
}

} // namespace

void GameRankRows::fill(GameTableViewCell& cell, const Game& game, long row, const Style& style)
{
    using Cell = GameTableViewCell;
    cell.setButtonState(game);
    setImageWithURL_placeholderImage(*cell.iconImageView(), trimString(game.pic).value_or(std::string()),
        UIImage::imageNamed("qg_game_list_placeholder_image"));

    CGRect icon = cell.iconImageView()->frame();
    double x = icon.origin.x + icon.size.width + style.textGap;
    double y = icon.origin.y + 5;
    // This one caption's width serves all the captions below; they are right-aligned in it, so
    // their colons line up against the values.
    double w = textWidth("评分:", 9);
    // With the default style a name measuring 100 gets 105, while one measuring 140 would get 145
    // and is held to 130.
    double nameWidth = std::min(textWidth(game.gameName, style.nameFontSize) + style.nameExtra, style.nameMaximum);
    // With the default 99 ranked rows, row 98 reads "NO.99" and row 99 has neither text nor badge.
    bool ranked = style.ranked && row < style.rankedRows;

    GameRowImages images;
    double marks = x + nameWidth + style.markGap;
    if (Config::enableQita() && game.isBindGift != 0)
        images["game_cell_gift_icon"] = CGRectMake(marks, y + 3, 12, 11);
    // The live mark keeps its offset of 17 even when no gift mark is drawn, which leaves the
    // 12-point gift slot and a 5-point gap empty.
    if (game.isBindLive != 0)
        images["game_cell_live_icon"] = CGRectMake(marks + 17, y + 3.5, 15, 10.5);
    if (game.isBindRecommend != 0)
        images["game_cell_tui_icon"] = CGRectMake(0, 0, 21, 15);
    if (ranked)
        images[cornerBadge(row)] = CGRectMake(cell.contentView()->bounds().size.width - 34, 0, 34, 34);
    // An unranked row sets an empty text, so a cell used before for a ranked row does not keep its
    // old number.
    cell.rankLabel()->setText(ranked ? "NO." + std::to_string(row + 1) : std::string());

    UIColor nameColour = game.isBindRecommend != 0 ? rgb(240, 98, 57) : rgb(56, 56, 56);
    // The 9-point captions start at y + 22 and the 11-point values at y + 21, so both are centred
    // on y + 26.5. The size value starts after two captions and the 35 points of the score.
    std::vector<GameLabelDescription> labels {
        Cell::dicLabel_Color_font_frame(game.gameName, nameColour, 14, CGRectMake(x, y, nameWidth, 14)),
        Cell::dicLabel_Color_font_frame_alignment("评分:", grey(), 9, CGRectMake(x, y + 22, w, 9), NSTextAlignment::Right),
        Cell::dicLabel_Color_font_frame(std::to_string(game.commentScore), grey(), 11, CGRectMake(x + w, y + 21, 35, 11)),
        Cell::dicLabel_Color_font_frame_alignment("大小:", grey(), 9, CGRectMake(x + w + 35, y + 22, w, 9), NSTextAlignment::Right),
        Cell::dicLabel_Color_font_frame(game.gameSize, grey(), 11, CGRectMake(x + 2 * w + 35, y + 21, 80, 11)),
    };
    if (style.bottomLine == BottomLine::Counts) {
        labels.push_back(Cell::dicLabel_Color_font_frame_alignment("评论:", orange(), 9, CGRectMake(x, y + 42, w, 9), NSTextAlignment::Right));
        labels.push_back(Cell::dicLabel_Color_font_frame(std::to_string(game.commentCount), orange(), 11, CGRectMake(x + w, y + 41, 35, 11)));
        labels.push_back(Cell::dicLabel_Color_font_frame_alignment("下载:", orange(), 9, CGRectMake(x + w + 35, y + 42, w, 9), NSTextAlignment::Right));
        labels.push_back(Cell::dicLabel_Color_font_frame(std::to_string(game.downloadCount), orange(), 11, CGRectMake(x + 2 * w + 35, y + 41, 80, 11)));
    } else {
        labels.push_back(Cell::dicLabel_Color_font_frame("上周排名上升 " + std::to_string(game.weekDownCount) + "位", orange(), 11,
            CGRectMake(x, y + 42, 150, 11)));
    }
    // Both collections are replaced whole, which removes the marks and labels of the row shown
    // before, and the redraw is asked for only once they are in place.
    cell.images = std::move(images);
    cell.labels = std::move(labels);
    cell.drawContentView()->setNeedsDisplay();
}

void GameRankRows::downloadOrSubscribe(GameTableViewCell& cell, const Game& game, const std::string& position)
{
    UIButton& button = *cell.downloadButton();
    if (button.isSelected())
        return;
    std::string code = std::to_string(game.gameId);
    // A store link wins over subscribing, and this path returns before the network check below.
    if (!game.packageUrl.empty()) {
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, game.gameName, game.isGame, position);
        QGDownloadHitRequest::downloadCountGameCode(game.gameId);
        OperationLog::reportGameDownloadWithGamename_withGamecode(game.gameName, code);
        SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(game.packageUrl);
        return;
    }
    if (!Reachability::forInternetConnection()->isReachable()) {
        ToastPresenter::showMessage(NSLocalizedString("Network unreachable string"));
        return;
    }
    // The type 1 is the one GameRelateDealManager also saves for its mobile games; it uses 2 for
    // PC games.
    bool subscribed = DatabaseManager::sharedDatabaseManager()->setGameWithGameName_withIcon_withGameCode_withGameType_subscribe(
        game.gameName, game.pic, game.gameId, 1, true);
    // A failed save leaves the button enabled, so the user can tap again, and sends no subscribe
    // report.
    if (!subscribed) {
        ToastPresenter::showMessage("订阅失败!");
        return;
    }
    button.setEnabled(false);
    button.setTitle_forState(std::string("已订阅"), UIControlStateNormal);
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(code, game.gameName, true, position);
    ToastPresenter::showMessage("订阅成功!");
}

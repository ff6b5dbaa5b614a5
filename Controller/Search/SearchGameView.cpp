/*
 * Turns search answers into game records and records into table rows, for this pane and, through
 * static functions, for other panes with the same rows. gameRecords picks the model by the entry's
 * type, and gameCell picks the cell by the record's model. A tap on a row's button goes from
 * btnClicked through rowOfButton, which finds the row by position, to the accessory method and on
 * to downloadGame. Only QGGameDetail records lead to a download.
 */
#include "Controller/Search/SearchGameView.h"

#include "Controller/Game/GameContentView.h"
#include "Controller/Game/GameTableViewCell.h"
#include "Controller/Game/SKStoreProductManger.h"
#include "Controller/PCGame/PCGameTableViewCell.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/PCGame/PCGameModel.h"
#include "Protocol/Search/SearchRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/OperationLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr const char* kPhoneIdentifier = "phoneGameListCell";
constexpr const char* kComputerIdentifier = "computerGameListCell";
// Finds the badge again in a reused cell. No other view inside the cell's content view may carry
// this tag.
constexpr long kBadgeTag = 200;
// The number of leading places reported by their own label. The text for later places in
// downloadPosition spells out the 5 as well, so change both.
constexpr size_t kNamedPositions = 5;

UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

double textWidth(const std::string& text, double fontSize)
{
    // The width limit of 10000 keeps ordinary texts from wrapping, so the result is the width of a
    // single line.
    return compatibleSizeWithFont_width_lineBreakMode(text, UIFont::systemFontOfSize(fontSize), 10000, NSLineBreakMode::ByWordWrapping).width;
}

// "0" has no date; otherwise milliseconds since 1970 as a local date.
std::string testDate(const std::string& milliseconds)
{
    if (milliseconds == "0")
        return {};
    char* end = nullptr;
    long long value = std::strtoll(milliseconds.c_str(), &end, 10);
    // strtoll leaves `end` at the start when the text does not begin with a number; such text is
    // passed on unchanged.
    if (end == milliseconds.c_str())
        return milliseconds;
    std::time_t seconds = static_cast<std::time_t>(value / 1000);
    std::tm local {};
    if (!localtime_r(&seconds, &local))
        return {};
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0. Nothing is padded: "1420070400000" gives
    // "2015-1-1" in UTC.
    std::snprintf(text, sizeof text, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

std::string oneDecimal(const char* unit, double amount)
{
    char text[64];
    // Rounds up to a tenth: 1.23 becomes 12.3, then 13, then "1.3".
    std::snprintf(text, sizeof text, "%.1f %s", std::ceil(amount * 10) / 10, unit);
    return text;
}

std::shared_ptr<UIImageView> strategyBadge(const CGRect& frame)
{
    auto badge = std::make_shared<UIImageView>(UIImage::imageNamed("strategy_icon"));
    badge->setFrame(frame);
    badge->setTag(kBadgeTag);
    return badge;
}

void fillPhoneGameCell(GameTableViewCell& cell, const QGGameDetail& game)
{
    using Cell = GameTableViewCell;
    setImageWithURL_placeholderImage(*cell.iconImageView(), trimString(game.logo).value_or(std::string()), UIImage::imageNamed("image_placeholder"));
    // Needs both a store address and the app-wide switch. It is set on each fill, because a reused
    // cell still has the state of its former game.
    cell.downloadButton()->setHidden(game.storeURL.empty() || !Config::enableAppDownLoad());
    if (auto* badge = cell.contentView()->viewWithTag(kBadgeTag))
        badge->setHidden(game.strategyCode < 1);

    CGRect icon = cell.iconImageView()->frame();
    double x = icon.origin.x + icon.size.width + 7;
    double y = icon.origin.y + 5;
    // One caption is measured and the width is used for all four, which works because each is two
    // Chinese characters and a colon. The second column starts at x + d + 35, after the first
    // caption and its 35-point value.
    double d = textWidth("评分:", 9);
    double screenWidth = UIScreen::mainScreen().bounds().size.width;
    // The name gets its own width plus 10, but at most the screen width less 170. On a 320-point
    // screen a name 100 wide gets 110, and one 200 wide is held to 150.
    double nameWidth = std::min(screenWidth - 170, textWidth(game.gameName, 14) + 10);
    UIColor grey = rgb(126, 126, 126);
    UIColor orange = rgb(255, 147, 8);
    char score[32];
    // Cuts the decimals off instead of rounding: "8.7" shows as 8, and text that is not a number
    // shows as 0.
    std::snprintf(score, sizeof score, "%d", static_cast<int>(std::atof(game.gameScore.c_str())));
    cell.labels = {
        Cell::dicLabel_Color_font_frame(game.gameName, rgb(56, 56, 56), 14, CGRectMake(x, y, nameWidth, 14)),
        Cell::dicLabel_Color_font_frame_alignment("评分:", grey, 9, CGRectMake(x, y + 22, d, 9), NSTextAlignment::Right),
        Cell::dicLabel_Color_font_frame(score, grey, 11, CGRectMake(x + d, y + 21, 35, 11)),
        Cell::dicLabel_Color_font_frame_alignment("大小:", grey, 9, CGRectMake(x + d + 35, y + 22, d, 9), NSTextAlignment::Right),
        Cell::dicLabel_Color_font_frame(SearchGameView::stringWithSize(game.gameSize), grey, 11, CGRectMake(x + 2 * d + 35, y + 21, 80, 11)),
        Cell::dicLabel_Color_font_frame_alignment("评论:", orange, 9, CGRectMake(x, y + 42, d, 9), NSTextAlignment::Right),
        Cell::dicLabel_Color_font_frame(std::to_string(game.commentCount), orange, 11, CGRectMake(x + d, y + 41, 35, 11)),
        Cell::dicLabel_Color_font_frame_alignment("下载:", orange, 9, CGRectMake(x + d + 35, y + 42, d, 9), NSTextAlignment::Right),
        Cell::dicLabel_Color_font_frame(std::to_string(game.downloadCount), orange, 11, CGRectMake(x + 2 * d + 35, y + 41, 80, 11)),
    };
    // Asks for a redraw once the labels are replaced, so that a reused cell does not go on showing
    // the previous game.
    cell.drawContentView()->setNeedsDisplay();
}

} // namespace

SearchGameView::SearchGameView()
    : SearchCategoryView("game")
{
    setBackgroundColor(rgb(246, 246, 246));
}

std::string SearchGameView::stringWithSize(int64_t bytes)
{
    if (bytes <= 0)
        return "未知";
    if (bytes <= 1024)
        return "1 KB";
    // Units are steps of 1024, but each is left once its rounded-up value passes 999, which keeps
    // the number to three digits before the point. 1536 bytes are 1.5 KB and give "2 KB"; 1023000
    // bytes are 999.02 KB, round up to 1000 and so move on to "1.0 MB".
    double kilobytes = static_cast<double>(bytes) / 1024;
    if (std::ceil(kilobytes) <= 999)
        return std::to_string(static_cast<long long>(std::ceil(kilobytes))) + " KB";
    double megabytes = kilobytes / 1024;
    if (std::ceil(megabytes) <= 999)
        return oneDecimal("MB", megabytes);
    double gigabytes = megabytes / 1024;
    if (std::ceil(gigabytes) <= 999)
        return oneDecimal("GB", gigabytes);
    // The last unit has no upper limit.
    return oneDecimal("TB", gigabytes / 1024);
}

std::vector<std::shared_ptr<ModelBase>> SearchGameView::gameRecords(const Value& games, bool withoutSubscribed)
{
    std::vector<std::shared_ptr<ModelBase>> records;
    if (!games.isArray())
        return records;
    // A null store means that subscribed games stay in the list; both branches below test it
    // before looking a game up.
    auto* store = withoutSubscribed ? DatabaseManager::sharedDatabaseManager().get() : nullptr;
    for (const Value& object : games.asArray()) {
        if (!object.isDictionary())
            continue;
        long type = object["type"].longValue();
        if (type == 1) {
            auto game = ModelBase::createWithDictionary<QGGameDetail>(object);
            // Drops a record that could not be built as well as a subscribed one. Mobile games are
            // looked up by gameID, PC games by gameCode.
            if (game && !(store && store->gameSubscribeState(game->gameID)))
                records.push_back(game);
        } else if (type == 2) {
            auto game = ModelBase::createWithDictionary<PCGameModel>(object);
            if (!game || (store && store->gameSubscribeState(game->gameCode)))
                continue;
            // Overwrites the raw value, so it must run once per record: a second pass would read
            // the 2015 of "2015-1-1" as milliseconds and give a date around the start of 1970.
            game->currTestTime = testDate(game->currTestTime);
            records.push_back(game);
        }
    }
    return records;
}

std::shared_ptr<UITableViewCell> SearchGameView::gameCell(UITableView& tableView, const std::shared_ptr<ModelBase>& record,
    const std::function<void(UIControl&)>& buttonTapped)
{
    // Each kind of game has its own reuse identifier and cell class, so the table can mix both
    // kinds.
    if (auto game = std::dynamic_pointer_cast<QGGameDetail>(record)) {
        auto cell = std::dynamic_pointer_cast<GameTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kPhoneIdentifier));
        if (!cell) {
            cell = std::make_shared<GameTableViewCell>(kPhoneIdentifier);
            CGRect icon = cell->iconImageView()->frame();
            // Sits on the bottom left corner of the icon: the badge is 16 high and starts 16 above
            // the icon's lower edge. Added only to a new cell, otherwise each reuse would stack
            // another badge.
            cell->contentView()->addSubview(strategyBadge(CGRectMake(icon.origin.x, icon.origin.y + icon.size.height - 16, 29, 16)));
            // Registered once, when the cell is made, so a reused cell keeps the first callback it
            // was given. The callback must therefore not capture a row or a record; it has to work
            // the row out from the button it receives.
            cell->downloadButton()->addTarget_action_forControlEvents(cell.get(), buttonTapped, UIControlEventTouchUpInside);
        }
        fillPhoneGameCell(*cell, *game);
        return cell;
    }
    // Anything that is not a mobile game lands here. If it is not a PC game either, the cell is
    // returned without new data.
    auto pcGame = std::dynamic_pointer_cast<PCGameModel>(record);
    auto cell = std::dynamic_pointer_cast<PCGameTableViewCell>(tableView.dequeueReusableCellWithIdentifier(kComputerIdentifier));
    if (!cell) {
        cell = PCGameTableViewCell::loadFromXib();
        cell->contentView()->addSubview(strategyBadge(CGRectMake(10, 60, 29, 16)));
    }
    if (pcGame) {
        if (auto* badge = cell->contentView()->viewWithTag(kBadgeTag))
            badge->setHidden(pcGame->strategyId < 1);
        cell->setDataWithModel_withRow(pcGame, 0);
    }
    cell->hiddenJiaoBiao();
    return cell;
}

std::string SearchGameView::downloadPosition(size_t index)
{
    // The index counts from 0 and the label from 1: index 0 gives "搜索结果页/游戏1位", index 4 the fifth
    // place, and index 5 the shared text below.
    if (index < kNamedPositions)
        return "搜索结果页/游戏" + std::to_string(index + 1) + "位";
    return "搜索结果页/游戏5位之后";
}

void SearchGameView::downloadGame(const QGGameDetail& game, size_t index)
{
    std::string code = std::to_string(game.gameID);
    // The reports go out before the store page is opened.
    DataReporter::trackEventSearchTapResult("游戏游戏下载");
    DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(code, game.gameName, true, downloadPosition(index));
    OperationLog::reportGameDownloadWithGamename_withGamecode(game.gameName, code);
    SKStoreProductManger::sharedSKStoreProductManger()->showAppInApp(game.storeURL);
}

std::optional<NSIndexPath> SearchGameView::rowOfButton(UITableView& tableView, const UIControl& button)
{
    CGRect bounds = button.bounds();
    // Looks the row up from the button's centre in table coordinates. No row number is stored in
    // the button, so the answer stays right after the cell has been reused for another row.
    CGPoint middle = button.convertPoint_toView(CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)), &tableView);
    return tableView.indexPathForRowAtPoint(middle);
}

void SearchGameView::fetchPage(SearchRequest& request)
{
    // Differs from the base class only in sending 0 instead of gamecode().
    request.fetchSearchResultWithKeyword_pageIndex_searchType_withGamecode(searchKeyword(), dataPageIndex(), category(), 0);
}

void SearchGameView::reloadData()
{
    dataTableView()->reloadData();
}

std::vector<std::shared_ptr<ModelBase>> SearchGameView::recordsOfAnswer(const Value& answer)
{
    return gameRecords(answer["game"], false);
}

std::shared_ptr<UITableViewCell> SearchGameView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // The cell keeps this callback, so it holds the pane weakly; a strong pointer could keep the
    // pane alive through its own cells.
    std::weak_ptr<SearchGameView> weak = std::dynamic_pointer_cast<SearchGameView>(sharedView());
    auto tapped = [weak](UIControl& button) {
        if (auto self = weak.lock())
            self->btnClicked(button);
    };
    // The index is used as it comes and relies on the row count taken from the same array, so
    // reload the table whenever dataArray() changes.
    return gameCell(tableView, dataArray()[static_cast<size_t>(indexPath.row())], tapped);
}

CGFloat SearchGameView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return kRowHeight;
}

void SearchGameView::btnClicked(UIControl& button)
{
    if (auto row = rowOfButton(*dataTableView(), button))
        tableView_accessoryButtonTappedForRowWithIndexPath(*dataTableView(), *row);
}

void SearchGameView::tableView_accessoryButtonTappedForRowWithIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    size_t row = static_cast<size_t>(indexPath.row());
    if (row >= dataArray().size())
        return;
    // PC games fail this cast, so a tap on their button does nothing here.
    if (auto game = std::dynamic_pointer_cast<QGGameDetail>(dataArray()[row]))
        downloadGame(*game, row);
}

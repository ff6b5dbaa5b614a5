/*
 * Runs four game lists, describing their rows and, for the last, a filter panel used as the table
 * header. A choice in the panel arrives in selectRowAtIndexPath_selectArray, which empties the
 * list, stores the chosen rows and asks pcListRequestIndex for a request. That method turns the
 * rows into option values through chosenValues and writes them into the request's parameters and
 * cache key. The category tree given to setZhaoyouxiItems supplies both the panel's titles and
 * these values, so it has to be set before the find-games list can load.
 */
#include "Controller/PCGame/PCGameViewLogic.h"

#include "Controller/Game/ClassifySelectView.h"
#include "Controller/Game/GameContentView.h"
#include "Controller/Game/GameTableViewCell.h"
#include "Controller/PCGame/PCGameHelper.h"
#include "Model/PCGame/PCGameModel.h"
#include "Protocol/PCGame/PCGameListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/NSString+gameExtension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/BaseUIViewController.h"
#include "shell/Config.h"

#include <algorithm>

namespace {

// Indexed by filter group, so the order has to match the groups of the category tree.
constexpr const char* kFilterParameters[PCGameViewLogic::kFilterGroups] = { "operStatus", "gameFrame", "gameStyle", "fightMode", "gameType" };
constexpr long kLogicPanelTag = 88888;
constexpr long kRankedRows = 99;
constexpr const char* kLogicCellIdentifier = "Cell";

// An entry's position is its list index, so the last one has to stay at kFindGames.
std::vector<PCGameListLogic::ListSetup> libraryLists()
{
    return {
        { "0", "pc_game_online_game_list_cache", "排行榜端游网游总榜" },
        { "1", "pc_game_new_game_list_cache", "排行榜端游新游排行" },
        { "3", "pc_game_main_game_list_cache", "排行榜端游正式运营" },
        { "", "", "排行榜端游找游戏" },
    };
}

UIColor rgb(double red, double green, double blue)
{
    return UIColor::colorWithRed_green_blue_alpha(red / 255.0, green / 255.0, blue / 255.0, 1);
}

double textWidth(const std::string& text, double fontSize)
{
    // The limit of 10000 points keeps ordinary texts on one line, so the result is their natural
    // width.
    return compatibleSizeWithFont_width_lineBreakMode(text, UIFont::systemFontOfSize(fontSize), 10000, NSLineBreakMode::ByWordWrapping).width;
}

// The one member of a choice {title: key}.
const Dictionary::Entry* choiceOf(const Value& choice)
{
    // Anything but a one-entry dictionary gives null, which chosenValues turns into no result and
    // titleForRowAtIndexPath into an empty title.
    if (!choice.isDictionary() || choice.asDictionary().size() != 1)
        return nullptr;
    return &*choice.asDictionary().begin();
}

std::string cornerBadge(long row)
{
    // Row 0 gives jiaobiao_1 and row 2 jiaobiao_3; all later rows share jiaobiao_4.
    return row < 3 ? "jiaobiao_" + std::to_string(row + 1) : std::string("jiaobiao_4");
}

} // namespace

// Sets the delegates here because they need a shared pointer to the finished object, which the
// constructor cannot supply. The panel's show delegate is the controller if it implements that
// interface, otherwise null.
std::shared_ptr<PCGameViewLogic> PCGameViewLogic::create(BaseUIViewController* controller)
{
    auto logic = std::make_shared<PCGameViewLogic>(controller);
    logic->m_selectView->setDelegate(std::static_pointer_cast<ClassifySelectViewDelegate>(logic));
    logic->m_selectView->setSDelegate(std::dynamic_pointer_cast<ClassifySelectViewShowDelegate>(controller ? controller->sharedController() : nullptr));
    return logic;
}

PCGameViewLogic::PCGameViewLogic(BaseUIViewController* controller)
    : PCGameListLogic(controller, libraryLists())
    , m_selectView(std::make_shared<ClassifySelectView>())
{
    CGRect frame = m_selectView->frame();
    m_selectView->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, kPanelHeight));
    m_selectView->setClipsToBounds(true);
    m_selectView->setBackgroundColor(UIColor::whiteColor());
}

std::optional<std::array<long, PCGameViewLogic::kFilterGroups>> PCGameViewLogic::chosenValues() const
{
    // Longer arrays are accepted, as the initial selection already has six entries; only the first
    // five groups count.
    if (m_zhaoyouxiItems.size() < kFilterGroups || m_userSelectArray.size() < kFilterGroups)
        return std::nullopt;
    std::array<long, kFilterGroups> values {};
    for (size_t group = 0; group < kFilterGroups; ++group) {
        const Value& choices = m_zhaoyouxiItems[group];
        const Value& chosen = m_userSelectArray[group];
        // An entry that is not a number becomes -1 and so fails the range check below.
        long row = chosen.isNumber() ? chosen.longValue() : -1;
        if (!choices.isArray() || row < 0 || static_cast<size_t>(row) >= choices.size())
            return std::nullopt;
        const auto* choice = choiceOf(choices[static_cast<size_t>(row)]);
        if (!choice)
            return std::nullopt;
        // The stored choice is a row, the result its option value: where a group offers {A: 4} and
        // {B: 7}, row 1 yields 7.
        values[group] = choice->second.longValue();
    }
    return values;
}

std::shared_ptr<PCGameListRequest> PCGameViewLogic::pcListRequestIndex(long index)
{
    if (index != kFindGames)
        return PCGameListLogic::pcListRequestIndex(index);
    auto values = chosenValues();
    if (!values)
        return nullptr;
    List& findGames = list(kFindGames);
    // The request is made once and reused, so each call overwrites the parameters of the same
    // object. shared_from_this needs this logic to be owned by a shared_ptr, as create ensures.
    if (!findGames.request)
        findGames.request = std::make_shared<PCGameListRequest>(std::weak_ptr<RequestDelegate>(shared_from_this()));
    std::string cacheKey;
    for (size_t group = 0; group < kFilterGroups; ++group) {
        findGames.request->parameters.set(kFilterParameters[group], std::to_string((*values)[group]));
        // Gives each combination its own key, the values joined by underscores: 0, 3, 0, 12 and 5
        // become 0_3_0_12_5.
        cacheKey += (group ? "_" : "") + std::to_string((*values)[group]);
    }
    findGames.request->cacheKey = cacheKey;
    addressList(*findGames.request);
    return findGames.request;
}

// Tables ---------------------------------------------------------------------------------

CGFloat PCGameViewLogic::tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath&)
{
    return indexOfTable(tableView) == kFindGames ? 93 : 90;
}

CGFloat PCGameViewLogic::tableView_heightForHeaderInSection(UITableView& tableView, long)
{
    if (indexOfTable(tableView) != kFindGames)
        return 0;
    CGFloat height = m_selectView->frame().size.height;
    tableView.setTag(kLogicPanelTag);
    // The cast is unchecked, so the find-games table has to be a PullTableView. It receives the
    // header height with any fraction cut off.
    static_cast<PullTableView&>(tableView).setColumnHeight(static_cast<int32_t>(height));
    return height;
}

std::shared_ptr<UIView> PCGameViewLogic::tableView_viewForHeaderInSection(UITableView& tableView, long)
{
    return indexOfTable(tableView) == kFindGames ? m_selectView : nullptr;
}

// Describes the row as labels and images that the cell's content view draws later. Both
// collections are replaced as a whole, so nothing remains of the game a reused cell showed before.
std::shared_ptr<UITableViewCell> PCGameViewLogic::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    using Cell = GameTableViewCell;
    auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(kLogicCellIdentifier));
    if (!cell) {
        cell = std::make_shared<Cell>(kLogicCellIdentifier);
        cell->downloadButton()->removeFromSuperview();
    }
    long index = indexOfTable(tableView);
    auto game = takeValueIndexPath_tableView(indexPath, tableView);
    const PCGameHelper& marks = *pcHelper();
    setImageWithURL_placeholderImage(*cell->iconImageView(), trimString(game->logoPicUrl).value_or(std::string()),
        UIImage::imageNamed("qg_game_list_placeholder_image"));

    CGRect icon = cell->iconImageView()->frame();
    double x = icon.origin.x + icon.size.width + 8;
    double y = icon.origin.y;
    // The text plus 4 points, at most 150: an 80-point name takes 84, a 160-point one is held at
    // 150. The marks start where this width ends.
    double nameWidth = std::min(textWidth(game->gameName, 15) + 4, 150.0);
    bool recommended = marks.hasRecommend(game->gameCode);
    // The configuration switch holds back the gift mark alone.
    bool gift = Config::enableQita() && marks.hasGift(game->gameCode);
    long row = indexPath.row();
    // Rows 0 to 98 of the first three lists read NO.1 to NO.99. Later rows and the find-games list
    // get neither place nor badge.
    bool ranked = index != kFindGames && row < kRankedRows;

    GameRowImages images;
    double marksLeft = x + nameWidth;
    if (gift)
        images["game_cell_gift_icon"] = CGRectMake(marksLeft, y + 3, 12, 11);
    // The step of 17 is the gift's 12 points plus a gap of 5; without a gift the live mark moves
    // up to the name.
    if (marks.hasLive(game->gameCode))
        images["game_cell_live_icon"] = CGRectMake(marksLeft + (gift ? 17 : 0), y + 3.5, 15, 10.5);
    if (recommended)
        images["game_cell_tui_icon"] = CGRectMake(0, 0, 21, 15);
    // Measured from the content view's current width, so the badge keeps to the right corner: x is
    // 286 on a 320-point row.
    if (ranked)
        images[cornerBadge(row)] = CGRectMake(cell->contentView()->bounds().size.width - 34, 0, 34, 34);
    cell->rankLabel()->setText(ranked ? "NO." + std::to_string(row + 1) : std::string());

    // Both captions use this width and align right, so the values after them share one left edge.
    double titleWidth = textWidth("测试:", 12);
    UIColor dark = rgb(56, 56, 56);
    UIColor orange = rgb(255, 147, 8);
    // Repeats the rule of PCGameStageText::plainStage, so the two have to change together.
    std::string stage = game->currTestTime.empty() ? std::string("敬请期待") : game->currTestTime + game->currTestName;
    cell->labels = {
        Cell::dicLabel_Color_font_frame(game->gameName, recommended ? rgb(240, 98, 57) : dark, 15, CGRectMake(x, y, nameWidth, 14)),
        Cell::dicLabel_Color_font_frame_alignment("测试:", rgb(126, 126, 126), 12, CGRectMake(x, y + 25, titleWidth, 12), NSTextAlignment::Right),
        Cell::dicLabel_Color_font_frame(stage, dark, 12, CGRectMake(x + titleWidth + 3, y + 25, 150, 12)),
        Cell::dicLabel_Color_font_frame_alignment("热度:", orange, 12, CGRectMake(x, y + 50, titleWidth, 12), NSTextAlignment::Right),
        Cell::dicLabel_Color_font_frame(std::to_string(game->heats), orange, 12, CGRectMake(x + titleWidth + 3, y + 50, 150, 12)),
    };
    cell->images = std::move(images);
    // Assigning labels and images only hands over data; this asks the view to draw them.
    cell->drawContentView()->setNeedsDisplay();
    return cell;
}

// The filter panel ----------------------------------------------------------------------

void PCGameViewLogic::showSelectView()
{
    if (!m_selectView->isShow())
        m_selectView->show();
    // Reloading makes the table ask for the header and its height again. It happens even if the
    // panel was already open.
    if (auto* table = pcTableViewIndex(kFindGames))
        table->reloadData();
}

void PCGameViewLogic::hideSelectView()
{
    if (m_selectView->isShow())
        m_selectView->hide();
    if (auto* table = pcTableViewIndex(kFindGames))
        table->reloadData();
}

void PCGameViewLogic::scrollViewWillBeginDragging(UIScrollView& scrollView)
{
    // Kept for the whole drag as the reference point of scrollViewDidScroll.
    m_lastContentOffset = scrollView.contentOffset().y;
}

void PCGameViewLogic::scrollViewDidScroll(UIScrollView& scrollView)
{
    // After a drag begun at 120, any offset above 120 closes the panel, while moving back towards
    // 100 leaves it open. The isShow test spares a closed panel a table reload on every scroll
    // event.
    if (scrollView.contentOffset().y > m_lastContentOffset && m_selectView->isShow())
        hideSelectView();
}

long PCGameViewLogic::numberOfSectionsInClassifySelectView()
{
    // The panel offers every group of the tree, though chosenValues reads only the first five.
    return static_cast<long>(m_zhaoyouxiItems.size());
}

long PCGameViewLogic::numberOfRowsInSection(long section)
{
    if (section < 0 || static_cast<size_t>(section) >= m_zhaoyouxiItems.size())
        return 0;
    return static_cast<long>(m_zhaoyouxiItems[static_cast<size_t>(section)].size());
}

std::string PCGameViewLogic::titleForRowAtIndexPath(const NSIndexPath& indexPath)
{
    // A position outside the tree gives an empty title instead of an invalid access.
    if (indexPath.section() < 0 || static_cast<size_t>(indexPath.section()) >= m_zhaoyouxiItems.size())
        return {};
    const Value& choices = m_zhaoyouxiItems[static_cast<size_t>(indexPath.section())];
    if (indexPath.row() < 0 || static_cast<size_t>(indexPath.row()) >= choices.size())
        return {};
    const auto* choice = choiceOf(choices[static_cast<size_t>(indexPath.row())]);
    return choice ? choice->first : std::string();
}

// Only reports the chosen word; the list itself changes in selectRowAtIndexPath_selectArray.
void PCGameViewLogic::selectRowAtWord(const std::string& word)
{
    DataReporter::trackEventLookForGameWithGameType_withCondition("端游", word);
}

void PCGameViewLogic::selectRowAtIndexPath_selectArray(const NSIndexPath&, const Array& selection)
{
    // The old results leave the screen before the new ones are requested, so they never stand
    // under a filter they do not match.
    list(kFindGames).items.clear();
    if (auto* table = pcTableViewIndex(kFindGames))
        table->reloadData();
    // Has to be stored before the request is asked for, since pcListRequestIndex reads it through
    // chosenValues.
    m_userSelectArray = selection;
    // An invalid choice gives no request, and the list stays empty.
    if (auto request = pcListRequestIndex(kFindGames))
        request->loadMore(false);
}

/*
 * Feeds the shared list logic with the two rank lists and draws their rows. The base class is
 * given the lists at construction and supplies the game of a row; this class picks the cell class,
 * the height and the marks. The tables have to be set before registerNib, and registerNib has to
 * run before rows are asked for.
 */
#include "Controller/PCGame/PCViewLogic.h"

#include "Controller/PCGame/PCGameHelper.h"
#include "Controller/PCGame/PCGameTopTableViewCell.h"
#include "Model/PCGame/PCGameModel.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/Config.h"

namespace {

// The order counts: the first entry is list 0 and takes rank title 0, the second is list 1 with
// title 1.
std::vector<PCGameListLogic::ListSetup> rankLists()
{
    return {
        { "1", "pc_game_new_game_list_cache", "排行榜" + Config::titlePCGameRankIndex(0) },
        { "3", "pc_game_main_game_list_cache", "排行榜" + Config::titlePCGameRankIndex(1) },
    };
}

} // namespace

std::shared_ptr<PCViewLogic> PCViewLogic::create(BaseUIViewController* controller)
{
    return std::make_shared<PCViewLogic>(controller);
}

PCViewLogic::PCViewLogic(BaseUIViewController* controller)
    : PCGameListLogic(controller, rankLists())
{
}

void PCViewLogic::registerNib()
{
    for (long index = 0; index < kLists; ++index) {
        // A table that is not set yet is passed over and gets no row class.
        if (auto* table = pcTableViewIndex(index))
            table->registerClass_forCellReuseIdentifier<PCGameTopTableViewCell>(PCGameTopTableViewCell::kReuseIdentifier);
    }
}

CGFloat PCViewLogic::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return PCGameTopTableViewCell::kHeight;
}

std::shared_ptr<UITableViewCell> PCViewLogic::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto dequeued = tableView.dequeueReusableCellWithIdentifier_forIndexPath(PCGameTopTableViewCell::kReuseIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<PCGameTopTableViewCell>(dequeued);
    // A cell of another class goes back unfilled, since the setters below exist on the rank row
    // alone.
    if (!cell)
        return dequeued;
    auto game = takeValueIndexPath_tableView(indexPath, tableView);
    const PCGameHelper& marks = *pcHelper();
    cell->setIsGift(Config::enableQita() && marks.hasGift(game->gameCode));
    cell->setIsLive(marks.hasLive(game->gameCode));
    cell->setModel(game);
    cell->setNum(indexPath);
    cell->setValueTitle("热度:");
    cell->setGameValue(game->heats);
    bool recommended = marks.hasRecommend(game->gameCode);
    // Colour and badge are set in both cases, because a reused cell still carries those of its
    // last game.
    cell->nameLabel()->setTextColor(recommended ? UIColor::colorWithRed_green_blue_alpha(240 / 255.0, 98 / 255.0, 57 / 255.0, 1) : UIColor::blackColor());
    cell->tuiguang()->setHidden(!recommended);
    return cell;
}

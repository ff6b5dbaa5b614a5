/*
 * Runs one or more PC game lists for a controller, each with its own table, request and items, and
 * one mark helper shared by all. Tables and requests are matched to their list by pointer, with -1
 * for a stranger. A pull starts the list's request; its answer fills the items and table, and then
 * the marks of the codes seen in any list are loaded again. A tap reports the row if it is near
 * the top and opens the game's strategy zone or detail page.
 */
#include "Controller/PCGame/PCGameListLogic.h"

#include "Controller/Game/GameListLoading.h"
#include "Controller/PCGame/PCGameDetailsViewController.h"
#include "Controller/PCGame/PCGameHelper.h"
#include "Controller/PCGame/PCGameHelperDelegate.h"
#include "Model/PCGame/PCGameModel.h"
#include "Protocol/PCGame/PCGameListRequest.h"
#include "UIHelper/PullTableView.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UINavigationController.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/BaseUIViewController.h"
#include "shell/RouteScreenRegistry.h"

namespace {

constexpr long kReportedRows = 10;

} // namespace

PCGameListLogic::PCGameListLogic(BaseUIViewController* controller, std::vector<ListSetup> lists)
    : m_superController(controller)
    , m_pcHelper(PCGameHelper::create())
{
    for (auto& setup : lists)
        m_lists.push_back(List { std::move(setup), nullptr, nullptr, {} });
    // If the controller is not a PCGameHelperDelegate, the cast gives null and the end of a mark
    // load goes unheard.
    if (controller)
        m_pcHelper->delegate = std::dynamic_pointer_cast<PCGameHelperDelegate>(controller->sharedController());
}

void PCGameListLogic::setTableIndex(long index, std::shared_ptr<PullTableView> table)
{
    if (isList(index))
        list(index).table = std::move(table);
}

// Writes the parameters into the address as they stand now, so they must be set before this is
// called.
void PCGameListLogic::addressList(PCGameListRequest& request)
{
    request.url = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/popgame/top?"
        + PCGameListRequest::generateGetUrlBody(request.parameters);
}

std::shared_ptr<PCGameListRequest> PCGameListLogic::pcListRequestIndex(long index)
{
    if (!isList(index))
        return nullptr;
    List& shown = list(index);
    // Made on first use and not in the constructor, because shared_from_this works only once a
    // shared_ptr owns this object. Later calls return the same request, which is what lets
    // indexOfRequest find the list again.
    if (!shown.request) {
        shown.request = std::make_shared<PCGameListRequest>(std::weak_ptr<RequestDelegate>(shared_from_this()));
        shown.request->parameters.set("operStatus", shown.setup.operStatus);
        addressList(*shown.request);
        shown.request->cacheKey = shown.setup.cacheKey;
    }
    return shown.request;
}

PullTableView* PCGameListLogic::pcTableViewIndex(long index) const
{
    return isList(index) ? m_lists[static_cast<size_t>(index)].table.get() : nullptr;
}

const Array& PCGameListLogic::pcDataItemsIndex(long index) const
{
    // The result is a reference, so the empty array for an unknown list has to outlive the call.
    // This also gives a table that belongs to no list zero rows.
    static const Array none;
    return isList(index) ? m_lists[static_cast<size_t>(index)].items : none;
}

long PCGameListLogic::indexOfTable(const UITableView& table) const
{
    for (size_t index = 0; index < m_lists.size(); ++index) {
        if (m_lists[index].table.get() == &table)
            return static_cast<long>(index);
    }
    return -1;
}

long PCGameListLogic::indexOfRequest(const RequestHelper& request) const
{
    for (size_t index = 0; index < m_lists.size(); ++index) {
        if (m_lists[index].request.get() == &request)
            return static_cast<long>(index);
    }
    return -1;
}

// Builds the model anew from the stored item. A row out of range, or an item that is not a
// dictionary, gives a blank model, so callers can read its fields without a null check.
std::shared_ptr<PCGameModel> PCGameListLogic::takeValueIndexPath_tableView(const NSIndexPath& indexPath, const UITableView& table) const
{
    const Array& items = pcDataItemsIndex(indexOfTable(table));
    size_t row = static_cast<size_t>(indexPath.row());
    const Value& item = indexPath.row() >= 0 && row < items.size() ? items[row] : Value::null();
    return item.isDictionary() ? ModelBase::createWithDictionary<PCGameModel>(item) : std::make_shared<PCGameModel>();
}

std::string PCGameListLogic::pageNameOfTable(const UITableView& table) const
{
    long index = indexOfTable(table);
    // An unknown table goes by the name of the first list, so at least one list must have been set
    // up.
    return m_lists[isList(index) ? static_cast<size_t>(index) : 0].setup.pageName;
}

void PCGameListLogic::openGame(UINavigationController& navigation, const PCGameModel& game, int32_t zoneId)
{
    std::shared_ptr<UIViewController> screen;
    if (zoneId != 0)
        screen = RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::StrategyHomeViewController, .contentId = zoneId, .title = game.gameName });
    // Reached with no screen when the game has no zone (id 0) or the registry could not make the
    // zone's screen; the detail page stands in for both.
    if (!screen)
        screen = PCGameDetailsViewController::make(game.gameCode);
    navigation.pushViewController_animated(screen, true);
}

long PCGameListLogic::tableView_numberOfRowsInSection(UITableView& tableView, long)
{
    return static_cast<long>(pcDataItemsIndex(indexOfTable(tableView)).size());
}

void PCGameListLogic::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // Positions are reported counting from one: row 0 as "第1位", row 9 as "第10位", and row 10 no
    // longer. The report goes out even when there is no navigation controller to open the game
    // with.
    if (indexPath.row() < kReportedRows)
        DataReporter::trackEvenTOP10WithPageName_wihtPositon(pageNameOfTable(tableView), "第" + std::to_string(indexPath.row() + 1) + "位");
    auto game = takeValueIndexPath_tableView(indexPath, tableView);
    if (m_superController && m_superController->navigationController())
        openGame(*m_superController->navigationController(), *game, m_pcHelper->getGonglue(game->gameCode));
}

void PCGameListLogic::pullTableViewDidTriggerRefresh(PullTableView& table)
{
    if (auto request = pcListRequestIndex(indexOfTable(table))) {
        request->enLoad();
        return;
    }
    // A list that cannot be asked for ends its pull at once.
    table.stopRefreshingUnRefreshDate();
}

// Without a request no answer will come to end the loading state, so it is ended here.
void PCGameListLogic::pullTableViewDidTriggerLoadMore(PullTableView& table)
{
    if (auto request = pcListRequestIndex(indexOfTable(table))) {
        request->loadMore(true);
        return;
    }
    table.stopLoadingMore();
}

bool PCGameListLogic::respondsToSelector(std::string_view selector) const
{
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty";
}

void PCGameListLogic::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    long index = indexOfRequest(request);
    // An answer for a list that has no table yet is dropped whole, its codes included.
    if (!isList(index) || !list(index).table)
        return;
    auto self = shared_from_this();
    List& shown = list(index);
    Array codes;
    if (result.value.isArray()) {
        for (const Value& item : result.value.asArray()) {
            const Value& code = item["gameCode"];
            if (!code.isNull())
                codes.push_back(code);
        }
    }
    // The new codes must be in the helper before waitGameCodes is read below, or this page's games
    // would get no marks.
    m_pcHelper->importNewGameCodes(codes);
    GameListLoading::applyAnswer(*shown.request, *shown.table, shown.items, result.value);
    // Loading cancels the mark load still running, so asking for the new codes alone would leave
    // the earlier ones without their answer. If 10 and 11 were seen before and this page brings 11
    // and 12, then 10, 11 and 12 are asked for, each once.
    Array seen;
    for (const auto& [code, value] : m_pcHelper->waitGameCodes)
        seen.push_back(code);
    m_pcHelper->loadGameCodes(seen);
}

// A failure touches only the table: the items already loaded and their marks stay as they were.
void PCGameListLogic::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    long index = indexOfRequest(request);
    if (isList(index) && list(index).table)
        GameListLoading::applyFailure(*list(index).table, false);
}

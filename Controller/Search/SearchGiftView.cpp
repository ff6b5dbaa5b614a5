/*
 * Runs two requests per load, one for gifts and one for games, and shows both answers in one
 * table. Gifts go to dataArray() and games to m_gameArray; rowKind and gameIndex turn a row number
 * into a place in one of them. The cell, height and tap methods rely on these two, so the row
 * count must follow the same layout. The gift answer decides when a load is shown, while a game
 * answer that comes earlier is only stored.
 */
#include "Controller/Search/SearchGiftView.h"

#include "Controller/Gift/GiftListCell.h"
#include "Controller/Search/SearchGameView.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/Gift/Gift.h"
#include "Model/Gift/GiftList.h"
#include "Protocol/Gift/SearchGiftRequest.h"
#include "Protocol/Search/SearchRequest.h"
#include "UIHelper/PullTableView.h"
#include "UIHelper/StatusView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr const char* kGiftIdentifier = "giftListCell";
constexpr const char* kHintIdentifier = "tipMessageCell";
constexpr const char* kStateIdentifier = "statusCell";
constexpr long kStateTag = 101;

} // namespace

SearchGiftView::SearchGiftView()
{
    setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
}

SearchGiftView::~SearchGiftView()
{
    cancelRequest();
    // cancelRequest covers the gift request alone, so the game request needs its own cancel.
    if (m_searchGameRequest)
        m_searchGameRequest->cancel();
}

void SearchGiftView::autoRefreshList()
{
    if (searchKeyword().empty())
        return;
    dataTableView()->setTableRefreshID(std::string(kRefreshIdFormat) + "gift");
    // Only gifts count here: a pane that shows nothing but suggested games loads again.
    if (!dataArray().empty())
        return;
    // Games of the previous search are dropped and the table reloaded before the refresh starts,
    // so they do not stay on screen during it.
    m_gameArray.clear();
    dataTableView()->reloadData();
    dataTableView()->startRefreshing();
}

void SearchGiftView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    if (searchKeyword().empty())
        return;
    // Cleared before the requests go out, so that a game answer arriving first does not end the
    // load.
    m_isSearchGiftComplete = false;
    m_isSearchGameComplete = false;
    setDataPageIndex(1);
    getSearchResultData();
}

void SearchGiftView::pullTableViewDidTriggerLoadMore(PullTableView& table)
{
    // The gift search has no pages: asking again would only repeat the
    // gifts already listed.
    table.stopLoadingMore();
    table.setLoadMoreViewHidden(true);
}

void SearchGiftView::getSearchResultData()
{
    auto me = std::dynamic_pointer_cast<SearchGiftView>(sharedView());
    cancelRequest();
    // A new object for each load, so an earlier gift request that is still alive does not match
    // the pointer compared when an answer arrives.
    m_searchGiftRequst = std::make_shared<SearchGiftRequest>();
    m_searchGiftRequst->delegate = me;
    // The request encodes its parameters once where they join the address.
    m_searchGiftRequst->searchGiftWithDictionary(Dictionary { { "key", searchKeyword() }, { "gameType", "0" } });
    // Made once and used again for later loads, so its delegate is set only here.
    if (!m_searchGameRequest) {
        m_searchGameRequest = std::make_shared<SearchRequest>();
        m_searchGameRequest->delegate = me;
    }
    // The page is fixed at 1: the games are a suggestion under the gifts and are not paged.
    m_searchGameRequest->fetchSearchResultWithKeyword_pageIndex_searchType_withGamecode(searchKeyword(), 1, "game", 0);
}

void SearchGiftView::cancelRequest()
{
    if (m_searchGiftRequst)
        m_searchGiftRequst->cancel();
}

void SearchGiftView::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Both requests report to this method and are told apart by address.
    if (&request == m_searchGiftRequst.get()) {
        // Every load is a first page.
        dataArray().clear();
        std::vector<std::shared_ptr<ModelBase>> gifts;
        // An answer without a gift list counts as an empty result, not as a failure.
        if (auto list = result.modelForKey<GiftList>("giftlist")) {
            for (const auto& gift : *list)
                gifts.push_back(gift);
        }
        handleSearchResultList(std::move(gifts));
        dataTableView()->setLoadMoreViewHidden(true);
        dataTableView()->setRequestFailed(false);
        m_isSearchGiftComplete = true;
    } else if (&request == m_searchGameRequest.get()) {
        // The `true` leaves out games that are already subscribed.
        m_gameArray = SearchGameView::gameRecords(result.value["game"], true);
    }
    // If the games come first, they wait in m_gameArray and the gift answer shows both. If the
    // gifts come first, they are shown at once and the game answer reloads the table with its rows
    // added.
    if (m_isSearchGiftComplete)
        finishLoad();
}

void SearchGiftView::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request == m_searchGiftRequst.get()) {
        dataTableView()->setRequestFailed(true);
        // A failed gift search takes the games down with it: their request is cancelled and the
        // stored ones are cleared, so no suggestions remain under a failed search.
        if (m_searchGameRequest)
            m_searchGameRequest->cancel();
        m_gameArray.clear();
        m_isSearchGiftComplete = true;
        m_isSearchGameComplete = true;
    }
    // A failed game search alone sets no flag. Before the gift answer it ends nothing, and after
    // it the table is just reloaded.
    if (m_isSearchGiftComplete || m_isSearchGameComplete)
        finishLoad();
}

void SearchGiftView::finishLoad()
{
    dataTableView()->stopRefreshing();
    dataTableView()->stopLoadingMore();
    dataTableView()->reloadData();
}

SearchGiftView::RowKind SearchGiftView::rowKind(long row) const
{
    long gifts = static_cast<long>(dataArray().size());
    // With 3 gifts, rows 0 to 2 are gifts, row 3 is the hint and games start at row 4. Without
    // gifts, row 0 is the state, row 1 the hint and games start at row 2.
    if (gifts > 0)
        return row < gifts ? RowKind::Gift : row == gifts ? RowKind::Hint : RowKind::Game;
    return row == 0 ? RowKind::State : row == 1 ? RowKind::Hint : RowKind::Game;
}

size_t SearchGiftView::gameIndex(long row) const
{
    long gifts = static_cast<long>(dataArray().size());
    // Takes off the rows above the first game: with 3 gifts row 5 is game 1, without gifts row 2
    // is game 0. Valid for game rows only; for a row above them the difference is negative and the
    // cast makes it a huge index.
    return static_cast<size_t>(gifts > 0 ? row - gifts - 1 : row - 2);
}

long SearchGiftView::numberOfSectionsInTableView(UITableView&)
{
    return 1;
}

long SearchGiftView::tableView_numberOfRowsInSection(UITableView&, long)
{
    long gifts = static_cast<long>(dataArray().size());
    long games = static_cast<long>(m_gameArray.size());
    // The hint and state rows exist only to introduce games. 3 gifts and 2 games make 6 rows, no
    // gifts and 2 games make 4, and without games only the gifts are counted, which may be 0.
    if (games == 0)
        return gifts;
    return gifts > 0 ? gifts + 1 + games : 2 + games;
}

CGFloat SearchGiftView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    switch (rowKind(indexPath.row())) {
    case RowKind::State:
        return kStateRowHeight;
    case RowKind::Hint:
        // The hint has one height below the state row and another below gifts.
        return dataArray().empty() ? kHintUnderStateHeight : kHintRowHeight;
    default:
        return kItemRowHeight;
    }
}

std::shared_ptr<UITableViewCell> SearchGiftView::hintCell(UITableView& tableView)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kHintIdentifier);
    // The hint's text and colours are the same each time, so a reused cell needs no filling.
    if (cell)
        return cell;
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kHintIdentifier);
    UIColor hint = colorWithHexString("#9299aa").value_or(UIColor::grayColor());
    cell->setBackgroundColor(hint);
    cell->contentView()->setBackgroundColor(hint);
    auto label = cell->textLabel();
    label->setBackgroundColor(hint);
    label->setFont(UIFont::systemFontOfSize(10));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(kHintText);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

std::shared_ptr<UITableViewCell> SearchGiftView::stateCell(UITableView& tableView)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kStateIdentifier);
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kStateIdentifier);
        cell->setBackgroundColor(UIColor::clearColor());
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    // The pane owns a single status view and lends it to the state cell, so it is built once even
    // if the table makes another cell.
    if (!m_statusView) {
        m_statusView = std::make_shared<StatusView>(frame());
        m_statusView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    }
    // Skipped when this cell already holds the view. Otherwise the view is fitted to the cell and,
    // as in UIKit, adding it takes it out of its former one.
    if (cell->viewWithTag(kStateTag) != m_statusView.get()) {
        m_statusView->setFrame(cell->bounds());
        m_statusView->setTag(kStateTag);
        cell->addSubview(m_statusView);
    }
    // Set on each call, so that a reused cell shows the current icon and message.
    m_statusView->setTipImages_withTipMessage({ tipIcon() }, tipMessage());
    m_statusView->startLoading();
    return cell;
}

std::shared_ptr<UITableViewCell> SearchGiftView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    long row = indexPath.row();
    switch (rowKind(row)) {
    case RowKind::Gift: {
        auto cell = std::dynamic_pointer_cast<GiftListCell>(tableView.dequeueReusableCellWithIdentifier(kGiftIdentifier));
        if (!cell) {
            cell = std::make_shared<GiftListCell>(UITableViewCellStyle::Default, kGiftIdentifier);
            cell->setBackgroundColor(UIColor::whiteColor());
        }
        // The static cast relies on dataArray() holding nothing but Gift records, as filled from
        // the gift answer.
        cell->loadDataWithGift_withInterface(std::static_pointer_cast<Gift>(dataArray()[static_cast<size_t>(row)]), std::string());
        return cell;
    }
    case RowKind::Hint:
        return hintCell(tableView);
    case RowKind::State:
        return stateCell(tableView);
    case RowKind::Game:
        break;
    }
    // Weak for the same reason as in the game pane: the cell keeps the callback. It captures no
    // row, as gameCell requires.
    std::weak_ptr<SearchGiftView> weak = std::dynamic_pointer_cast<SearchGiftView>(sharedView());
    auto tapped = [weak](UIControl& button) {
        if (auto self = weak.lock())
            self->btnClicked(button);
    };
    return SearchGameView::gameCell(tableView, m_gameArray[gameIndex(row)], tapped);
}

void SearchGiftView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    long row = indexPath.row();
    switch (rowKind(row)) {
    case RowKind::Gift:
        selectItem(dataArray()[static_cast<size_t>(row)]);
        break;
    case RowKind::Game:
        selectItem(m_gameArray[gameIndex(row)]);
        break;
    // The hint and state rows lead nowhere and are only deselected.
    default:
        break;
    }
}

void SearchGiftView::btnClicked(UIControl& button)
{
    if (auto row = SearchGameView::rowOfButton(*dataTableView(), button))
        tableView_accessoryButtonTappedForRowWithIndexPath(*dataTableView(), *row);
}

void SearchGiftView::tableView_accessoryButtonTappedForRowWithIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // The kind is checked first, because gameIndex means nothing for other rows.
    if (rowKind(indexPath.row()) != RowKind::Game)
        return;
    size_t index = gameIndex(indexPath.row());
    if (index >= m_gameArray.size())
        return;
    // The index counts games only, so the reported place ignores the rows above: with 3 gifts, row
    // 4 is reported as the first game.
    if (auto game = std::dynamic_pointer_cast<QGGameDetail>(m_gameArray[index]))
        SearchGameView::downloadGame(*game, index);
}

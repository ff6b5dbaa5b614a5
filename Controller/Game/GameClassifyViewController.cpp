/*
 * Loads the game categories, lays them out as tiles two to a row, and opens the game list of the
 * tile that is tapped. One answer fills two arrays: m_dataItems, the rows the table draws, and
 * m_list, the categories with a positive id, which is handed to the opened list. viewDidLoad must
 * run before a load starts, since it makes both the request and the table that gives the status
 * panel its size. A tile carries its category id as its tag and its grid place as its index, and
 * itemClick works from these two values.
 */
#include "Controller/Game/GameClassifyViewController.h"

#include "Controller/Game/ClassifyCustomButton.h"
#include "Controller/Game/FrostedGlassView.h"
#include "Controller/Game/GameClassifyCell.h"
#include "Controller/Game/GameClassifyTopViewController.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/JumboStatusView.h"
#include "Protocol/QGGame/QGClassifyRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/imageloader/UIButton+WebCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"

namespace {

constexpr const char* kPageName = "游戏/分类列表";
constexpr const char* kCellIdentifier = "Cell";

// The id may come as a number or as text, and text is read as a number; a zero or negative id
// fails.
bool hasPositiveId(const Value& category)
{
    const Value& id = category["id"];
    return (id.isNumber() || id.isString()) && id.longValue() > 0;
}

} // namespace

GameClassifyViewController::GameClassifyViewController() = default;

Array GameClassifyViewController::rowsOfCategories(const Value& categories)
{
    Array rows;
    const Array& all = categories.asArray();
    // Testing index + 1 keeps an empty answer out of the loop, where size() - 1 would wrap round.
    // Five dictionaries give the rows 0-1, 2-3 and 4. A pair with one entry that is not a
    // dictionary is dropped whole, so later rows move up.
    for (size_t index = 0; index + 1 < all.size(); index += 2) {
        if (all[index].isDictionary() && all[index + 1].isDictionary())
            rows.push_back(Value::array({ all[index], all[index + 1] }));
    }
    if (all.size() % 2 == 1 && all.back().isDictionary())
        rows.push_back(Value::array({ all.back() }));
    return rows;
}

Array GameClassifyViewController::categoriesWithIds(const Value& categories)
{
    Array kept;
    for (const auto& category : categories.asArray()) {
        if (hasPositiveId(category))
            kept.push_back(category);
    }
    return kept;
}

// Place 8 gives 0, and place 9 gives 10 and then 9; other places give index + 1, so 0 gives 1, 7
// gives 8 and 10 gives 11.
long GameClassifyViewController::selectIndexForTile(long index)
{
    long select = index == 8 ? 0 : index + 1;
    return select == 10 ? 9 : select;
}

void GameClassifyViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    setTitle("分类");
    GameNavigationItems::setBackItem(*this, whileAlive(&GameClassifyViewController::goBack));
    GameNavigationItems::setSearchItem(*this, whileAlive(&GameClassifyViewController::searchAction));
    auto self = std::dynamic_pointer_cast<GameClassifyViewController>(sharedController());
    if (!m_request)
        m_request = std::make_shared<QGClassifyRequest>(std::dynamic_pointer_cast<RequestDelegate>(self));
    if (m_classifyTableView)
        return;
    m_classifyTableView = std::make_shared<PullTableView>(view()->bounds());
    m_classifyTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_classifyTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_classifyTableView->setDelegate(self);
    m_classifyTableView->setDataSource(self);
    m_classifyTableView->setPullDelegate(self);
    // Scales 99 points from a 320-point width: a 375-point screen gives rows of about 116.
    m_classifyTableView->setRowHeight(UIScreen::mainScreen().bounds().size.width / 320 * 99);
    m_classifyTableView->setRefreshViewHidden(true);
    m_classifyTableView->setLoadMoreViewHidden(true);
    m_classifyTableView->setBackgroundColor(UIColor::whiteColor());
    m_classifyTableView->setTableHeaderView(std::make_shared<UIView>(CGRectMake(0, 0, m_classifyTableView->bounds().size.width, 8)));
    view()->addSubview(m_classifyTableView);
    m_classifyTableView->reloadData();
}

void GameClassifyViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // Categories already held are kept when the user comes back from a game list; while there are
    // none, the next appearance asks again.
    if (m_dataItems.empty()) {
        showStatView(JumboStatusView::kLoading);
        m_request->startRequest();
    }
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void GameClassifyViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

// Records the state and sets it on the panel, making the panel on first use, but does not put it
// on screen; showStatView does that.
const std::shared_ptr<JumboStatusView>& GameClassifyViewController::stateView(long state)
{
    if (!m_statusView) {
        m_statusView = std::make_shared<JumboStatusView>(m_classifyTableView->bounds());
        m_statusView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_statusView->addTarget_action_forControlEvents(this, whileAlive(&GameClassifyViewController::statusTapped), UIControlEventTouchUpInside);
    }
    m_classifyDataState = state;
    m_statusView->setViewState_withTip(state, std::nullopt);
    return m_statusView;
}

void GameClassifyViewController::showStatView(long state)
{
    auto& panel = stateView(state);
    // Taking the panel off and adding it again puts it above the table.
    panel->removeFromSuperview();
    view()->addSubview(panel);
}

void GameClassifyViewController::statusTapped(UIControl&)
{
    refreshButtonCheck();
}

void GameClassifyViewController::refreshButtonCheck()
{
    // A tap while the load begun by viewWillAppear is pending ends here, so it starts no second
    // request.
    if (m_classifyDataState != JumboStatusView::kFailed)
        return;
    m_statusView->setViewState_withTip(JumboStatusView::kLoading, std::nullopt);
    m_request->enLoad();
}

void GameClassifyViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request != m_request.get())
        return;
    // Both arrays come from the same answer and are set before reloadData, which makes the table
    // read m_dataItems again.
    m_dataItems = rowsOfCategories(result.value);
    m_list = categoriesWithIds(result.value);
    if (m_statusView)
        m_statusView->removeFromSuperview();
    m_classifyTableView->reloadData();
}

void GameClassifyViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // A panel already on screen turns to the failed state, which is what lets a tap on it retry.
    if (&request == m_request.get())
        stateView(JumboStatusView::kFailed);
}

long GameClassifyViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_dataItems.size());
}

std::shared_ptr<UITableViewCell> GameClassifyViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<GameClassifyCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = std::make_shared<GameClassifyCell>(kCellIdentifier, this, whileAlive(&GameClassifyViewController::itemClick));
    const Value& row = m_dataItems[indexPath.row()];
    if (!row.isArray())
        return cell;
    auto fill = [&](const Value& category, ClassifyCustomButton& tile, FrostedGlassView& caption, long index) {
        const Value& id = category["id"];
        // itemClick passes this tag on as the category id; 0 stands for an id that is neither
        // number nor text.
        tile.setTag((id.isNumber() || id.isString()) ? id.longValue() : 0);
        tile.setIndex(index);
        setBackgroundImageWithURL_placeholderImage(tile, category["image"].stringValue(), UIImage::imageNamed("qg_classify_icon_image"));
        // A reused row shows nothing of the category it held before.
        caption.setTitle(category["title"].isString() ? category["title"].asString() : std::string());
        caption.setNeedsDisplay();
    };
    // Row 3 holds grid places 6 and 7; itemClick divides by two to get back to row 3.
    long first = indexPath.row() * 2;
    if (row[0].isDictionary())
        fill(row[0], *cell->aButton(), *cell->aGlassView(), first);
    bool pair = row.size() > 1;
    // Set both ways, because a reused cell may last have shown a lone tile or a pair.
    cell->bButton()->setHidden(!pair);
    cell->bGlassView()->setHidden(!pair);
    if (pair)
        fill(row[1], *cell->bButton(), *cell->bGlassView(), first + 1);
    return cell;
}

// The sender must be a ClassifyCustomButton, as the cast is unchecked. The report needs the
// category's title, which is looked up by id in the tile's row; the list opens even when nothing
// matches there.
void GameClassifyViewController::itemClick(UIControl& sender)
{
    auto& tile = static_cast<ClassifyCustomButton&>(sender);
    long row = tile.index() / 2;
    if (row >= 0 && static_cast<size_t>(row) < m_dataItems.size()) {
        for (const auto& category : m_dataItems[row].asArray()) {
            if (category["id"].longValue() == tile.tag())
                DataReporter::trackEventPageStartWithPageName("游戏/分类/" + category["title"].stringValue());
        }
    }
    auto list = std::make_shared<GameClassifyTopViewController>(tile.tag(), m_list, selectIndexForTile(tile.index()));
    if (navigationController())
        navigationController()->pushViewController_animated(list, true);
}

void GameClassifyViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    m_request->startRequest();
}

bool GameClassifyViewController::tapPageToRefreshWhenTableIsEmpty()
{
    return m_classifyTableView && m_classifyTableView->requestFailed();
}

bool GameClassifyViewController::respondsToSelector(std::string_view selector) const
{
    // Names the two pull callbacks overridden here; load-more is not among them.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "tapPageToRefreshWhenTableIsEmpty";
}

void GameClassifyViewController::goBack()
{
    back();
}

void GameClassifyViewController::searchAction()
{
    GameSearchScreen::open(*this, "游戏分类");
}

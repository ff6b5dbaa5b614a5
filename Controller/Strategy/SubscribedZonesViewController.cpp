/*
 * Holds the shared machinery of pages that show subscribed zones as tiles. A refresh has two
 * independent halves, the bubble counts and the subscription sync, which may answer in either
 * order; each answer leads to finishIfDone, directly or through the subclass's answered, and only
 * when both are in does the table stop refreshing. m_strategyArray is the common state: the sync
 * replaces it, tiles are drawn from it by index, and moving or deleting changes it. Subclasses
 * must create m_contentTableView and m_strategyCollectionView before refresh results or edits
 * arrive, as these are used without null checks.
 */
#include "Controller/Strategy/SubscribedZonesViewController.h"

#include "Controller/Strategy/StrategyCollectionViewCell.h"
#include "Controller/Strategy/StrategyHomeViewController.h"
#include "Controller/Strategy/SubscribeGamesPullTableView.h"
#include "Controller/Strategy/SubscriptionSync.h"
#include "Protocol/Strategy/BubbleRequest.h"
#include "UIHelper/CustomCollectionView.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/ToastPresenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/Analytics/DataReporter.h"

#include <algorithm>

namespace {

// Left inset of the tiles, not scaled with the screen; sizeForItemInCollectionView counts it four
// times, around and between three columns.
constexpr CGFloat kTileInset = 13;

} // namespace

SubscribedZonesViewController::SubscribedZonesViewController(std::string className, bool dropsMobileGamesWhenNoneAnswered)
    : BaseUIViewController(std::move(className))
    , m_dropsMobileGamesWhenNoneAnswered(dropsMobileGamesWhenNoneAnswered)
{
}

SubscribedZonesViewController::~SubscribedZonesViewController()
{
    if (!m_bubbleRequest)
        return;
    // The delegate is cleared before the cancel, so the request cannot call back into a page that
    // is being destroyed.
    m_bubbleRequest->delegate.reset();
    m_bubbleRequest->cancel();
}

CGFloat SubscribedZonesViewController::scale() const
{
    // Sizes are written for a screen 320 points wide; at 375 the factor is about 1.17.
    return UIScreen::mainScreen().bounds().size.width / 320;
}

// ---- Refresh -----------------------------------------------------------

void SubscribedZonesViewController::requestBubble()
{
    if (!m_bubbleRequest) {
        m_bubbleRequest = std::make_shared<BubbleRequest>();
        m_bubbleRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    // An earlier request is dropped first, so its counts cannot arrive for an outdated set of
    // zones.
    m_bubbleRequest->cancel();
    // Remembered so that subscriptionSyncDidSyncZones can tell whether the sync made these counts
    // outdated.
    m_bubbleZoneIds = zoneIdsOf(m_strategyArray);
    // Asked about no zone, the service counts nothing: the cached counts
    // stand as they are.
    if (m_strategyArray.empty()) {
        // Marks this half as done without calling finishIfDone; the end of the refresh then comes
        // with the sync's answer.
        m_bubbleFinnish = true;
        return;
    }
    Array zones;
    for (const auto& zone : m_strategyArray)
        zones.push_back(BubbleRequest::zoneItem(zone->ID, m_bubbleDictionary));
    m_bubbleRequest->requsetUpdateCountWithIDList(zones);
}

std::vector<int32_t> SubscribedZonesViewController::zoneIdsOf(const std::vector<std::shared_ptr<StrategyDetailInfo>>& zones)
{
    std::vector<int32_t> ids;
    for (const auto& zone : zones)
        ids.push_back(zone->ID);
    return ids;
}

void SubscribedZonesViewController::requestStrategyAndPCGame()
{
    // Created once and kept, so the drop option is fixed from the first refresh on.
    if (!m_subscriptionSync) {
        m_subscriptionSync = std::make_shared<SubscriptionSync>();
        m_subscriptionSync->delegate = std::dynamic_pointer_cast<SubscriptionSyncDelegate>(sharedController());
        m_subscriptionSync->dropsMobileGamesWhenNoneAnswered = m_dropsMobileGamesWhenNoneAnswered;
    }
    m_subscriptionSync->requestStrategyAndPCGame();
}

void SubscribedZonesViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Answers from a request other than the current bubble request are ignored.
    if (&request != m_bubbleRequest.get())
        return;
    m_bubbleFinnish = true;
    // The counts are replaced as a whole, and before finishIfDone, which redraws the tiles from
    // them.
    m_bubbleDictionary = result.value;
    finishIfDone();
}

void SubscribedZonesViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (&request != m_bubbleRequest.get())
        return;
    // A failure also completes this half, or the table would go on refreshing. The previous counts
    // stay, and the subclass decides in answered what to show.
    m_bubbleFinnish = true;
    answered(true);
}

// The counts are asked again only when the sync changed the zones they were
// asked for.
void SubscribedZonesViewController::subscriptionSyncDidSyncZones(std::vector<std::shared_ptr<StrategyDetailInfo>> zones)
{
    m_strategyArray = std::move(zones);
    // The comparison includes the order: IDs 3, 5 and then 5, 3 count as a change and are asked
    // for again.
    if (zoneIdsOf(m_strategyArray) != m_bubbleZoneIds)
        requestBubble();
}

bool SubscribedZonesViewController::isRefreshFinished() const
{
    // False until a sync has been created, so a bubble answer alone cannot end a refresh.
    return m_bubbleFinnish && m_subscriptionSync && m_subscriptionSync->isFinished();
}

void SubscribedZonesViewController::finishIfDone()
{
    if (!isRefreshFinished())
        return;
    reloadGrids();
    m_contentTableView->stopRefreshing();
    m_contentTableView->reloadData();
}

void SubscribedZonesViewController::reloadGrids()
{
    // Only the zone grid is reloaded; a page with more grids overrides this.
    m_strategyCollectionView->reloadData();
}

// ---- Table -------------------------------------------------------------

long SubscribedZonesViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return 1;
}

CGFloat SubscribedZonesViewController::tableView_heightForHeaderInSection(UITableView&, long)
{
    return 40 * scale();
}

CGFloat SubscribedZonesViewController::gridHeight(long items) const
{
    // Rounds up to full rows of three: 7 items give (7 + 2) / 3 = 3 rows, and 0 items give none.
    // With makeGrid's insets and a scale of 1, three rows are 3 * (112 + 10) + 0 = 366 high.
    long rows = (items + 2) / 3;
    UIEdgeInsets insets = m_strategyCollectionView->itemEdgeInsets();
    return static_cast<CGFloat>(rows) * (112 * scale() + insets.top) + insets.bottom;
}

// A plain row that holds the grid, added once and reloaded every time.
std::shared_ptr<UITableViewCell> SubscribedZonesViewController::gridRow(UITableView& tableView, const char* identifier, const std::shared_ptr<CustomCollectionView>& grid, CGFloat height)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    }
    // makeGrid creates the grid with height 0, so the row's height has to be given to it here,
    // before it reloads.
    CGRect frame = grid->frame();
    frame.size.height = height;
    grid->setFrame(frame);
    // A reused cell already contains the grid; the tag check keeps it from being added again.
    if (!cell->viewWithTag(kGridTag))
        cell->contentView()->addSubview(grid);
    grid->reloadData();
    return cell;
}

std::shared_ptr<UIView> SubscribedZonesViewController::sectionHeader(UITableView& tableView, const std::string& title)
{
    CGFloat s = scale();
    auto header = std::make_shared<UIView>(CGRectMake(0, 0, tableView.bounds().size.width, 38 * s));
    header->setBackgroundColor(UIColor::whiteColor());
    auto dot = std::make_shared<UIView>(CGRectMake(14 * s, 17 * s, 4 * s, 4 * s));
    dot->setBackgroundColor(colorWithHexString("#ff9308").value_or(UIColor::orangeColor()));
    // Half the side of the square, which makes the dot round.
    dot->setCornerRadius(2 * s);
    header->addSubview(dot);
    auto label = std::make_shared<UILabel>(CGRectMake(25 * s, 10 * s, 120 * s, 20 * s));
    label->setText(title);
    label->setTextColor(colorWithHexString("#383838").value_or(UIColor::darkGrayColor()));
    label->setFont(UIFont::systemFontOfSize(15 * s));
    label->setBackgroundColor(UIColor::clearColor());
    header->addSubview(label);
    return header;
}

// The edit button at the header's right end; with nothing subscribed it is
// hidden and the table leaves its own editing state.
void SubscribedZonesViewController::addEditButton(UIView& header, UITableView& tableView)
{
    CGFloat s = scale();
    CGFloat width = tableView.bounds().size.width;
    auto edit = std::make_shared<UIButton>(CGRectMake(width - 60 * s, 0, 60 * s, 38 * s));
    edit->addTarget_action_forControlEvents(this, [this](UIControl&) { editSubscribedStrategyWithGame(); }, UIControlEventTouchUpInside);
    if (!hasSubscriptions()) {
        edit->setHidden(true);
        // The header is rebuilt on a reload, so this also takes effect after the last zone is
        // deleted.
        tableView.setEditing(false);
    } else {
        auto picture = std::make_shared<UIImageView>(CGRectMake(11 * s, 8 * s, 39 * s, 22 * s));
        picture->setImage(UIImage::imageNamed(m_isEdittingSubscribed ? "complete_btn_normal" : "edit_btn_normal"));
        edit->addSubview(picture);
        edit->setTitle_forState(std::string(m_isEdittingSubscribed ? "完成" : "编辑"), UIControlStateNormal);
        edit->setTitleColor_forState(UIColor::whiteColor(), UIControlStateNormal);
        edit->titleLabel()->setFont(UIFont::systemFontOfSize(9 * s));
        // The picture was added as a subview and could cover the title, so the label is moved to
        // the front.
        edit->bringSubviewToFront(edit->titleLabel().get());
    }
    header.addSubview(edit);
}

// ---- Grids -------------------------------------------------------------

std::shared_ptr<CustomCollectionView> SubscribedZonesViewController::makeGrid(bool fixedLastItem)
{
    auto self = std::dynamic_pointer_cast<SubscribedZonesViewController>(sharedController());
    auto grid = std::make_shared<CustomCollectionView>(CGRectMake(0, 0, view()->bounds().size.width, 0));
    grid->setCollectionDataSource(self);
    grid->setCollectionDelegate(self);
    // The table must exist by now, as the grid is handed it as its enclosing scroll view.
    grid->setSuperScorllView(m_contentTableView);
    grid->setItemEdgeInsets({ 10, kTileInset, 0, 0 });
    grid->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    grid->setFixedLastItem(fixedLastItem);
    // The same tag value, 101, is what SubscribeGamesPullTableView looks for when it hands out
    // visible parts, and what gridRow tests; a grid without it would be passed over.
    grid->setTag(kGridTag);
    grid->reloadData();
    return grid;
}

CGSize SubscribedZonesViewController::sizeForItemInCollectionView(CustomCollectionView& grid)
{
    // Three tiles and four insets fill the screen: at 320 points wide, (320 - 4 * 13) / 3 is about
    // 89.3.
    CGFloat width = (UIScreen::mainScreen().bounds().size.width - 4 * grid.itemEdgeInsets().left) / 3;
    return CGSizeMake(width, 112 * scale());
}

bool SubscribedZonesViewController::respondsToSelector(std::string_view selector) const
{
    // Lists the optional callbacks this class answers for; a subclass that handles more of them
    // has to extend the list.
    return selector == "sizeForItemInCollectionView" || selector == "pullTableViewDidTriggerRefresh";
}

std::shared_ptr<StrategyCollectionViewCell> SubscribedZonesViewController::dequeueTile(CustomCollectionView& grid, const std::string& identifier)
{
    // A reused tile still carries its former zone's content and handlers; showZoneTile replaces
    // them all.
    auto tile = std::dynamic_pointer_cast<StrategyCollectionViewCell>(grid.dequeueReusableCellWithIdentifier(identifier));
    if (tile)
        return tile;
    tile = std::make_shared<StrategyCollectionViewCell>(identifier);
    tile->setAutoresizingMask(UIViewAutoresizingNone);
    tile->setDelegate(std::dynamic_pointer_cast<CollectionViewCellDelegate>(sharedController()));
    return tile;
}

// The tile of the zone at index, or past the last zone the add tile.
void SubscribedZonesViewController::showZoneTile(StrategyCollectionViewCell& tile, long index)
{
    // The handlers are stored in tiles that the page itself keeps through its grid, so they hold
    // the page weakly to avoid a cycle.
    std::weak_ptr<SubscribedZonesViewController> self = std::dynamic_pointer_cast<SubscribedZonesViewController>(sharedController());
    if (index >= static_cast<long>(m_strategyArray.size())) {
        tile.loadData(std::monostate());
        tile.updateBubble(0);
        tile.setTapHandler([self](const StrategyCollectionViewCell::Data&) {
            if (auto page = self.lock())
                page->addZone();
        });
        // A reused tile may have been a zone's tile, so its delete handler and editing state are
        // reset; the add tile can never be edited.
        tile.setDeleteHandler({});
        tile.setEditing_animated(false, false);
        return;
    }
    // The handlers capture the zone and not the index, since a move, a deletion or a sync can
    // shift positions before a tap comes. The captured pointer also keeps the zone alive once it
    // has left the array.
    const auto zone = m_strategyArray[static_cast<size_t>(index)];
    tile.loadData(zone);
    tile.updateBubble(m_bubbleDictionary[std::to_string(zone->ID)]["count"].longValue());
    tile.setTapHandler([self, zone](const StrategyCollectionViewCell::Data&) {
        if (auto page = self.lock())
            page->openZone(zone);
    });
    tile.setDeleteHandler([self, zone](const StrategyCollectionViewCell::Data&) {
        if (auto page = self.lock())
            page->deleteZone(zone);
    });
    tile.setEditing_animated(m_isEdittingSubscribed, false);
}

// Moves a zone in the shown order and renumbers every zone's sort; the add
// tile and places outside the zones move nothing.
bool SubscribedZonesViewController::moveZone(long from, long to)
{
    long count = static_cast<long>(m_strategyArray.size());
    if (from < 0 || to < 0 || from >= count || to >= count)
        return false;
    auto zone = m_strategyArray[static_cast<size_t>(from)];
    m_strategyArray.erase(m_strategyArray.begin() + from);
    // The target is the final position, counted after the removal: moving 0 to 2 in A, B, C gives
    // B, C, A. Since to is below the old count, it is at most the shortened array's size, so the
    // insertion point is valid.
    m_strategyArray.insert(m_strategyArray.begin() + to, zone);
    // Sort becomes the position from 0 on. Only the objects in memory change here; nothing is
    // written to the database.
    for (size_t place = 0; place < m_strategyArray.size(); ++place)
        m_strategyArray[place]->sort = static_cast<int32_t>(place);
    return true;
}

// ---- Tile actions ------------------------------------------------------

std::shared_ptr<StrategyHomeViewController> SubscribedZonesViewController::makeZoneHome(const std::shared_ptr<StrategyDetailInfo>& zone) const
{
    auto home = std::make_shared<StrategyHomeViewController>();
    home->setStrategyID(zone->ID);
    home->setTitleString(zone->name);
    home->setGameCode(zone->gameCode);
    return home;
}

void SubscribedZonesViewController::deleteZone(const std::shared_ptr<StrategyDetailInfo>& zone)
{
    // Reported before the database is asked, so the event is sent even if the deletion is then
    // refused.
    DataReporter::trackEventGameSubscribeWithGameCode_withGameName_withIsSubscribe_withPositon(std::to_string(zone->gameCode), zone->name, false, deletePosition());
    bool done = DatabaseManager::sharedDatabaseManager()->setStrategy_subscribe(*zone, false);
    // Removed only once the database has accepted the change, so a refused deletion leaves the
    // tile in place. The match is by shared pointer, not by ID.
    if (done)
        std::erase(m_strategyArray, zone);
    deleted(done);
}

// With nothing left to edit, the page leaves edit mode and shows its
// pull-down header again.
void SubscribedZonesViewController::deleted(bool done)
{
    if (!done) {
        ToastPresenter::showMessage("删除失败");
        return;
    }
    reloadGrids();
    m_contentTableView->reloadData();
    ToastPresenter::showMessage("删除成功");
    // Asks the virtual hasSubscriptions, so a page that shows more than zones stays in edit mode
    // while any of that is left.
    if (hasSubscriptions())
        return;
    m_contentTableView->setRefreshViewHidden(false);
    m_isEdittingSubscribed = false;
    // The earlier reload still ran in edit mode; this one draws the rows and header after it has
    // ended.
    m_contentTableView->reloadData();
}

void SubscribedZonesViewController::editSubscribedStrategyWithGame()
{
    m_isEdittingSubscribed = !m_isEdittingSubscribed;
    // The pull-down header is hidden while editing, and deleted brings it back when editing ends
    // by itself.
    m_contentTableView->setRefreshViewHidden(m_isEdittingSubscribed);
    // Tiles take their editing state from the flag in showZoneTile, so flipping it shows only
    // after the grids reload; the table reload then updates the edit button in the header.
    reloadGrids();
    m_contentTableView->reloadData();
}

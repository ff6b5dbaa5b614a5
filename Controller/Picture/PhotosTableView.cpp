/*
 * Shows one section's groups as table rows, with an ad laid over them as an extra row and read
 * groups in grey. The owner picks a section, shows its archived page and lets autoRefresh decide
 * whether a request is due. A page request leaves from getPhotosList and comes back in
 * getPhotosDataSuccess; for a first page with ads on, it goes on into an ad request, whose answer
 * or failure then shows the page. Rows and array indexes differ once an ad is placed, so the row
 * methods go through isAdRow and groupAtRow. m_isLoading stays set across both requests and makes
 * the list ignore taps.
 */
#include "Controller/Picture/PhotosTableView.h"

#include "Controller/Picture/PhotosCell.h"
#include "Model/Picture/Photos.h"
#include "Model/Picture/PhotosList.h"
#include "Model/Video/Column.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/NSData+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Category/UIImage+TempImage.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/ToastPresenter.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/NavigationController.h"
#include "shell/Protocol/HYRequester.h"

#include <cmath>

// Delegates are not connected here but in loadSubviewWithFrame: self() needs a shared pointer to
// this view, and there is none before make_shared has finished.
PhotosTableView::PhotosTableView()
    : m_tableView(std::make_shared<PullTableView>(CGRectZero))
    , m_service(std::make_shared<PhotosDataService>())
{
    setBackgroundColor(UIColor::clearColor());
}

// A detail screen may still hold m_service after this view is gone, so the delegate is cleared to
// leave a late answer nobody to call. m_hyRequest is made on first need and can be null.
PhotosTableView::~PhotosTableView()
{
    m_tableView->setDelegate({});
    m_tableView->setDataSource({});
    m_tableView->setPullDelegate({});
    m_service->delegate.reset();
    if (m_hyRequest)
        m_hyRequest->delegate.reset();
}

std::shared_ptr<PhotosTableView> PhotosTableView::self()
{
    return std::static_pointer_cast<PhotosTableView>(sharedView());
}

void PhotosTableView::loadSubviewWithFrame(const CGRect& frame)
{
    setFrame(frame);
    m_service->delegate = std::dynamic_pointer_cast<PhotosDataServiceDelegate>(self());
    m_tableView->setFrame(bounds());
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setAlwaysBounceHorizontal(false);
    m_tableView->setAlwaysBounceVertical(true);
    m_tableView->setPullDelegate(self());
    m_tableView->setDelegate(self());
    m_tableView->setDataSource(self());
    m_tableView->setBackgroundColor(UIColor::clearColor());
    m_tableView->setRefreshViewHidden(false);
    // Hidden until updateFooter can compare the groups held with the service's total.
    m_tableView->setLoadMoreViewHidden(true);
    addSubview(m_tableView);
}

int64_t PhotosTableView::sectionId() const
{
    // 0 stands for no section chosen. The methods that build a request, a cache read or a file
    // name test m_clickedColumn first, so the 0 does not end up in them.
    return m_clickedColumn ? m_clickedColumn->columnId : 0;
}

std::string PhotosTableView::refreshTimeKeyForSection(int64_t sectionId)
{
    // Stored dates are found by this whole text. If a fixed part changed, each section would look
    // never refreshed, and autoRefresh would ask again at once.
    return "Photos_last_refresh_date_key_" + std::to_string(sectionId) + "-fdlajflkj";
}

std::string PhotosTableView::readMarksPathForSection(int64_t sectionId)
{
    // No separator is added here, so cacheDirectory() has to end in one. Section 12 gives the file
    // name Embarrassed_12.
    return cacheDirectory() + "Embarrassed_" + std::to_string(sectionId);
}

std::string PhotosTableView::description() const
{
    // The fallback name is for a missing data source only. A data source that has no section yet
    // returns an empty name, and the result is then "囧图/".
    auto source = m_dataSource.lock();
    return "囧图/" + (source ? source->clumnName() : std::string("今日聚焦"));
}

void PhotosTableView::setSelectColumn(const std::shared_ptr<Column>& column)
{
    // Sections are compared by id, not by pointer, so a rebuilt Column for the same section keeps
    // the page index and the cursor. Another section, or null, starts over from the first page.
    // The groups array is not touched, so the caller follows up with ReloadTableViewWithCache.
    if (column && m_clickedColumn && column->columnId == m_clickedColumn->columnId)
        return;
    m_service->pageIndex = 0;
    m_maxPublicDate = 0;
    m_clickedColumn = column;
    loadReadMarks();
}

// Rows and the ad -----------------------------------------------------------------

long PhotosTableView::groupCount() const
{
    // A null array counts as no groups. The signed result keeps expressions such as groups - 1
    // from wrapping.
    return m_service->photosArray ? static_cast<long>(m_service->photosArray->count()) : 0;
}

long PhotosTableView::rowCount() const
{
    return groupCount() + (m_hyAd ? 1 : 0);
}

bool PhotosTableView::isAdRow(long row) const
{
    // m_adRow is also 0 when there is no ad, so without the test of m_hyAd the first group would
    // pass for an ad.
    return m_hyAd && row == m_adRow;
}

std::shared_ptr<Photos> PhotosTableView::groupAtRow(long row) const
{
    if (row < 0 || row >= rowCount() || isAdRow(row))
        return nullptr;
    // Rows below the ad are one ahead of the array. With three groups and the ad in row 1, row 0
    // is index 0, row 2 is index 1 and row 3 is index 2.
    long index = m_hyAd && row > m_adRow ? row - 1 : row;
    return m_service->photosArray->objectAtIndex<Photos>(static_cast<size_t>(index));
}

// One ad at most: a new one takes the place of the one shown.
void PhotosTableView::placeAd(std::shared_ptr<HyAd> ad, long row)
{
    m_hyAd = std::move(ad);
    // The ad can stand at most directly after the last group: row 1 asked for with no groups
    // becomes 0. The limit comes from the present array, so groups have to be in place before the
    // ad is.
    m_adRow = m_hyAd ? std::clamp(row, 0L, groupCount()) : 0;
}

// The ad row never counts toward the service's total of groups.
void PhotosTableView::updateFooter()
{
    // With a total of 25, ten groups leave the load-more view visible and 25 hide it. An empty
    // list with a total of 0 hides it too.
    m_tableView->setLoadMoreViewHidden(groupCount() >= m_service->total);
}

// Pages ---------------------------------------------------------------------------

void PhotosTableView::ReloadTableViewWithCache()
{
    // Only a first page is replaced from the archive. Once load-more has raised pageIndex, the
    // longer list in memory stays.
    if (!m_clickedColumn || m_service->pageIndex != 0)
        return;
    loadReadMarks();
    // The archived groups have to be in photosArray when this call returns, since they are counted
    // on the next line.
    m_service->getCacheDataWithParams({ { "sections", std::to_string(sectionId()) } });
    long groups = groupCount();
    // Groups run from newest to oldest, so the last one's date is the cursor for the next page.
    // Without groups the cursor keeps its value, and index groups - 1 is not formed.
    if (groups > 0)
        m_maxPublicDate = m_service->photosArray->objectAtIndex<Photos>(static_cast<size_t>(groups - 1))->publicDate;
    // The old ad goes first, so that none is left over when no cached one is found below.
    placeAd(nullptr, 0);
    if (groups > 0 && showsListAd()) {
        if (!m_hyRequest)
            m_hyRequest = std::make_shared<HYRequester>();
        if (auto cached = m_hyRequest->getHYADCacheWithGroup(kAdGroup)) {
            auto found = cached->find(kAdPosition);
            // Three or more groups put the ad in row 1. With one or two it follows them, so two
            // groups give row 2.
            if (found != cached->end())
                placeAd(found->second, groups > 2 ? 1 : groups);
        }
    }
    m_tableView->reloadData();
    updateFooter();
}

void PhotosTableView::autoRefresh()
{
    if (!m_clickedColumn)
        return;
    // A section with no stored date counts as refreshed at Date(0), long enough ago to be due.
    Date last = Config::lastRefreshDateForKey(refreshTimeKeyForSection(sectionId())).value_or(Date(0));
    // The absolute difference also covers a clock that was set back: a last refresh two hours
    // ahead of now is 7200 seconds off, more than 1800, and so is due. An empty list is refreshed
    // however recent the date is.
    if (std::fabs(Date::now().timeIntervalSinceDate(last)) < kRefreshInterval && rowCount() > 0)
        return;
    m_tableView->startRefreshing();
}

void PhotosTableView::clearMemory()
{
    // Page index 0 lets ReloadTableViewWithCache read the archive again, and zero rows make the
    // next autoRefresh ask whatever the date says. The section stays chosen.
    m_service->pageIndex = 0;
    m_service->photosArray = std::make_shared<PhotosList>();
    placeAd(nullptr, 0);
    m_tableView->reloadData();
}

void PhotosTableView::getPhotosList()
{
    m_isLoading = true;
    if (!m_clickedColumn)
        return;
    loadReadMarks();
    char cursor[32];
    // The cursor is a double, and "%.0f" writes it as whole digits without an exponent:
    // 1500000000000 stays as it is, and a first page sends "0". snprintf cuts the text at the
    // buffer's size instead of writing past it.
    std::snprintf(cursor, sizeof cursor, "%.0f", m_maxPublicDate);
    // Set again for each request, because detail screens share this service and the answer has to
    // reach this list.
    m_service->delegate = std::dynamic_pointer_cast<PhotosDataServiceDelegate>(self());
    m_service->getPhotosListWithParams({ { "sections", std::to_string(sectionId()) }, { "maxPublicDate", std::string(cursor) } });
}

void PhotosTableView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    if (!m_clickedColumn) {
        // Cleared before the owner is asked, so the empty page stops presenting itself as failed
        // while the sections are fetched again.
        m_requestFailed = false;
        if (auto owner = m_delegate.lock())
            owner->columnRefresh();
        return;
    }
    // Page 0 and cursor 0 together ask for the newest groups. getPhotosDataSuccess also reads
    // pageIndex to tell a first page from a later one.
    m_service->pageIndex = 0;
    m_maxPublicDate = 0;
    getPhotosList();
}

void PhotosTableView::showSectionsFailed()
{
    // Set before the table redraws, so that tipMessage and tapPageToRefreshWhenTableIsEmpty
    // already answer for a failure when they are asked.
    m_requestFailed = true;
    m_tableView->setHoldTableState(true);
    m_tableView->setRequestFailed(true);
    m_tableView->refreshTable();
}

void PhotosTableView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // The cursor still holds the date of the last group loaded, and getPhotosList sends it along.
    // A page index above 0 makes the answer leave the ad in its row.
    ++m_service->pageIndex;
    getPhotosList();
}

// Ends a page request. The section is compared as text: after a switch from section 3 to 5, an
// answer for "3" changes nothing here. A failure leaves the ad, the cursor and the stored refresh
// date as they were; a success moves the cursor and then either finishes or leaves the ending to
// the ad request.
void PhotosTableView::getPhotosDataSuccess(bool success)
{
    // The answer of a section shown earlier.
    if (std::to_string(sectionId()) != m_service->requestSections)
        return;
    if (!success) {
        m_requestFailed = true;
        m_tableView->setRequestFailed(true);
        m_tableView->stopRefreshingUnRefreshDate();
        m_tableView->refreshTable();
        finishLoading();
        return;
    }
    m_requestFailed = false;
    // Written on success only, so after a failure the older date still decides when autoRefresh is
    // due.
    Config::setLastRefreshDate_forKey(Date::now(), refreshTimeKeyForSection(sectionId()));
    bool firstPage = m_service->pageIndex == 0;
    if (firstPage)
        placeAd(nullptr, 0);
    long groups = groupCount();
    if (groups > 0)
        m_maxPublicDate = m_service->photosArray->objectAtIndex<Photos>(static_cast<size_t>(groups - 1))->publicDate;
    // A subclass can keep the ad out through showsListAd, while Config turns ads off for the whole
    // app. If either says no, the page is shown at once below.
    if (firstPage && showsListAd() && Config::enableAD()) {
        // The ad's answer shows the page.
        if (!m_hyRequest)
            m_hyRequest = std::make_shared<HYRequester>();
        m_hyRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(self());
        m_hyRequest->getHYADWithGroup(kAdGroup);
        // The ad callbacks do not touch the footer or the load-more state, so both are settled
        // here. m_isLoading stays true until the ad request answers or fails.
        updateFooter();
        m_tableView->stopLoadingMore();
        return;
    }
    m_tableView->reloadData();
    m_tableView->stopRefreshing();
    finishLoading();
}

void PhotosTableView::finishLoading()
{
    updateFooter();
    m_tableView->stopLoadingMore();
    m_isLoading = false;
}

void PhotosTableView::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Compared by address, so the answer of some other request cannot place an ad.
    if (!m_hyRequest || &request != m_hyRequest.get())
        return;
    // A single group is enough for row 1 here, unlike on the archived page. When the answer holds
    // no ad for this position, the list stays without one, because the first page had dropped it
    // already.
    if (auto ad = result.modelForKey<HyAd>(kAdPosition))
        placeAd(ad, groupCount() > 0 ? 1 : 0);
    m_tableView->reloadData();
    m_tableView->stopRefreshing();
    m_isLoading = false;
}

void PhotosTableView::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    if (!m_hyRequest || &request != m_hyRequest.get())
        return;
    // The groups are already in the service's array but not on screen, so a failed ad request has
    // to reload the table as well.
    placeAd(nullptr, 0);
    m_tableView->reloadData();
    m_tableView->stopRefreshing();
    m_isLoading = false;
}

bool PhotosTableView::respondsToSelector(std::string_view selector) const
{
    // The optional pull callbacks are announced by name. One that is added or renamed has to be
    // changed in this list too.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage";
}

// Read marks ------------------------------------------------------------------------

void PhotosTableView::loadReadMarks()
{
    // When no archive can be read, as on a section's first visit, the marks start out empty.
    m_readedDictionary = m_clickedColumn ? KeyedArchive::readFile(readMarksPathForSection(sectionId())).value_or(Dictionary {}) : Dictionary {};
}

bool PhotosTableView::isRead(const Photos& group) const
{
    // Wider than hasReadMark, which knows the section's file only: a group opened under another
    // section is grey here through the database, though this file has no mark for it.
    return group.isRead || DatabaseManager::sharedDatabaseManager()->jPicHasReaded(group.ID);
}

bool PhotosTableView::hasReadMark(const Photos& group) const
{
    return m_readedDictionary.contains(std::to_string(group.ID));
}

void PhotosTableView::markRead(const Photos& group)
{
    DatabaseManager::sharedDatabaseManager()->setJPicReadedWithPhotosId(group.ID);
    // The file is rewritten whole, so a group already marked returns before that. The database is
    // told in either case.
    if (!m_clickedColumn || hasReadMark(group))
        return;
    m_readedDictionary.set(std::to_string(group.ID), "");
    KeyedArchive::writeFile(readMarksPathForSection(sectionId()), m_readedDictionary);
}

void PhotosTableView::callbackForRead(const std::shared_ptr<Photos>& group)
{
    if (!group || hasReadMark(*group))
        return;
    markRead(*group);
    if (!m_clickRow)
        return;
    // Without a cell for the row there is nothing to recolour; the title gets its colour from
    // isRead when the row is next built.
    if (auto cell = std::dynamic_pointer_cast<PhotosCell>(m_tableView->cellForRowAtIndexPath(NSIndexPath(0, *m_clickRow))))
        cell->titleLabel()->setTextColor(UIColor::grayColor());
}

// Table -------------------------------------------------------------------------------

long PhotosTableView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return rowCount();
}

CGFloat PhotosTableView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    double width = UIScreen::mainScreen().bounds().size.width;
    // The layout is drawn for a width of 320 and scaled: 320 gives 140 plus 5, 640 gives 280 plus
    // 5. The last row gets 10 instead of 5.
    return width / 320 * 140 + (indexPath.row() == rowCount() - 1 ? 10 : 5);
}

std::shared_ptr<UITableViewCell> PhotosTableView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<PhotosCell>(tableView.dequeueReusableCellWithIdentifier(PhotosCell::kReuseIdentifier));
    if (!cell) {
        // What is set here lasts as long as the cell. Whatever differs between an ad and a group
        // has to be set on both paths below, because a reused cell may have shown the other kind.
        cell = PhotosCell::loadFromXib();
        cell->setBackgroundColor(UIColor::clearColor());
        cell->backView()->setBorderWidth(0.5);
        cell->backView()->setBorderColor(UIColor::lightGrayColor());
        cell->backView()->setClipsToBounds(true);
        cell->setSelectedBackgroundView(std::make_shared<UIView>(cell->frame()));
    }
    double width = UIScreen::mainScreen().bounds().size.width;
    // At a width of 320 the placeholder measures 300 by 116.
    auto placeholder = placeholderImageWithSize(CGSizeMake(width - 20, width / 320 * 116));
    long row = indexPath.row();
    if (isAdRow(row)) {
        std::string title = m_hyAd->custom ? m_hyAd->custom->ad_title : "";
        setImageWithURL_placeholderImage(*cell->photosImage(), m_hyAd->custom ? m_hyAd->custom->ad_url : "", placeholder);
        cell->titleLabel()->setText(title);
        cell->titleLabel()->setTextColor(UIColor::blackColor());
        cell->sizeLabel()->setHidden(true);
        cell->photoCountImg()->setHidden(true);
        cell->spreadImg()->setHidden(false);
        // Runs each time the ad row is built, so an ad that is built anew after scrolling is
        // reported again. Positions are counted from one: row 1 is reported as "2".
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, m_hyAd->originalityId, title, std::to_string(row + 1));
        m_hyAd->show();
        return cell;
    }
    auto group = groupAtRow(row);
    if (!group)
        return cell;
    setImageWithURL_placeholderImage(*cell->photosImage(), group->bigUrl, placeholder);
    cell->titleLabel()->setText(group->title);
    cell->sizeLabel()->setText(std::to_string(group->picCount));
    cell->sizeLabel()->setHidden(false);
    cell->photoCountImg()->setHidden(false);
    cell->spreadImg()->setHidden(true);
    // Carries the flag of the loaded group over into both stores, so the title stays grey if later
    // data comes without the flag.
    if (group->isRead)
        markRead(*group);
    cell->titleLabel()->setTextColor(isRead(*group) ? UIColor::grayColor() : UIColor::blackColor());
    return cell;
}

void PhotosTableView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    // The row is deselected before this test, so a tap during loading leaves no highlight behind.
    // It opens nothing, because the rows may be about to change.
    if (m_isLoading)
        return;
    long row = indexPath.row();
    DataReporter::trackEvenTOP10WithPageName_wihtPositon(description(), std::to_string(row + 1));
    if (isAdRow(row)) {
        clickAd(row);
        return;
    }
    if (auto group = groupAtRow(row))
        openGroup(group, row);
}

void PhotosTableView::clickAd(long row)
{
    std::string title = m_hyAd->custom ? m_hyAd->custom->ad_title : "";
    std::string place = std::to_string(row + 1);
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, m_hyAd->originalityId, title, "头条/囧图/列表广告" + place + "位");
    // An ad with a game id sends this second report as well. Without a data source its section
    // name is empty, so row 1 gives "头条/囧图//列表广告2位".
    if (!m_hyAd->gameId.empty()) {
        auto source = m_dataSource.lock();
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(m_hyAd->gameId, m_hyAd->gameName, m_hyAd->type != 2,
            "头条/囧图/" + (source ? source->clumnName() : std::string()) + "/列表广告" + place + "位");
    }
    m_hyAd->click();
}

void PhotosTableView::openGroup(const std::shared_ptr<Photos>& group, long row)
{
    auto app = AppDelegate::getAppDelegate();
    auto navigation = app ? app->navigationConroller() : nullptr;
    if (navigation) {
        auto detail = std::make_shared<PhotosDetailViewController>();
        detail->setCurPhotos(group);
        detail->setService(m_service);
        detail->setHeaderTitle(group->title);
        detail->setDelegate(std::dynamic_pointer_cast<IsReadDelegate>(self()));
        detail->setNavTitle(m_clickedColumn ? m_clickedColumn->name : "");
        navigation->pushViewController_animated(detail, true);
    }
    // Marking comes before the reload, since the rebuilt cell asks isRead for its title colour.
    // The row is then checked against the table's own count before it is reloaded.
    markRead(*group);
    if (row < m_tableView->numberOfRowsInSection(0))
        m_tableView->reloadRowsAtIndexPaths_withRowAnimation({ NSIndexPath(0, row) }, UITableViewRowAnimation::Automatic);
    // Kept for callbackForRead, which gets the group but not its row.
    m_clickRow = row;
    DataReporter::trackEventListTapWithContent_withTitle("囧图", group->title);
}

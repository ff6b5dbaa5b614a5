/*
 * Loads a zone's picture groups page by page into m_photosArray, mixes in one ad, and lets the
 * user open or favourite a group. A pull sets pageIndex and calls getPhotosList; the answer
 * reaches requestSuccessed_result, where takePage stores the groups and the ad comes from the
 * cache or from a further request. Three requests share that one callback and are told apart by
 * address. loadSubviewWithFrame must run before the first request, as it connects the service and
 * the table to this view.
 */
#include "Controller/Picture/CMSPhotosTableView.h"

#include "Model/Picture/PictureList.h"
#include "Protocol/Picture/CMSPicGroupRequest.h"
#include "Protocol/Picture/StrategyPhotosListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/NSObject+JSONParse.h"
#include "foundation/Model/PersonalDatabaseManager.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "foundation/Model/StrategyImageGrpList.h"
#include "foundation/ToastPresenter.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/Protocol/HYRequester.h"

#include <cmath>

namespace {

// Returns null for an ad element. Callers use that to tell the two kinds of row apart.
std::shared_ptr<StrategyImageGrp> groupOf(const CMSPhotosTableView::Element& element)
{
    auto* group = std::get_if<std::shared_ptr<StrategyImageGrp>>(&element);
    return group ? *group : nullptr;
}

// The counterpart of groupOf: null for an element that holds a group.
std::shared_ptr<HyAd> adOf(const CMSPhotosTableView::Element& element)
{
    auto* ad = std::get_if<std::shared_ptr<HyAd>>(&element);
    return ad ? *ad : nullptr;
}

// The list length up to which a new page still brings an ad with it. It is compared with
// m_photosArray, not sent to the service.
constexpr size_t kPageSize = 10;

} // namespace

CMSPhotosTableView::CMSPhotosTableView()
    : m_tableView(std::make_shared<PullTableView>(CGRectZero))
    , m_service(std::make_shared<CMSPicGroupRequest>())
{
}

// The table and the requests are shared objects and may outlive this view, so their links back to
// it are cut first. The two requests made on demand may not exist.
CMSPhotosTableView::~CMSPhotosTableView()
{
    m_tableView->setDelegate({});
    m_tableView->setDataSource({});
    m_tableView->setPullDelegate({});
    m_service->delegate.reset();
    if (m_hyRequest)
        m_hyRequest->delegate.reset();
    if (m_strategyPhotosListRequest)
        m_strategyPhotosListRequest->delegate.reset();
}

std::shared_ptr<CMSPhotosTableView> CMSPhotosTableView::self()
{
    return std::static_pointer_cast<CMSPhotosTableView>(sharedView());
}

void CMSPhotosTableView::loadSubviewWithFrame(const CGRect& frame)
{
    setFrame(frame);
    // The constructor leaves the service without a delegate; without this line its answers would
    // not arrive here.
    m_service->delegate = std::dynamic_pointer_cast<RequestDelegate>(self());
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
    // Loading more stays hidden until a page or the cache has set m_more.
    m_tableView->setLoadMoreViewHidden(true);
    addSubview(m_tableView);
}

// Pages ----------------------------------------------------------------------------

void CMSPhotosTableView::getPhotosList()
{
    // The service continues from the orderts of the last group. The search runs backwards and
    // passes over an ad, which has no such value: for group, ad, group, ad the third element
    // supplies it. The first page, or a list without groups, sends 0.
    double orderts = 0;
    if (m_service->pageIndex != 0) {
        for (auto it = m_photosArray.rbegin(); it != m_photosArray.rend(); ++it) {
            if (auto group = groupOf(*it)) {
                orderts = group->orderts;
                break;
            }
        }
    }
    m_service->getCMSPicGroupWithStrategyID_andMenuID_orderts(static_cast<int32_t>(m_strategyID), static_cast<int32_t>(m_menuID), orderts);
}

void CMSPhotosTableView::pullTableViewDidTriggerRefresh(PullTableView&)
{
    // Has to be reset before the request: getPhotosList then sends 0, and takePage replaces the
    // rows instead of adding to them.
    m_service->pageIndex = 0;
    getPhotosList();
}

void CMSPhotosTableView::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    ++m_service->pageIndex;
    getPhotosList();
}

void CMSPhotosTableView::ReloadTableViewWithCache()
{
    // The cache stands for the first page only, so once later pages have been asked for it must
    // not replace them.
    if (m_service->pageIndex != 0)
        return;
    RequestResult cached = m_service->getCacheDataWithStrategyID_andMenuID(static_cast<int32_t>(m_strategyID), static_cast<int32_t>(m_menuID));
    // takePage needs a list model, so an answer without one is not passed on. The table is
    // reloaded either way.
    if (cached.modelAs<StrategyImageGrpList>()) {
        takePage(cached, true);
        useCachedAd();
        m_tableView->setLoadMoreViewHidden(m_more == 0);
    }
    m_tableView->reloadData();
}

// The caller must have checked that the answer holds a StrategyImageGrpList, since the pointer is
// used here unchecked.
void CMSPhotosTableView::takePage(const RequestResult& page, bool fromCache)
{
    // A cached or first page starts the list anew and drops the ad with it. Later pages are added
    // at the end.
    if (fromCache || m_service->pageIndex < 1) {
        m_photosArray.clear();
        m_hyAd.reset();
    }
    // Models of another type are left out, so a group element made here is not null.
    for (const auto& model : page.modelAs<StrategyImageGrpList>()->array) {
        if (auto group = std::dynamic_pointer_cast<StrategyImageGrp>(model))
            m_photosArray.emplace_back(group);
    }
    // Callers hide the load-more view when this is 0.
    m_more = page.value["more"].longValue();
}

void CMSPhotosTableView::placeAd(const std::shared_ptr<HyAd>& ad)
{
    if (!ad)
        return;
    // One ad row at most: a later page's ad takes the earlier one's place.
    std::erase_if(m_photosArray, [](const Element& element) { return adOf(element) != nullptr; });
    m_hyAd = ad;
    // With fewer than 3 groups the ad goes last, so 2 groups put it in the third row. With 3 or
    // more it becomes the second row, at index 1. The count is taken after the old ad is gone, so
    // it covers groups only.
    if (m_photosArray.size() < 3)
        m_photosArray.emplace_back(ad);
    else
        m_photosArray.insert(m_photosArray.begin() + 1, ad);
}

// Places the stored ad without a request. The requester may be made here without a delegate, as
// the cached answer is returned directly. No cache, or no ad for this position, leaves the rows
// unchanged.
void CMSPhotosTableView::useCachedAd()
{
    if (!m_hyRequest)
        m_hyRequest = std::make_shared<HYRequester>();
    auto cached = m_hyRequest->getHYADCacheWithGroup(kAdGroup);
    if (!cached)
        return;
    auto found = cached->find(kAdPosition);
    if (found != cached->end())
        placeAd(found->second);
}

void CMSPhotosTableView::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    m_requestFailed = false;
    // Needs the null check because the requester is made only when first used.
    if (m_hyRequest && &request == m_hyRequest.get()) {
        // The ad answer ends the page it waited for, a load-more page too.
        placeAd(result.modelForKey<HyAd>(kAdPosition));
        m_tableView->reloadData();
        m_tableView->stopRefreshing();
        m_tableView->stopLoadingMore();
        return;
    }
    // Taking the group with std::exchange empties m_collectingGroup, so one tap is stored once
    // even if another answer follows.
    if (m_strategyPhotosListRequest && &request == m_strategyPhotosListRequest.get()) {
        // The group asked for, wherever a refresh has moved its row since.
        if (auto group = std::exchange(m_collectingGroup, nullptr))
            storeFavorite(group, m_strategyPhotosListRequest->archivedAnswerWithID(group->picGroupId).value_or(Value()));
        return;
    }
    // The two side requests are handled above; from here on only the page service is meant.
    if (&request != m_service.get())
        return;
    if (!result.modelAs<StrategyImageGrpList>()) {
        // A menu without groups: nothing to add, but the pull ends.
        m_tableView->stopRefreshing();
        m_tableView->stopLoadingMore();
        m_tableView->reloadData();
        return;
    }
    // pageIndex still has the value the pull gave it, and takePage uses it to choose between
    // replacing and adding.
    takePage(result, false);
    // The size includes an ad already placed. A first page of 10 groups passes; with its ad the
    // list has 11, so the next page skips this step.
    if (m_photosArray.size() <= kPageSize) {
        auto lastAdFetch = Config::lastRefreshDateForKey(kAdCacheKey);
        // timeIntervalSinceNow is negative for a past date, hence fabs. An ad fetched 1800 seconds
        // ago is taken from the cache; at 1801 seconds, or if none was ever fetched, a new one is
        // requested.
        if (!lastAdFetch || std::fabs(lastAdFetch->timeIntervalSinceNow()) >= 1801) {
            if (!m_hyRequest)
                m_hyRequest = std::make_shared<HYRequester>();
            // Set on each request, because useCachedAd may have made the requester without a
            // delegate.
            m_hyRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(self());
            m_hyRequest->getHYADWithGroup(kAdGroup);
            // The pull is left running and the table is not reloaded yet, so the groups and the ad
            // appear together when the ad answer arrives.
            m_tableView->setLoadMoreViewHidden(m_more == 0);
            return;
        }
        useCachedAd();
    }
    // Reached with the ad already placed from the cache, or on a later page that needs none, so
    // the pull can end at once.
    m_tableView->setLoadMoreViewHidden(m_more == 0);
    m_tableView->stopRefreshing();
    m_tableView->stopLoadingMore();
    m_tableView->reloadData();
}

// Serves all the requests alike. A page that was waiting for its ad has its pull ended here too
// when the ad request fails.
void CMSPhotosTableView::requestFailed_errorCode(RequestHelper&, int32_t)
{
    m_requestFailed = true;
    m_tableView->setRequestFailed(true);
    m_hyAd.reset();
    // Used instead of stopRefreshing, which is kept for answers that succeeded.
    m_tableView->stopRefreshingUnRefreshDate();
    m_tableView->refreshTable();
    m_tableView->stopLoadingMore();
}

// Favourites --------------------------------------------------------------------------

const CMSPhotosTableView::Element* CMSPhotosTableView::imageGrpFromImageList(long index) const
{
    if (index < 0 || index >= static_cast<long>(m_photosArray.size()))
        return nullptr;
    return &m_photosArray[static_cast<size_t>(index)];
}

void CMSPhotosTableView::imageListCollect(long index)
{
    // The index comes from a button's tag and may be out of date or point to an ad; either way
    // nothing happens.
    auto* element = imageGrpFromImageList(index);
    auto group = element ? groupOf(*element) : nullptr;
    if (!group)
        return;
    m_collectingGroup = group;
    auto personal = PersonalDatabaseManager::sharePersonalDatabaseManager();
    // Removing a favourite needs only the local database, so this path finishes without a request.
    if (personal->photoGroupIsFavoriteWithID(group->picGroupId)) {
        personal->setFavorited_withPhotoGroup(false, group);
        m_tableView->reloadData();
        ToastPresenter::showMessage("取消收藏成功");
        return;
    }
    auto fetched = Config::lastRefreshDateForKey(StrategyPhotosListRequest::refreshKeyForGroup(group->picGroupId));
    // A favourite is stored with its pictures, so their list must be recent. One that was never
    // fetched, or is older than kPicturesRefreshInterval, is requested again.
    bool stale = !fetched || std::fabs(fetched->timeIntervalSinceNow()) > kPicturesRefreshInterval;
    if (!m_strategyPhotosListRequest) {
        m_strategyPhotosListRequest = std::make_shared<StrategyPhotosListRequest>();
        m_strategyPhotosListRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(self());
    }
    if (stale) {
        // The favourite is not stored yet: requestSuccessed_result does that with
        // m_collectingGroup once the pictures are in.
        m_strategyPhotosListRequest->getPhotosLiswithID(group->picGroupId);
        return;
    }
    // A recent list is read from the archive, so the favourite is stored within this call.
    storeFavorite(group, m_strategyPhotosListRequest->archivedAnswerWithID(group->picGroupId).value_or(Value()));
    DataReporter::trackEventFavoriteWithContent("图片");
}

void CMSPhotosTableView::storeFavorite(const std::shared_ptr<StrategyImageGrp>& group, const Value& picturesAnswer)
{
    // The pictures are put into the group as JSON text before it is written, so the stored
    // favourite includes them. An answer that cannot be turned into text leaves an empty string.
    group->photos = parseJSONString(picturesAnswer).value_or("");
    // The database is written before the reload, because the cell reads the button's state from
    // it.
    PersonalDatabaseManager::sharePersonalDatabaseManager()->setFavorited_withPhotoGroup(true, group);
    m_tableView->reloadData();
    ToastPresenter::showMessage("收藏成功");
}

// Rows ----------------------------------------------------------------------------------

std::string CMSPhotosTableView::adReportPosition() const
{
    // Type 1 is reported as 手游. Any other type, and a missing zone detail, is reported as 端游.
    bool mobile = m_strategyDetail && m_strategyDetail->type == 1;
    return std::string("头条/攻略/") + (mobile ? "手游" : "端游") + "/攻略详情页/游戏图片/列表广告2位";
}

long CMSPhotosTableView::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_photosArray.size());
}

CGFloat CMSPhotosTableView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    auto* element = imageGrpFromImageList(indexPath.row());
    if (!element)
        return 0;
    // For an ad groupOf gives null, and hightforData answers null with the fixed ad height of 150.
    return CMSPhotosCell::hightforData(groupOf(*element).get());
}

std::shared_ptr<UITableViewCell> CMSPhotosTableView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CMSPhotosCell>(tableView.dequeueReusableCellWithIdentifier(CMSPhotosCell::kReuseIdentifier));
    // What is set here is the same for each row and is done once per cell. What depends on the row
    // is set below on each use.
    if (!cell) {
        cell = std::make_shared<CMSPhotosCell>();
        cell->setBackgroundColor(UIColor::clearColor());
        cell->setSelectedBackgroundView(std::make_shared<UIView>(cell->frame()));
        cell->collectDelegate = std::dynamic_pointer_cast<CMSPhotosCellCollectDelegate>(self());
    }
    const Element& element = m_photosArray[static_cast<size_t>(indexPath.row())];
    if (auto ad = adOf(element)) {
        cell->layoutSubviewsWithAd(ad);
        // Runs each time the table asks for the ad's cell, so scrolling the ad back into view can
        // report it again.
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(false, ad->originalityId,
            ad->custom ? ad->custom->ad_title : "", adReportPosition());
        ad->show();
        return cell;
    }
    // A reused cell still has the tag of its earlier row. Row 3 gets 103, from which the cell gets
    // back 3 when the button is tapped.
    cell->collectBtn()->setTag(indexPath.row() + CMSPhotosCell::kCollectTagBase);
    cell->layoutSubviewsWithData(groupOf(element));
    return cell;
}

void CMSPhotosTableView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, false);
    auto* element = imageGrpFromImageList(indexPath.row());
    if (!element) {
        ToastPresenter::showMessage("数据加载异常，请稍后重试");
        return;
    }
    // Ads are dealt with entirely here and do not reach the delegate, so the delegate is only
    // given groups.
    if (auto ad = adOf(*element)) {
        std::string position = adReportPosition();
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, ad->originalityId,
            ad->custom ? ad->custom->ad_title : "", position);
        // An ad tied to a game is reported a second time as a download. The flag passed is true
        // unless the ad's type is 2.
        if (!ad->gameId.empty())
            DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(ad->gameId, ad->gameName, ad->type != 2, position);
        ad->click();
        return;
    }
    // The delegate is held weakly; if it is gone the tap does nothing further.
    if (auto delegate = m_delegate.lock())
        delegate->cellSelectedWithColumn(groupOf(*element));
}

bool CMSPhotosTableView::respondsToSelector(std::string_view selector) const
{
    // Returns true for these four names and false for others. A further optional method has to be
    // added here before a caller that checks first will use it.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage";
}

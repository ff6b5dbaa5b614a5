/*
 * Shows a zone's picture groups and opens the pictures of a tapped one. A tap stores the group in
 * m_detail, then getPhotosLest takes the pictures from the cache or sends a request that is
 * answered in requestSuccessed_result. Both ways fill m_photosListArray and end in puchPhotoVC.
 * One request object serves all the groups, so an answer is checked against m_detail before it is
 * used.
 */
#include "Controller/Strategy/StrategyCMSImageViewController.h"

#include "Controller/Picture/PhotoViewController.h"
#include "Model/Picture/Picture.h"
#include "Model/Picture/PictureList.h"
#include "Protocol/Picture/StrategyPhotosListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/StrategyDetailInfo.h"
#include "foundation/Model/StrategyImageGrp.h"
#include "foundation/Utility.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

#include <cmath>

namespace {

// A null list gives an empty vector, and entries that are not a Picture are left out, so the
// result can be shorter than the list.
std::vector<std::shared_ptr<Picture>> picturesOf(const std::shared_ptr<PictureList>& list)
{
    std::vector<std::shared_ptr<Picture>> pictures;
    if (!list)
        return pictures;
    for (const auto& model : list->array) {
        if (auto picture = std::dynamic_pointer_cast<Picture>(model))
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

}

StrategyCMSImageViewController::StrategyCMSImageViewController() = default;

StrategyCMSImageViewController::~StrategyCMSImageViewController()
{
    // The request exists only after a first tap. Clearing its delegate keeps a request that
    // outlives the screen from answering to it.
    if (m_strategyPhotosListRequest)
        m_strategyPhotosListRequest->delegate.reset();
}

void StrategyCMSImageViewController::viewDidLoad()
{
    StrategyBaseViewController::viewDidLoad();
    m_photoTableView = std::make_shared<CMSPhotosTableView>();
    m_photoTableView->setBackgroundColor(UIColor::clearColor());
    m_photoTableView->loadSubviewWithFrame(view()->bounds());
    m_photoTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_photoTableView->tableView()->setTableRefreshID(kTableRefreshId);
    // The ids, the zone and the delegate are handed over before the cached reload and the refresh
    // below, so both start with them in place.
    m_photoTableView->setStrategyID(strategyID());
    m_photoTableView->setMenuID(menuID());
    m_photoTableView->setStrategyDetail(strategyDetail());
    m_photoTableView->setDelegate(std::dynamic_pointer_cast<CMSPhotosTableViewDelegate>(sharedController()));
    m_photoTableView->ReloadTableViewWithCache();
    m_photoTableView->tableView()->showLoading();
    m_photoTableView->tableView()->setContentOffset(CGPointZero);
    m_photoTableView->autoRefresh();
    view()->addSubview(m_photoTableView);
}

void StrategyCMSImageViewController::viewWillAppear(bool animated)
{
    StrategyBaseViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName("攻略图片详情页" + (strategyDetail() ? strategyDetail()->name : std::string()));
}

void StrategyCMSImageViewController::cellSelectedWithColumn(const std::shared_ptr<StrategyImageGrp>& group)
{
    if (!group)
        return;
    // This has to come first, since getPhotosLest reads m_detail without a null check.
    m_detail = group;
    getPhotosLest();
}

void StrategyCMSImageViewController::getPhotosLest()
{
    if (!m_strategyPhotosListRequest) {
        m_strategyPhotosListRequest = std::make_shared<StrategyPhotosListRequest>();
        m_strategyPhotosListRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    // A group with no recorded load counts as loaded at Date(0), which is old enough to force a
    // fetch.
    Date loaded = Config::lastRefreshDateForKey(StrategyPhotosListRequest::refreshKeyForGroup(m_detail->picGroupId)).value_or(Date(0));
    // The absolute value also catches a load date in the future, as after the clock is set back:
    // more than 1800 s off in either direction fetches again. Pictures loaded 1000 s ago, or
    // exactly 1800 s ago, come from the cache.
    if (std::fabs(Date::now().timeIntervalSinceDate(loaded)) > kPicturesLifetime) {
        m_strategyPhotosListRequest->getPhotosLiswithID(m_detail->picGroupId);
        return;
    }
    m_photosListArray = picturesOf(m_strategyPhotosListRequest->getCacheDataWithID(m_detail->picGroupId));
    puchPhotoVC();
}

void StrategyCMSImageViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (!m_strategyPhotosListRequest || &request != m_strategyPhotosListRequest.get() || !m_detail)
        return;
    // Only the pictures of the group tapped last.
    if (m_strategyPhotosListRequest->picGroupID != m_detail->picGroupId)
        return;
    m_photosListArray = picturesOf(result.modelAs<PictureList>());
    puchPhotoVC();
}

void StrategyCMSImageViewController::puchPhotoVC()
{
    // Outside a navigation controller there is nowhere to push, so the loaded pictures just stay
    // in m_photosListArray.
    auto* navigation = navigationController();
    if (!navigation || !m_detail)
        return;
    auto viewer = std::make_shared<PhotoViewController>(m_photosListArray, 0, m_detail->title);
    viewer->navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(m_detail->title));
    navigation->pushViewController_animated(viewer, true);
}

#include "Controller/Strategy/StrategyCMSImageViewController.h"

#include "Controller/Picture/PhotoViewController.h"
#include "Model/Picture/Picture.h"
#include "Model/Picture/PictureList.h"
#include "Protocol/Picture/StrategyPhotosListRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/ToastPresenter.h"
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

StrategyCMSImageViewController::StrategyCMSImageViewController()
    : StrategyBaseViewController("StrategyCMSImageViewController")
{
}

void StrategyCMSImageViewController::viewDidLoad()
{
    StrategyBaseViewController::viewDidLoad();
    m_photoTableView = std::make_shared<CMSPhotosTableView>();
    m_photoTableView->setBackgroundColor(UIColor::clearColor());
    m_photoTableView->loadSubviewWithFrame(view()->bounds());
    m_photoTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_photoTableView->tableView()->setTableRefreshID("photosTableView+224234ddsa");
    m_photoTableView->setStrategyID(strategyID());
    m_photoTableView->setMenuID(menuID());
    m_photoTableView->setStrategyDetail(strategyDetail());
    m_photoTableView->setDelegate(std::dynamic_pointer_cast<CMSPhotosTableViewDelegate>(sharedController()));
    m_photoTableView->ReloadTableViewWithCache();
    m_photoTableView->tableView()->showLoading();
    m_photoTableView->tableView()->setContentOffset_animated(CGPointZero, false);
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
    m_detail = group;
    getPhotosLest();
}

void StrategyCMSImageViewController::getPhotosLest()
{
    if (!m_strategyPhotosListRequest) {
        m_strategyPhotosListRequest = std::make_shared<StrategyPhotosListRequest>();
        m_strategyPhotosListRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    auto loaded = Config::lastRefreshDateForKey(StrategyPhotosListRequest::refreshKeyForGroup(m_detail->picGroupId));
    double age = std::fabs(Date::now().timeIntervalSince1970() - (loaded ? loaded->timeIntervalSince1970() : 0));
    if (age > kPicturesRefreshInterval) {
        m_strategyPhotosListRequest->getPhotosLiswithID(m_detail->picGroupId);
        return;
    }
    auto cached = m_strategyPhotosListRequest->getCacheDataWithID(m_detail->picGroupId);
    m_photosListArray.clear();
    for (const auto& element : *cached)
        m_photosListArray.push_back(std::dynamic_pointer_cast<Picture>(element));
    puchPhotoVC();
}

void StrategyCMSImageViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request != m_strategyPhotosListRequest.get())
        return;
    m_photosListArray.clear();
    if (auto pictures = result.modelAs<PictureList>()) {
        for (const auto& element : *pictures)
            m_photosListArray.push_back(std::dynamic_pointer_cast<Picture>(element));
    }
    puchPhotoVC();
}

void StrategyCMSImageViewController::puchPhotoVC()
{
    if (!m_detail)
        return;
    if (m_photosListArray.empty()) {
        ToastPresenter::showMessage(kEmptyGroupText);
        return;
    }
    auto viewer = std::make_shared<PhotoViewController>(m_photosListArray, 0, m_detail->title);
    viewer->navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(m_detail->title));
    pushScreen(viewer);
}

#pragma once

#include "Controller/Picture/CMSPhotosTableView.h"
#include "Controller/Strategy/StrategyBaseViewController.h"

#include <memory>
#include <vector>

class Picture;
class StrategyPhotosListRequest;

// The picture groups of a zone's picture menu; a group opens in the
// full-screen viewer with its pictures, fetched when the archived ones are
// over 1800 s old.
class StrategyCMSImageViewController : public StrategyBaseViewController, public CMSPhotosTableViewDelegate {
public:
    static constexpr double kPicturesRefreshInterval = 1800;
    static constexpr const char* kEmptyGroupText = "内容暂时为空，敬请期待～";

    StrategyCMSImageViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void cellSelectedWithColumn(const std::shared_ptr<StrategyImageGrp>& group) override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;

    const std::shared_ptr<CMSPhotosTableView>& photoTableView() const { return m_photoTableView; }
    const std::shared_ptr<StrategyImageGrp>& detail() const { return m_detail; }

private:
    void getPhotosLest();
    // Opens the viewer on the group's pictures; a group without pictures
    // has nothing to show and says so instead.
    void puchPhotoVC();

    std::shared_ptr<CMSPhotosTableView> m_photoTableView;
    std::shared_ptr<StrategyPhotosListRequest> m_strategyPhotosListRequest;
    std::vector<std::shared_ptr<Picture>> m_photosListArray;
    std::shared_ptr<StrategyImageGrp> m_detail;
};

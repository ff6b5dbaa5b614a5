/*
 * Declares the picture screen, which is both a page of the strategy zone and the delegate of its
 * own groups table. The table reports a tap through cellSelectedWithColumn, and the request
 * reports back through requestSuccessed_result.
 */
#pragma once

#include "Controller/Picture/CMSPhotosTableView.h"
#include "Controller/Strategy/StrategyBaseViewController.h"

#include <memory>
#include <vector>

class Picture;
class StrategyImageGrp;
class StrategyPhotosListRequest;

// The picture groups of a zone's picture menu; a tapped group's pictures,
// fetched at most every 1800 s, open in the full-screen viewer.
class StrategyCMSImageViewController : public StrategyBaseViewController, public CMSPhotosTableViewDelegate {
public:
    // In seconds; the age must exceed this before a group is fetched again.
    static constexpr double kPicturesLifetime = 1800;
    static constexpr const char* kTableRefreshId = "photosTableView+224234ddsa";

    StrategyCMSImageViewController();
    ~StrategyCMSImageViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void cellSelectedWithColumn(const std::shared_ptr<StrategyImageGrp>& group) override;
    // This replaces the base's answer, so "refreshButtonClicked" gets false on this screen.
    bool respondsToSelector(std::string_view selector) const override { return selector == "cellSelectedWithColumn"; }
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;

    const std::shared_ptr<CMSPhotosTableView>& photoTableView() const { return m_photoTableView; }
    const std::shared_ptr<StrategyImageGrp>& detail() const { return m_detail; }

private:
    // Needs m_detail to be set; cellSelectedWithColumn does so just before the call.
    void getPhotosLest();
    void puchPhotoVC();

    std::shared_ptr<CMSPhotosTableView> m_photoTableView;
    // Made on the first tap and then reused for each group.
    std::shared_ptr<StrategyPhotosListRequest> m_strategyPhotosListRequest;
    std::vector<std::shared_ptr<Picture>> m_photosListArray;
    // The group tapped last: it picks the pictures to load, filters the answers and names the
    // viewer.
    std::shared_ptr<StrategyImageGrp> m_detail;
};

#pragma once

#include "Controller/Picture/CMSPhotosCell.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

class CMSPicGroupRequest;
class HYRequester;
class HyAd;
class PullTableView;
class StrategyDetailInfo;
class StrategyImageGrp;
class StrategyPhotosListRequest;

// Told which picture group of the list was tapped.
class CMSPhotosTableViewDelegate : public virtual NSObjectProtocol {
public:
    virtual void cellSelectedWithColumn(const std::shared_ptr<StrategyImageGrp>&) { }
};

// The picture groups of one picture menu of a strategy zone, ten a page,
// with one list ad of group 8 among them (third row after two groups,
// second otherwise). A group's favourite button keeps the group with its
// picture list in the personal favourites, fetching the pictures when the
// archived ones are over 1800 s old. Main thread.
class CMSPhotosTableView : public UIView,
                           public PullTableViewDelegate,
                           public RequestDelegate,
                           public UITableViewDataSource,
                           public UITableViewDelegate,
                           public CMSPhotosCellCollectDelegate {
public:
    using Element = std::variant<std::shared_ptr<StrategyImageGrp>, std::shared_ptr<HyAd>>;

    static constexpr const char* kAdCacheKey = "embarrassed_pic_hy_ad_cache_key";
    static constexpr const char* kAdPosition = "picture_banner_AD_0021";
    static constexpr int64_t kAdGroup = 8;
    static constexpr double kPicturesRefreshInterval = 1800;
    static constexpr const char* kFailedText = "加载失败，点击这里重新试试";
    static constexpr const char* kEmptyText = "内容暂时为空，敬请期待～";

    CMSPhotosTableView();
    ~CMSPhotosTableView() override;

    void setDelegate(std::weak_ptr<CMSPhotosTableViewDelegate> delegate) { m_delegate = std::move(delegate); }
    void setStrategyID(int64_t strategyId) { m_strategyID = strategyId; }
    void setMenuID(int64_t menuId) { m_menuID = menuId; }
    void setStrategyDetail(std::shared_ptr<StrategyDetailInfo> detail) { m_strategyDetail = std::move(detail); }

    void loadSubviewWithFrame(const CGRect& frame);
    void ReloadTableViewWithCache();
    void autoRefresh() { getPhotosList(); }
    void getPhotosList();
    // The row element at the index; nothing beyond the rows.
    const Element* imageGrpFromImageList(long index) const;
    void imageListCollect(long index) override;

    const std::vector<Element>& photosArray() const { return m_photosArray; }
    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<HyAd>& hyAd() const { return m_hyAd; }

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return m_requestFailed; }
    std::string tipMessage() override { return m_requestFailed ? kFailedText : kEmptyText; }
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void takePage(const RequestResult& page, bool fromCache);
    void placeAd(const std::shared_ptr<HyAd>& ad);
    void useCachedAd();
    void storeFavorite(const std::shared_ptr<StrategyImageGrp>& group, const Value& picturesAnswer);
    std::string adReportPosition() const;
    std::shared_ptr<CMSPhotosTableView> self();

    std::weak_ptr<CMSPhotosTableViewDelegate> m_delegate;
    int64_t m_strategyID { 0 };
    int64_t m_menuID { 0 };
    std::shared_ptr<StrategyDetailInfo> m_strategyDetail;
    std::vector<Element> m_photosArray;
    long m_more { 0 };
    bool m_requestFailed { false };
    // The group whose pictures are being fetched for its favourite.
    std::shared_ptr<StrategyImageGrp> m_collectingGroup;
    std::shared_ptr<PullTableView> m_tableView;
    std::shared_ptr<CMSPicGroupRequest> m_service;
    std::shared_ptr<StrategyPhotosListRequest> m_strategyPhotosListRequest;
    std::shared_ptr<HYRequester> m_hyRequest;
    std::shared_ptr<HyAd> m_hyAd;
};

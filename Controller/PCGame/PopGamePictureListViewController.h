#pragma once

#include "UIHelper/PopMenuWatch.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class HYRequester;
class HyAd;
class PopGamePicture;
class PopGamePictureRequest;
class PullTableView;

// "图片": the pictures of one PC game, two to a row, paged by time stamp,
// with one list ad as the second row; a tap opens the picture viewer on
// all of them. A first page younger than half an hour is shown without
// asking.
class PopGamePictureListViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                                         public PullTableViewDelegate, public RequestDelegate, public AppLifeCycleRefreshing {
public:
    static constexpr double kRowHeight = 120;
    static constexpr int32_t kPageSize = 20;
    static constexpr double kFreshSeconds = 1800;
    static constexpr const char* kAdPosition = "picture_banner_AD_0021";
    static constexpr const char* kAdReportPosition = "头条/游戏/端游/游戏图片/列表广告2位";

    explicit PopGamePictureListViewController(int32_t gameCode);
    ~PopGamePictureListViewController() override;

    // The picture viewer on pictures given as (title, address), opened at
    // `index`.
    static std::shared_ptr<UIViewController> photoViewer(const std::vector<std::pair<std::string, std::string>>& pictures, long index,
        const std::string& title);

    int32_t gameCode() const { return m_gameCode; }
    // Set before the screen loads: a "more" button whose menu leads to the
    // first screen.
    bool isShowHomepage() const { return m_isShowHomepage; }
    void setIsShowHomepage(bool show) { m_isShowHomepage = show; }
    const std::vector<std::shared_ptr<PopGamePicture>>& picList() const { return m_picList; }
    const std::shared_ptr<HyAd>& hyAdvertisement() const { return m_hyAdvertisement; }
    PullTableView* pictureListTableView() const { return m_pictureListTableView.get(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void autoRefreshList();
    void returnBackItemPressed();
    void refreshAfterBecomeActive() override;
    void didTapCell(const std::shared_ptr<PopGamePicture>& picture);

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    const std::shared_ptr<PopGamePictureRequest>& popGamePictureRequest();
    const std::shared_ptr<HYRequester>& adRequester();
    std::string refreshTimeKey() const;
    bool isFresh() const;
    void takePage(const Value& page);
    // The picture pair a row shows, or none for the ad row.
    std::optional<size_t> pairOfRow(long row) const;
    std::shared_ptr<UITableViewCell> adCell(UITableView& tableView);

    int32_t m_gameCode;
    std::shared_ptr<PullTableView> m_pictureListTableView;
    std::shared_ptr<PopGamePictureRequest> m_popGamePictureRequest;
    std::shared_ptr<HYRequester> m_adRequester;
    std::vector<std::shared_ptr<PopGamePicture>> m_picList;
    bool m_hasList = false;
    std::shared_ptr<HyAd> m_hyAdvertisement;
    long m_more = 0;
    bool m_needResetData = false;
    bool m_isShowHomepage = false;
    PopMenuWatch m_menuWatch;
};

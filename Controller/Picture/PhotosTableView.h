#pragma once

#include "Controller/Picture/PhotosDetailViewController.h"
#include "Protocol/Picture/PhotosDataService.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <optional>
#include <string>

class Column;
class HYRequester;
class HyAd;
class Photos;
class PullTableView;

// What the funny-picture list asks of its owner.
class PhotosTableViewDelegate : public virtual NSObjectProtocol {
public:
    // A refresh was pulled before a section was chosen.
    virtual void columnRefresh() { }
};

class PhotosTableViewDataSource : public virtual NSObjectProtocol {
public:
    // The name of the section shown, for reports.
    virtual std::string clumnName() { return {}; }
};

// The funny-picture groups of one picture section, newest first, ten a
// page by publish date, with at most one list ad among them (second row,
// or after the groups of a short archived page). Opened groups turn grey
// and stay so: each section keeps its read marks in a file of its own
// ("Embarrassed_<section id>" in the data-cache folder), and the read-mark
// store of the database keeps them all. A tap opens the group's detail
// page. Main thread.
class PhotosTableView : public UIView,
                        public PullTableViewDelegate,
                        public PhotosDataServiceDelegate,
                        public IsReadDelegate,
                        public UITableViewDataSource,
                        public UITableViewDelegate,
                        public RequestDelegate {
public:
    static constexpr const char* kAdPosition = "picture_banner_AD_0021";
    static constexpr int64_t kAdGroup = 8;
    static constexpr double kRefreshInterval = 1800;
    static constexpr const char* kFailedText = "加载失败，点击这里重新试试";
    static constexpr const char* kEmptyText = "内容暂时为空，敬请期待～";
    static constexpr const char* kBrokenAdText = "数据加载异常，请稍后重试";

    PhotosTableView();
    ~PhotosTableView() override;

    void setDelegate(std::weak_ptr<PhotosTableViewDelegate> delegate) { m_delegate = std::move(delegate); }
    void setDataSource(std::weak_ptr<PhotosTableViewDataSource> dataSource) { m_dataSource = std::move(dataSource); }

    void loadSubviewWithFrame(const CGRect& frame);
    void setSelectColumn(const std::shared_ptr<Column>& column);
    void ReloadTableViewWithCache();
    void autoRefresh();
    void clearMemory();
    void getPhotosList();
    // The screen's section list failed with no section to show: the failed
    // page, whose tap asks the screen for its sections again.
    void showSectionsFailed();
    // "囧图/<section name>", the page name of the list's reports.
    std::string description() const;
    static std::string refreshTimeKeyForSection(int64_t sectionId);

    const std::shared_ptr<Column>& clickedColumn() const { return m_clickedColumn; }
    const std::shared_ptr<PullTableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<PhotosDataService>& service() const { return m_service; }
    const std::shared_ptr<HyAd>& hyAd() const { return m_hyAd; }
    double maxPublicDate() const { return m_maxPublicDate; }
    long groupCount() const;
    long rowCount() const;
    // The group of a row; null for the ad row and beyond the rows.
    std::shared_ptr<Photos> groupAtRow(long row) const;
    bool isAdRow(long row) const;

    void getPhotosDataSuccess(bool success) override;
    void callbackForRead(const std::shared_ptr<Photos>& group) override;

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

protected:
    // Whether the list puts a list ad among its groups.
    virtual bool showsListAd() const { return true; }
    bool isRead(const Photos& group) const;
    // The section's read-mark file holds the group.
    bool hasReadMark(const Photos& group) const;
    // In the section's file and in the database's store.
    void markRead(const Photos& group);
    const std::optional<long>& clickRow() const { return m_clickRow; }

private:
    std::shared_ptr<PhotosTableView> self();
    int64_t sectionId() const;
    void placeAd(std::shared_ptr<HyAd> ad, long row);
    void finishLoading();
    void openGroup(const std::shared_ptr<Photos>& group, long row);
    void clickAd(long row);
    void updateFooter();
    static std::string readMarksPathForSection(int64_t sectionId);
    void loadReadMarks();

    std::weak_ptr<PhotosTableViewDelegate> m_delegate;
    std::weak_ptr<PhotosTableViewDataSource> m_dataSource;
    std::shared_ptr<PullTableView> m_tableView;
    std::shared_ptr<Column> m_clickedColumn;
    std::shared_ptr<PhotosDataService> m_service;
    double m_maxPublicDate { 0 };
    std::optional<long> m_clickRow;
    // The shown section's read marks: group id text to "".
    Dictionary m_readedDictionary;
    std::shared_ptr<HYRequester> m_hyRequest;
    std::shared_ptr<HyAd> m_hyAd;
    // The ad's row while there is one.
    long m_adRow { 0 };
    bool m_isLoading { false };
    bool m_requestFailed { false };
};

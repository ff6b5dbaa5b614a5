#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/services/SKStoreProductViewControllerDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

class App;
class ProtocolGetapp;
class PullTableView;

// "应用推荐": the recommended apps two to a row, each opening its App
// Store page. The last list is kept, so it shows at once; the server is
// asked again at most every half hour (or whenever nothing is kept).
class ApplyRecomViewController : public BaseUIViewController, public PullTableViewDelegate, public UITableViewDataSource,
                                 public UITableViewDelegate, public RequestDelegate, public SKStoreProductViewControllerDelegate {
public:
    static constexpr const char* kRefreshKey = "Last-refrehTime";
    static constexpr double kRefreshInterval = 1800;
    static constexpr const char* kRowIdentifier = "DefaultTavoTableViewCell";

    ApplyRecomViewController();
    ~ApplyRecomViewController() override;

    // The my page's "精选应用" sets it: only the reported page name changes.
    bool isFromMy() const { return m_isFromMy; }
    void setIsFromMy(bool fromMy) { m_isFromMy = fromMy; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void getDataSource();
    void backToSquareView();
    // The report of a tap on the app at `position` (from 1), then its page.
    static void openApp(const App& app, size_t position);

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void productViewControllerDidFinish(SKStoreProductViewController& sheet) override;

    bool respondsToSelector(std::string_view selector) const override;
    void pullTableViewDidTriggerRefresh(PullTableView& tableView) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;

    const std::shared_ptr<PullTableView>& tableViews() const { return m_tableViews; }
    const std::vector<std::shared_ptr<App>>& dataArray() const { return m_dataArray; }
    const std::shared_ptr<ProtocolGetapp>& appRequest();

private:
    std::string pageName() const;
    void appTapped(const std::shared_ptr<App>& app);

    bool m_isFromMy { false };
    bool m_requestFailed { false };
    std::shared_ptr<PullTableView> m_tableViews;
    std::vector<std::shared_ptr<App>> m_dataArray;
    std::shared_ptr<ProtocolGetapp> m_appRequest;
};

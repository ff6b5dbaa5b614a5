#pragma once

#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "shell/BaseUIViewController.h"

#include <memory>

class JumboStatusView;
class PullTableView;
class QGClassifyRequest;
class UIControl;

// The mobile-game categories screen "分类": a grid of category tiles, two a
// row, each a picture with the category's name on a caption strip; a tap
// opens the category's game list.
class GameClassifyViewController : public BaseUIViewController, public UITableViewDataSource, public UITableViewDelegate,
                                   public PullTableViewDelegate, public RequestDelegate {
public:
    GameClassifyViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Rows of one or two category dictionaries from the answer: pairs of
    // dictionaries by position, and a last odd dictionary alone.
    static Array rowsOfCategories(const Value& categories);
    // The categories with a positive id, in order.
    static Array categoriesWithIds(const Value& categories);
    // The sort column a tile at a grid place opens the list on.
    static long selectIndexForTile(long index);

    void itemClick(UIControl& sender);
    const std::shared_ptr<JumboStatusView>& stateView(long state);
    void showStatView(long state);
    void refreshButtonCheck();
    void goBack();
    void searchAction();

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    bool respondsToSelector(std::string_view selector) const override;
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    const Array& dataItems() const { return m_dataItems; }
    const Array& list() const { return m_list; }
    const std::shared_ptr<PullTableView>& classifyTableView() const { return m_classifyTableView; }
    const std::shared_ptr<JumboStatusView>& statusView() const { return m_statusView; }
    long classifyDataState() const { return m_classifyDataState; }

private:
    void statusTapped(UIControl& sender);

    std::shared_ptr<PullTableView> m_classifyTableView;
    std::shared_ptr<QGClassifyRequest> m_request;
    std::shared_ptr<JumboStatusView> m_statusView;
    long m_classifyDataState = 0;
    Array m_dataItems;
    Array m_list;
};

#pragma once

#include "Controller/Game/ClassifySelectViewDelegate.h"
#include "Controller/Game/GameListViewController.h"
#include "Controller/Game/PhoneFilterChoice.h"
#include "foundation/Protocol/RequestDelegate.h"

#include <array>
#include <memory>
#include <string>

class FullSelectView;
class Game;
class QGClassifyRequest;
class QGGameListRequest;
class UIControl;

// The mobile-game lists of the game library: the 99 picks, the total rank
// and the fastest risers on the bar's list buttons, and the find-games list
// behind its switch, filtered by score, category, single-player or online,
// and sort order in a panel over the list. A row opens its game; its button
// downloads or subscribes it.
class PhoneGameListViewController : public GameListViewController, public RequestDelegate, public ClassifySelectViewDelegate {
public:
    // The list shown.
    static constexpr int32_t kTotal = 0;
    static constexpr int32_t kNinePicks = 1;
    static constexpr int32_t kRising = 2;
    static constexpr int32_t kFindGames = 3;
    static constexpr CGFloat kPanelHeight = 200;

    PhoneGameListViewController();

    void viewDidLoad() override;

    int32_t phoneListDataType() const { return m_phoneListDataType; }
    // The request of the list shown; the find-games request follows the
    // current filter choice.
    std::shared_ptr<QGGameListRequest> phoneListRequest();
    // The find-games address path (false) or cache key (true).
    std::string urlORcacheKey(bool cacheKey) const;
    const Array& dataArray() const;
    std::shared_ptr<Game> takeValueIndexPath_tableView(const NSIndexPath& indexPath, const UITableView& table) const;
    const Array& zhaoyouxiItems() const { return m_filter.items(); }
    const Array& userSelectArray() const { return m_filter.selection(); }
    const std::shared_ptr<FullSelectView>& selectView() const { return m_selectView; }

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    bool respondsToSelector(std::string_view selector) const override;
    void stopPullTableViewLoad();

    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_accessoryButtonTappedForRowWithIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void btnClicked_event(UIControl& sender);

    long numberOfSectionsInClassifySelectView() override;
    long numberOfRowsInSection(long section) override;
    std::string titleForRowAtIndexPath(const NSIndexPath& indexPath) override;
    void selectRowAtIndexPath_selectArray(const NSIndexPath& indexPath, const Array& selection) override;

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void showSelectView();
    void hideSelectView();

private:
    void listButtonPressed(UIButton& button);
    void zhaoButtonPressed(UIButton& toggle);
    std::shared_ptr<QGGameListRequest> requestForType(int32_t type);
    Array& itemsOf(int32_t type);
    // The list type a request belongs to; -1 for another request.
    int32_t typeOfRequest(const RequestHelper& request) const;
    void startCategoryRequest();
    std::string listName() const;

    int32_t m_phoneListDataType = kTotal;
    std::array<std::shared_ptr<QGGameListRequest>, 4> m_requests;
    std::array<Array, 4> m_items;
    std::shared_ptr<QGClassifyRequest> m_zhaoRequest;
    std::shared_ptr<FullSelectView> m_selectView;
    PhoneFilterChoice m_filter;
    CGFloat m_lastContentOffset = 0;
};

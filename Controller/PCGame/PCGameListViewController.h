#pragma once

#include "Controller/Game/ClassifySelectViewDelegate.h"
#include "Controller/Game/GameListViewController.h"
#include "foundation/Protocol/RequestDelegate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class FullSelectDataRequest;
class FullSelectView;
class GameCodeGetDetailRequest;
class GamesGiftListRequest;
class PCListRequest;

// The "端游" page of the game library: the online total, the new games and
// the games in regular operation on the bar's three buttons, and the
// find-games list narrowed by five filters in a panel over it. Each list
// keeps its rows and page while the user switches, shows its stored first
// page at once and refreshes itself after half an hour. Rows carry the
// games' gift, live and recommendation marks; a tap opens the game's
// strategy zone, or its detail page when it has none.
class PCGameListViewController : public GameListViewController, public RequestDelegate, public ClassifySelectViewDelegate {
public:
    static constexpr int32_t kFindGames = 3;
    static constexpr size_t kFilters = 5;
    static constexpr CGFloat kPanelHeight = 220;
    static constexpr CGFloat kRowHeight = 89;
    static constexpr double kListLifetime = 1800;

    PCGameListViewController();

    void viewDidLoad() override;

    int32_t gameListDataType() const { return m_gameListDataType; }
    int32_t pageNum() const { return m_pageNum; }
    const Array& rowsOf(int32_t list) const { return m_lists[static_cast<size_t>(list)].rows; }
    const Array& zhaoyouxiArr() const { return m_zhaoyouxiArr; }
    const std::shared_ptr<FullSelectView>& selectView() const { return m_selectView; }
    const Dictionary& isLibaoDic() const { return m_isLibaoDic; }

    // The address of the shown list's page `pageNum`.
    std::string listAddress() const;
    void requestData() override;
    bool getCacheData();
    void showSelectView();
    void hideSelectView();

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool respondsToSelector(std::string_view selector) const override;

    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    long numberOfSectionsInClassifySelectView() override;
    long numberOfRowsInSection(long section) override;
    std::string titleForRowAtIndexPath(const NSIndexPath& indexPath) override;
    void selectRowAtIndexPath_selectArray(const NSIndexPath& indexPath, const Array& selection) override;

private:
    struct List {
        std::shared_ptr<PCListRequest> request;
        Array rows;
        long pageNum = 1;
        long rowCount = 0;
    };

    List& shownList() { return m_lists[static_cast<size_t>(m_gameListDataType)]; }
    void initRequestData();
    // The list a request belongs to; -1 for another request.
    int32_t listOfRequest(const RequestHelper& request) const;
    void listButtonPressed(UIButton& button);
    void zhaoButtonPressed(UIButton& toggle);
    // Ends the pull the table is in and cancels the list requests.
    void stopLoading();
    void showRows();
    bool isOld(const std::string& refreshKey) const;
    void RequestSelectData();
    void fandLiBaoData();
    void fandGameCodeDetailData();
    Array shownGameCodes() const;
    void takeListAnswer(int32_t list, const Value& page);
    void takeMarks(const Value& marks);
    void showFailure();
    const Value* filterEntry(long section, long row) const;

    int32_t m_gameListDataType = -1;
    std::array<int32_t, kFilters> m_filterValues {};
    int32_t m_pageNum = 1;
    std::array<List, 4> m_lists;
    std::vector<std::shared_ptr<PCListRequest>> m_requestArray;
    std::shared_ptr<FullSelectView> m_selectView;
    std::shared_ptr<FullSelectDataRequest> m_selectDataRequest;
    Array m_zhaoyouxiArr;
    std::shared_ptr<GamesGiftListRequest> m_gamesGiftListRequest;
    std::shared_ptr<GameCodeGetDetailRequest> m_gameCodeGetDetailRequest;
    Dictionary m_isLibaoDic;
    Dictionary m_isLiveDic;
    Dictionary m_isTuiJianDic;
    Dictionary m_isGonglueDic;
    CGFloat m_lastContentOffset = 0;
};

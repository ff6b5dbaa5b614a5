/*
 * Joins a gift table, its paging and its network answers in one view, which serves as the table's
 * data source and delegate, takes its pull and load-more events and receives the request results.
 * The owner supplies the list's word and game type through a delegate, so GiftListViewController
 * sets that delegate before it asks for the cached gifts. The same controller calls
 * loadSubviewWithFrame before it touches the table, then steers the list with autoRefreshList,
 * cancelLoadingList and clearMemory as columns change.
 */
#pragma once

#include "Controller/Gift/GiftListViewDelegate.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameGiftListRequest;
class Gift;
class GiftListRequest;
class PullTableView;

// The paged, pull-to-refresh list every gift list is built from: kind 0 a
// gift-centre column or the gift box, 1 one game's gifts, 2 search results.
// It asks its owner which list to show, shows the archived first page
// first, fetches pages of 20 and tells the owner about taps. Main thread.
class GiftListView : public UIView, public UITableViewDataSource, public UITableViewDelegate, public PullTableViewDelegate,
                     public RequestDelegate {
public:
    static constexpr int32_t kColumnsOrBox = 0;
    static constexpr int32_t kOneGame = 1;
    static constexpr int32_t kSearch = 2;
    // Shown to the user as an invitation to tap and retry after a failed load.
    static constexpr const char* kFailedText = "加载失败，点击这里重新试试";

    static std::shared_ptr<GiftListView> create();
    GiftListView();
    ~GiftListView() override;

    void loadSubviewWithFrame(const CGRect& frame);
    void getGiftListCache();
    void autoRefreshList();
    void cancelLoadingList();
    void clearMemory();
    std::string refreshTimeKey();

    // Returns null once the owner is gone, so check the result before using it.
    std::shared_ptr<GiftListViewDelegate> delegate() const { return m_delegate.lock(); }
    // Held weakly because the owner's view tree holds this list; a strong pointer back would make
    // a cycle that keeps both alive.
    void setDelegate(std::weak_ptr<GiftListViewDelegate> delegate) { m_delegate = std::move(delegate); }
    int32_t cellType() const { return m_cellType; }
    // Takes one of the three constants above and checks nothing.
    void setCellType(int32_t type) { m_cellType = type; }
    int32_t gameCode() const { return m_gameCode; }
    void setGameCode(int32_t code) { m_gameCode = code; }
    bool isControlTabbar() const { return m_isControlTabbar; }
    void setIsControlTabbar(bool control) { m_isControlTabbar = control; }
    int32_t pageIndex() const { return m_page; }
    // Refers to the list's own vector, not a copy, so later changes to the rows show through a
    // reference that a caller keeps.
    const std::vector<std::shared_ptr<Gift>>& giftList() const { return m_giftList; }
    const std::shared_ptr<PullTableView>& giftListTableView() const { return m_giftListTableView; }

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override;
    std::string tipMessage() override;
    std::shared_ptr<UIImage> tipIcon() override;
    bool respondsToSelector(std::string_view selector) const override;

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    std::string interfaceWord();
    std::string ownerGameType();
    const std::shared_ptr<GameGiftListRequest>& gameGiftListRequest();
    void getGiftListRequest();
    void giftlistData(const RequestResult& page);
    void markFailed();
    // Compares the word on each call instead of keeping a flag.
    bool isGiftBox() { return interfaceWord() == "mygift"; }

    std::weak_ptr<GiftListViewDelegate> m_delegate;
    std::shared_ptr<PullTableView> m_giftListTableView;
    std::vector<std::shared_ptr<Gift>> m_giftList;
    std::shared_ptr<GiftListRequest> m_listRequest;
    std::shared_ptr<GameGiftListRequest> m_gameGiftListRequest;
    // Page numbers start at 1, not 0.
    int32_t m_page = 1;
    // The default fits the gift centre, which creates its lists without setting a kind.
    int32_t m_cellType = kColumnsOrBox;
    int32_t m_gameCode = 0;
    bool m_isControlTabbar = true;
    bool m_requested = false;
};

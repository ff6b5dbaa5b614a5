/*
 * Declares one object that serves four game tables at once, acting as data source, row delegate,
 * pull delegate, filter panel delegate and request delegate. Each table sits in a slot of m_lists
 * beside its own request and rows. Callbacks hand over only a table or a request, so indexOfTable
 * and indexOfRequest are there to turn that argument back into a slot number. The filter choice is
 * held once, in m_filter, apart from the slots.
 */
#pragma once

#include "Controller/Game/ClassifySelectViewDelegate.h"
#include "Controller/Game/PhoneFilterChoice.h"
#include "UIHelper/PullTableViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"

#include <array>
#include <memory>
#include <string>

// Names are enough here, because the header holds or passes these types only by pointer, reference
// or shared_ptr. Code that uses their members must include their own headers.
class BaseUIViewController;
class ClassifySelectView;
class Game;
class PullTableView;
class QGGameListRequest;
class UIControl;

// The mobile lists of the game library: the 99 picks, the total rank, the
// fastest risers and the find-games list filtered by score, category,
// single-player or online, and sort order. It runs their requests, rows,
// buttons and the filter panel; the screen gives it its tables and the
// filter options.
class PhoneViewLogic : public PullTableViewDelegate, public ClassifySelectViewDelegate, public UITableViewDataSource,
                       public UITableViewDelegate, public RequestDelegate, public std::enable_shared_from_this<PhoneViewLogic> {
public:
    // Sizes m_lists, so valid slots run from 0 to 3. A fifth list needs this raised as well as a
    // setter of its own.
    static constexpr long kLists = 4;
    // The last slot, the same one setZhaoTableView fills. The two numbers must move together.
    static constexpr long kFindGames = 3;
    static constexpr CGFloat kPanelHeight = 200;

    // The panel's `sDelegate` is the screen when it answers the panel's
    // open and close.
    static std::shared_ptr<PhoneViewLogic> create(BaseUIViewController* controller);
    // Public, yet an object built directly has no shared owner, and shared_from_this() would then
    // throw std::bad_weak_ptr. Obtain instances through create(), which returns one already in a
    // shared_ptr.
    explicit PhoneViewLogic(BaseUIViewController* controller);

    // These four setters fix which slot belongs to which table: 0 nine, 1 main, 2 rise, 3 zhao.
    // Each replaces only the table and leaves the slot's request and rows as they were, so
    // reordering the numbers would pair a table with another list's data.
    void setNineTableView(std::shared_ptr<PullTableView> table) { m_lists[0].table = std::move(table); }
    void setMainTableView(std::shared_ptr<PullTableView> table) { m_lists[1].table = std::move(table); }
    void setRiseTableView(std::shared_ptr<PullTableView> table) { m_lists[2].table = std::move(table); }
    void setZhaoTableView(std::shared_ptr<PullTableView> table) { m_lists[3].table = std::move(table); }

    std::shared_ptr<QGGameListRequest> phoneListRequestIndex(long index);
    // A borrowed pointer: the slot's shared_ptr is what holds the table, so callers must not
    // delete it.
    PullTableView* phoneTableViewIndex(long index) const;
    const Array& phoneDataItemsIndex(long index) const;
    // The find-games address (NO) or cache name (YES) of the filter choice.
    std::string urlORcacheKey(bool cacheName) const;
    std::shared_ptr<Game> takeValueIndexPath_tableView(const NSIndexPath& indexPath, const UITableView& table) const;
    std::string nameTableView(const UITableView& table) const;
    std::string shangbaoKeyTableView(const UITableView& table) const;
    static std::string shangbaoKeyIndex(long categoryRow);

    const Array& zhaoyouxiItems() const { return m_filter.items(); }
    // Taken by value and moved on, so a caller that passes a temporary avoids a copy. The panel's
    // options and the selection both live in m_filter, not in this class.
    void setZhaoyouxiItems(Array items) { m_filter.setItems(std::move(items)); }
    const Array& userSelectArray() const { return m_filter.selection(); }
    long userChangeGameType() const { return m_userChangeGameType; }
    const std::shared_ptr<ClassifySelectView>& selectView() const { return m_selectView; }
    void showSelectView();
    void hideSelectView();

    void btnClicked_event(UIControl& sender);

    // One set of row callbacks serves all four tables, so the table argument, not the section or
    // row, tells which list is meant.
    long tableView_numberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView& tableView, long section) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_accessoryButtonTappedForRowWithIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    void pullTableViewDidTriggerRefresh(PullTableView& table) override;
    void pullTableViewDidTriggerLoadMore(PullTableView& table) override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    bool respondsToSelector(std::string_view selector) const override;

    long numberOfSectionsInClassifySelectView() override;
    long numberOfRowsInSection(long section) override;
    std::string titleForRowAtIndexPath(const NSIndexPath& indexPath) override;
    void selectRowAtWord(const std::string& word) override;
    void selectRowAtIndexPath_selectArray(const NSIndexPath& indexPath, const Array& selection) override;

    // Answers from all four requests arrive through this pair. The request argument is the means
    // of telling them apart.
    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

private:
    // Keeps a table, its request and its rows under one index, so finding the slot by any one of
    // them gives the other two.
    struct List {
        std::shared_ptr<PullTableView> table;
        std::shared_ptr<QGGameListRequest> request;
        Array items;
    };

    long indexOfTable(const UITableView& table) const;
    long indexOfRequest(const RequestHelper& request) const;

    // Not owned: a raw pointer neither keeps the controller alive nor deletes it.
    BaseUIViewController* m_superController;
    // Every slot starts with a null table and a null request. A table stays null until its setter
    // has run.
    std::array<List, kLists> m_lists;
    PhoneFilterChoice m_filter;
    std::shared_ptr<ClassifySelectView> m_selectView;
    long m_userChangeGameType = 0;
    CGFloat m_lastContentOffset = 0;
};

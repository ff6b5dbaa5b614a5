#pragma once

#include "UIHelper/IndexView.h"
#include "UIHelper/MessageInterceptor.h"
#include "UIHelper/PTRLoadMoreTableFooterView.h"
#include "UIHelper/PTRRefreshTableHeaderView.h"
#include "UIHelper/StatusView.h"
#include "platform/foundation/Date.h"
#include "platform/ui/UIButton.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the pull-to-refresh lists share, over a table or a collection view
// (`List`): the pull-down header and pull-up footer fed with the list's own
// scroll events, the refreshing and loading-more marks, the state page laid
// over an empty list (placed by the magic tags), the section index strip
// and the last-refresh date. The lists themselves say what empty means and
// speak to their own pull delegates through the hooks below.
//
// The list sees its scroll events through a MessageInterceptor installed as
// its delegate in the owner's place: whatever delegate the owner sets goes
// behind the interceptor; setting none uninstalls it (and with it the
// list's own scroll handling) and keeps the owner's last delegate there.
//
// Magic tags (superview's tag first, then the list's own):
//   66666 on the superview: the page keeps its frame and lies in the list;
//   77777 on the superview: empty also at content height = columnHeight;
//     the page covers the list below columnHeight, in the superview;
//   88888 or 99999 on the list: as 77777, but the page lies in the list;
//   otherwise: the page has the list's frame, in the superview.
template<typename List>
class PullListView : public List, public UIScrollViewDelegate, public PTRRefreshTableHeaderDelegate, public PTRLoadMoreTableFooterDelegate {
public:
    static constexpr CGFloat kPullDistance = 60;
    static constexpr long kPageInListTag = 66666;
    static constexpr long kPageBelowColumnsTag = 77777;
    static constexpr long kListTagA = 88888;
    static constexpr long kListTagB = 99999;
    static constexpr CGFloat kIndexWidth = 20;
    static constexpr const char* kEmptyText = "内容暂时为空，敬请期待～";

    ~PullListView() override;

    const std::shared_ptr<PTRRefreshTableHeaderView>& refreshView() const { return m_refreshView; }
    const std::shared_ptr<PTRLoadMoreTableFooterView>& loadMoreView() const { return m_loadMoreView; }
    const std::shared_ptr<IndexView>& sectionIndexView() const { return m_sectionIndexView; }
    const std::shared_ptr<StatusView>& stateView() const { return m_stateView; }
    const std::shared_ptr<UIButton>& tapToRefreshButton() const { return m_tapToRefreshBtn; }

    const std::string& tableRefreshID() const { return m_tableRefreshID; }
    void setTableRefreshID(const std::string& key) { m_tableRefreshID = key; }
    bool requestFailed() const { return m_requestFailed; }
    void setRequestFailed(bool failed) { m_requestFailed = failed; }
    int32_t columnHeight() const { return m_columnHeight; }
    void setColumnHeight(int32_t height) { m_columnHeight = height; }

    // Refresh and load-more ------------------------------------------------
    bool pullTableIsRefreshing() const { return m_pullTableIsRefreshing; }
    bool pullTableIsLoadingMore() const { return m_pullTableIsLoadingMore; }
    bool isRefreshing() const { return m_pullTableIsRefreshing; }
    bool isLoadingMore() const { return m_pullTableIsLoadingMore; }
    // Changing the mark starts (or finishes) the header's loading look.
    void setPullTableIsRefreshing(bool refreshing);
    void setPullTableIsLoadingMore(bool loadingMore);
    void startRefreshing();
    // Stores the date under tableRefreshID (when set), refreshing or not.
    void stopRefreshing();
    void stopRefreshingUnRefreshDate();
    void stopLoadingMore();
    bool refreshViewHidden() const { return m_refreshViewHidden; }
    void setRefreshViewHidden(bool hidden);
    bool loadMoreViewHidden() const { return m_loadMoreViewHidden; }
    void setLoadMoreViewHidden(bool hidden);

    // State page -----------------------------------------------------------
    // Shows the empty or failed page on an empty list, removes it otherwise;
    // clears requestFailed.
    void refreshTable();
    virtual bool isTableEmpty() = 0;
    void showLoading();
    void showLoadingView();
    void showNoDataWithWithImages_message(const std::vector<std::shared_ptr<UIImage>>& images, const std::string& message);
    void showLoadFailWithImages_message(const std::vector<std::shared_ptr<UIImage>>& images, const std::string& message);
    void removeAllTipView();
    void setTapEventEnable(bool enabled);
    virtual void setStateViewHidden(bool hidden);
    virtual std::vector<std::shared_ptr<UIImage>> getTipIcons() = 0;
    virtual std::string getTipMessage() = 0;
    void tapTriggerTableViewRefresh();

    // Section index --------------------------------------------------------
    void loadSectionIndexView();
    void setIndexViewHidden(bool hidden);
    // Puts the strip at the list's right end, the list narrowed beside it.
    void placeSectionIndexView();

    void layoutSubviews() override;

    // The list's own scroll events (the interceptor gives them here first).
    bool respondsToSelector(std::string_view selector) const override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void scrollViewDidEndDragging_willDecelerate(UIScrollView& scrollView, bool decelerate) override;

    void ptrRefreshTableHeaderDidTriggerRefresh(PTRRefreshTableHeaderView& header) override;
    std::optional<Date> ptrRefreshTableHeaderDataSourceLastUpdated(PTRRefreshTableHeaderView& header) override;
    void loadMoreTableFooterDidTriggerLoadMore(PTRLoadMoreTableFooterView& footer) override;

protected:
    // Puts a newly set delegate behind the interceptor.
    void delegateDidChange() override;

    // The list's own initialiser, then the set-up.
    template<typename... Arguments>
    explicit PullListView(Arguments&&... arguments);

    std::optional<Date> lastRefreshDate() const;
    double intervalFromlastRefreshDateToNow() const;
    // startRefreshing, but without the header's scroll when the last refresh
    // is less than `interval` seconds old.
    void startRefreshingWithInterval(double interval);

    // Hooks of the concrete lists: their pull delegates' answers.
    virtual bool answersRefresh() = 0;
    virtual void tellRefresh() = 0;
    virtual bool answersLoadMore() = 0;
    virtual void tellLoadMore() = 0;
    // Nothing when the delegate does not answer.
    virtual std::optional<std::vector<std::string>> sectionIndexTitles() = 0;
    virtual std::optional<bool> tapPageToRefreshAnswer() = 0;
    // Scrolls to the first row (item) of the section, without animation,
    // when the list has more sections than the larger of `section` and 1.
    virtual void scrollToSectionTop(long section) = 0;
    // Whether a tap on the state page sets the refreshing mark.
    virtual bool tapSetsRefreshingMark() const = 0;

    // The magic tags' emptiness rule: h = 0 or below, or h = columnHeight
    // under a 77777 superview or on an 88888 / 99999 list.
    bool isEmptyForContentHeight(CGFloat height) const;

    // The state page, made on first use by newStateView.
    StatusView& ensureStateView();
    // A new state page: the list's frame, growing with it.
    virtual std::shared_ptr<StatusView> newStateView();
    static std::vector<std::shared_ptr<UIImage>> defaultTipIcons();
    std::string defaultTipMessage() const;

    // The empty or failed page's picture and text from a delegate with the
    // tipIcon / tipMessage pair of methods (with and without the list): its
    // one picture (none for nullptr), else the default picture; its text,
    // else the default text.
    template<typename Delegate, typename View>
    std::vector<std::shared_ptr<UIImage>> tipIconsOf(const std::shared_ptr<Delegate>& delegate, View& view) const
    {
        std::shared_ptr<UIImage> icon;
        if (delegate && delegate->respondsToSelector("tipIcon:"))
            icon = delegate->tipIcon(view);
        else if (delegate && delegate->respondsToSelector("tipIcon"))
            icon = delegate->tipIcon();
        else
            return defaultTipIcons();
        if (!icon)
            return {};
        return { icon };
    }
    template<typename Delegate, typename View>
    std::string tipMessageOf(const std::shared_ptr<Delegate>& delegate, View& view) const
    {
        if (delegate && delegate->respondsToSelector("tipMessage:"))
            return delegate->tipMessage(view);
        if (delegate && delegate->respondsToSelector("tipMessage"))
            return delegate->tipMessage();
        return defaultTipMessage();
    }

    bool m_holdTableState { false };

private:
    void config();
    void makeStateView();
    void placeStateView();
    CGRect belowColumnsFrame() const;
    void scrollToPullDistance();

    std::shared_ptr<PTRRefreshTableHeaderView> m_refreshView;
    std::shared_ptr<PTRLoadMoreTableFooterView> m_loadMoreView;
    std::shared_ptr<IndexView> m_sectionIndexView;
    std::shared_ptr<UIButton> m_tapToRefreshBtn;
    std::shared_ptr<MessageInterceptor> m_delegateInterceptor;
    bool m_refreshViewHidden { false };
    bool m_loadMoreViewHidden { false };
    bool m_requestFailed { false };
    bool m_pullTableIsRefreshing { false };
    // The list, pulled past the pull distance, has asked for its refresh
    // and not yet come back above that distance.
    bool m_pulledPastAsked { false };
    bool m_pullTableIsLoadingMore { false };
    int32_t m_columnHeight { 0 };
    std::string m_tableRefreshID;
    std::shared_ptr<StatusView> m_stateView;
};

template<typename List>
template<typename... Arguments>
PullListView<List>::PullListView(Arguments&&... arguments)
    : List(std::forward<Arguments>(arguments)...)
{
    config();
}

/*
 * Declares a news page that its opener configures through setters before showing it. Game, menu
 * and source are copied into the list view once, when the view loads, so setting them later does
 * not reach the list. The title and the strategy flag are read again on each appearance. The page
 * is also the delegate of both the list and the article opened from it, which lets a finished load
 * find its way back to the row.
 */
#pragma once

#include "Controller/News/NewsListView.h"
#include "Controller/News/NewsLoadFinishedDelegate.h"
#include "UIHelper/PopMenuWatch.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>

class Column;

// The news of one game (source 2) or of one zone menu (source 3), with a
// "more" button that leads back to the first screen.
class PopGameNewsListViewController : public BaseUIViewController,
                                      public NewsListViewDelegate,
                                      public NewsLoadFinishedDelegate,
                                      public AppLifeCycleRefreshing {
public:
    PopGameNewsListViewController();

    const std::shared_ptr<Column>& game() const { return m_game; }
    void setGame(std::shared_ptr<Column> game) { m_game = std::move(game); }
    int64_t menuId() const { return m_menuId; }
    void setMenuId(int64_t menuId) { m_menuId = menuId; }
    int32_t listRequestSoucre() const { return m_listRequestSoucre; }
    void setListRequestSoucre(int32_t source) { m_listRequestSoucre = source; }
    const std::string& titleString() const { return m_titleString; }
    void setTitleString(std::string title) { m_titleString = std::move(title); }
    bool isPushFromStrategy() const { return m_isPushFromStrategy; }
    void setIsPushFromStrategy(bool fromStrategy) { m_isPushFromStrategy = fromStrategy; }
    // The list view is created in viewDidLoad, so this is null until the view has loaded. The
    // appearance and foreground methods use it without a check and rely on that order.
    const std::shared_ptr<NewsListView>& newsListView() const { return m_newsListView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void refreshAfterEnterForeground() override;
    void newsSelectedWithColumn(const std::shared_ptr<NewsDetail>& news) override;
    void newsSelectedWithAdvertisement(const std::shared_ptr<HyAd>& ad) override;
    // The article opened from the list has loaded: its row shows as read.
    void newsLoadFinished(int64_t newsId) override;
    void navigationBackItemPressed() override;
    void returnBackItemPressed();
    void openCategory();

private:
    std::string pageName() const;

    std::shared_ptr<Column> m_game;
    // Passed to the list as a 32-bit number, so it has to stay within that range.
    int64_t m_menuId = 0;
    // Starts as the source for a single game; a page for a zone menu has to set 3 along with its
    // menu id.
    int32_t m_listRequestSoucre = 2;
    std::string m_titleString;
    bool m_isPushFromStrategy = false;
    std::shared_ptr<NewsListView> m_newsListView;
    PopMenuWatch m_menuWatch;
};

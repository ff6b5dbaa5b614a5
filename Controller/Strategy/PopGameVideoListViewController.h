#pragma once

#include "UIHelper/PopMenuWatch.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <cstdint>
#include <memory>
#include <string>

class Column;
class HotTableView;

// The videos of one game (source 2) or of one zone menu (source 3). Opened
// from a zone it carries the "more" and category buttons; opened for a game
// with isShowHomepage, the "more" button alone.
class PopGameVideoListViewController : public BaseUIViewController, public AppLifeCycleRefreshing {
public:
    static constexpr double kRefreshInterval = 1800;
    static constexpr const char* kVideoListRequestKey = "VideoListRequestKey-faafbsrrq";

    PopGameVideoListViewController();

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
    bool isShowHomepage() const { return m_isShowHomepage; }
    void setIsShowHomepage(bool show) { m_isShowHomepage = show; }
    const std::shared_ptr<HotTableView>& videoTableView() const { return m_videoTableView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void navigationBackItemPressed() override;
    void refreshAfterEnterForeground() override;
    // Refreshes the list when it is empty or its last load is more than
    // half an hour old.
    void refreshVideos();
    void returnBackItemPressed();
    void openCategory();

private:
    bool watchesMenu() const { return m_isPushFromStrategy || m_isShowHomepage; }
    std::string pageName();

    std::shared_ptr<Column> m_game;
    int64_t m_menuId = 0;
    int32_t m_listRequestSoucre = 2;
    std::string m_titleString;
    bool m_isPushFromStrategy = false;
    bool m_isShowHomepage = false;
    std::shared_ptr<HotTableView> m_videoTableView;
    PopMenuWatch m_menuWatch;
};

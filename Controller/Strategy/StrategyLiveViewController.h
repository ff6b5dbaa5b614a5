#pragma once

#include "Controller/Strategy/StrategyBaseViewController.h"
#include "Controller/Video/LiveTableViewDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"

#include <memory>

class LiveTableView;

// The live rooms of a zone's game: a zone's live menu opens it, and the
// game pages' links to more lives, some of which add a "more" button that
// leads back to the first screen.
class StrategyLiveViewController : public StrategyBaseViewController, public LiveTableViewDelegate, public AppLifeCycleRefreshing {
public:
    StrategyLiveViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void refreshAfterEnterForeground() override;
    void liveControllerTitleCallBackWith(const std::string& title) override;

    bool isShowHomepage() const { return m_isShowHomepage; }
    void setIsShowHomepage(bool show) { m_isShowHomepage = show; }
    const std::shared_ptr<LiveTableView>& liveTableView() const { return m_liveTableView; }
    void returnBackItemPressed();
    // Shows the page's title, or "直播列表" while it has none.
    void changeTitle();

private:
    std::string pageName();
    std::string shownTitle() const;

    std::shared_ptr<LiveTableView> m_liveTableView;
    bool m_isShowHomepage = false;
    PopMenuWatch m_moreMenuWatch;
};

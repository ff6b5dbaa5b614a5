/*
 * Shows one live list for the zone's game and gives the page its title. viewDidLoad() sets up the
 * list and fills it from its cache, then each appearance and each return to the foreground
 * refreshes it. The list can hand over a title, which is taken only if the page has none. Page
 * start and end are reported under a name built from the title in the navigation bar.
 */
#include "Controller/Strategy/StrategyLiveViewController.h"

#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/Video/LiveTableView.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Utility.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Analytics/DataReporter.h"

StrategyLiveViewController::StrategyLiveViewController()
    : StrategyBaseViewController("StrategyLiveViewController")
{
}

void StrategyLiveViewController::viewDidLoad()
{
    StrategyBaseViewController::viewDidLoad();
    m_liveTableView = LiveTableView::create();
    m_liveTableView->setBackgroundColor(UIColor::clearColor());
    m_liveTableView->loadSubviewWithFrame(view()->bounds());
    m_liveTableView->setDelegate(std::dynamic_pointer_cast<LiveTableViewDelegate>(sharedController()));
    m_liveTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_liveTableView);
    // The game's column, page index and request source are set before ReloadTableViewWithCache(),
    // so the load already works with them.
    m_liveTableView->setClickColumn(LiveTableView::makeColumn(gameCode(), ""));
    // The game code is part of the identifier, so the tables of different games have different
    // ones.
    m_liveTableView->livesTableView()->setTableRefreshID("livesTableView+" + std::to_string(gameCode()) + "224234ddsa");
    m_liveTableView->setPageIndex(1);
    m_liveTableView->setRequestSource(3);
    m_liveTableView->ReloadTableViewWithCache();
    m_liveTableView->livesTableView()->showLoading();
    m_liveTableView->livesTableView()->setContentOffset_animated(CGPointZero, false);
}

std::string StrategyLiveViewController::pageName()
{
    // The title view may be missing or may not be a label; the name then ends at the slash.
    auto* label = dynamic_cast<UILabel*>(navigationItem()->titleView().get());
    return "游戏二级表/" + (label ? label->text() : std::string());
}

void StrategyLiveViewController::viewWillAppear(bool animated)
{
    StrategyBaseViewController::viewWillAppear(animated);
    // The title goes up before the page start is reported, since pageName() reads it from the
    // navigation item.
    showTitle(shownTitle());
    if (m_isShowHomepage) {
        navigationItem()->setRightBarButtonItem(GiftMenuItems::moreItem(24, whileAlive(&StrategyLiveViewController::returnBackItemPressed)));
        // Paired with the stop() in viewWillDisappear() under the same flag, so the flag should
        // not change while the page is showing.
        m_moreMenuWatch.start();
    }
    DataReporter::trackEventPageStartWithPageName(pageName());
    m_liveTableView->autoRefresh();
}

void StrategyLiveViewController::viewWillDisappear(bool animated)
{
    StrategyBaseViewController::viewWillDisappear(animated);
    if (m_isShowHomepage)
        m_moreMenuWatch.stop();
    DataReporter::trackEventPageEndWithPageName(pageName());
}

void StrategyLiveViewController::refreshAfterEnterForeground()
{
    m_liveTableView->autoRefresh();
}

void StrategyLiveViewController::liveControllerTitleCallBackWith(const std::string& title)
{
    // The first title wins: one set by the opener, or by an earlier call, is kept.
    if (titleString().empty())
        setTitleString(title);
    // The list calls while it reloads; the title changes after that turn.
    RunLoop::main().post(whileAlive(&StrategyLiveViewController::changeTitle));
}

void StrategyLiveViewController::changeTitle()
{
    showTitle(shownTitle());
}

std::string StrategyLiveViewController::shownTitle() const
{
    return titleString().empty() ? "直播列表" : titleString();
}

void StrategyLiveViewController::returnBackItemPressed()
{
    GiftMenuItems::toggleHomeMenu(*this, m_moreMenuWatch, "  首页 ");
}

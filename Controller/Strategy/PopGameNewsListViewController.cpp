/*
 * Wraps a NewsListView in a page and connects it to navigation, the read marks in the database and
 * usage reporting. Loading copies the game, menu and source into the list and shows cached news;
 * each appearance, and each return to the foreground, then asks the list to refresh itself. A
 * tapped article is marked as read and pushed with this page as its delegate, so that its load
 * comes back through newsLoadFinished() to the list. The home menu and the category view share one
 * menu watch, which runs only while a page opened from a zone is showing.
 */
#include "Controller/Strategy/PopGameNewsListViewController.h"

#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/News/NewsDetialViewController.h"
#include "Controller/Strategy/CategoryView.h"
#include "Model/Video/Column.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Utility.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/HyAd.h"

PopGameNewsListViewController::PopGameNewsListViewController()
    : BaseUIViewController("PopGameNewsListViewController")
{
}

std::string PopGameNewsListViewController::pageName() const
{
    // An empty title falls back to the general word, giving "游戏二级表/新闻"; the title "攻略" gives
    // "游戏二级表/攻略". The name is built anew for each report, so a title changed while the page shows
    // would make the start and end reports differ.
    return "游戏二级表/" + (m_titleString.empty() ? std::string("新闻") : m_titleString);
}

void PopGameNewsListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    m_newsListView = std::make_shared<NewsListView>();
    m_newsListView->setDelegate(std::dynamic_pointer_cast<NewsListViewDelegate>(sharedController()));
    m_newsListView->setClickedColumn(m_game);
    m_newsListView->setMenuId(static_cast<int32_t>(m_menuId));
    m_newsListView->setBackgroundColor(UIColor::clearColor());
    m_newsListView->loadSubviewWithFrame(view()->bounds());
    m_newsListView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_newsListView);
    // Column, menu and source are all set before the cache is read in the next step; keep that
    // order when adding another setting.
    m_newsListView->setSource(m_listRequestSoucre);
    m_newsListView->getNewsListCache();
}

void PopGameNewsListViewController::viewWillAppear(bool animated)
{
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&PopGameNewsListViewController::navigationBackItemPressed)));
    auto more = GiftMenuItems::moreItem(24, whileAlive(&PopGameNewsListViewController::returnBackItemPressed));
    if (m_isPushFromStrategy)
        navigationItem()->setRightBarButtonItems({ more, GiftMenuItems::categoryItem(whileAlive(&PopGameNewsListViewController::openCategory)) });
    else
        navigationItem()->setRightBarButtonItem(more);
    // Paired with the stop() in viewWillDisappear under the same flag, so the flag must not change
    // while the page is showing, or one call would go without the other.
    if (m_isPushFromStrategy)
        m_menuWatch.start();
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(m_titleString.empty() ? "新闻" : m_titleString));
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(pageName());
    m_newsListView->autoRefreshList();
}

void PopGameNewsListViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    if (m_isPushFromStrategy)
        m_menuWatch.stop();
    DataReporter::trackEventPageEndWithPageName(pageName());
}

void PopGameNewsListViewController::refreshAfterEnterForeground()
{
    m_newsListView->autoRefreshList();
}

void PopGameNewsListViewController::newsSelectedWithColumn(const std::shared_ptr<NewsDetail>& news)
{
    if (!news)
        return;
    auto article = std::make_shared<NewsDetialViewController>();
    article->setDelegate(std::dynamic_pointer_cast<NewsLoadFinishedDelegate>(sharedController()));
    article->setNewsId(news->newsId);
    // Marked when tapped, without waiting for the article, so the database counts it as read even
    // if the load fails. The row in the open list is updated separately, through
    // newsLoadFinished().
    DatabaseManager::sharedDatabaseManager()->setNewsReadedWithNewsId(news->newsId);
    article->setIsNeedGetGameRelate(false);
    article->setRequestSoucre(m_listRequestSoucre);
    if (navigationController())
        navigationController()->pushViewController_animated(article, true);
    // Reported for any tap on an existing article, even when there is no navigation controller to
    // push it.
    DataReporter::trackEventListTapWithContent_withTitle("攻略游戏库", news->title);
}

void PopGameNewsListViewController::newsSelectedWithAdvertisement(const std::shared_ptr<HyAd>& ad)
{
    if (ad)
        ad->click();
}

void PopGameNewsListViewController::newsLoadFinished(int64_t newsId)
{
    m_newsListView->newsLoadFinished(newsId);
}

void PopGameNewsListViewController::returnBackItemPressed()
{
    // The category view is closed first, so that it does not stay open together with the home
    // menu.
    CategoryView::closeShared(true);
    GiftMenuItems::toggleHomeMenu(*this, m_menuWatch, "  首页 ");
}

void PopGameNewsListViewController::openCategory()
{
    // Uses the same watch as the home menu, so both menus work on one shared state.
    CategoryView::openCategory(*view(), m_menuWatch);
}

void PopGameNewsListViewController::navigationBackItemPressed()
{
    // An open category view is closed before the page goes, so that it does not outlast the page
    // it was opened on.
    CategoryView::closeIfOpen();
    back();
}

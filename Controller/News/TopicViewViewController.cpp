/*
 * Hosts a news list for one topic and acts on what is tapped in it. The list is built when the
 * view loads, asked for its cache once, and refreshed at each appearance and on return to the
 * foreground. A tapped article is marked read and pushed with this controller as its delegate, and
 * its load-finished call is passed on to the list.
 */
#include "Controller/News/TopicViewViewController.h"

#include "Controller/News/NewsDetialViewController.h"
#include "Model/Video/Column.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Utility.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Model/HyAd.h"

TopicViewViewController::TopicViewViewController()
    : BaseUIViewController(kInterfaceFile)
{
}

void TopicViewViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    m_listView = std::make_shared<NewsListView>();
    m_listView->setDelegate(std::dynamic_pointer_cast<NewsListViewDelegate>(sharedController()));
    // The list receives the column only here, so the topic must be set before the view loads; a
    // later change would reach just the title.
    m_listView->setClickedColumn(m_topicColumn);
    m_listView->setBackgroundColor(UIColor::clearColor());
    m_listView->loadSubviewWithFrame(view()->bounds());
    m_listView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->addSubview(m_listView);
    // Comes last, once the list has its delegate, column and subviews.
    m_listView->getNewsListCache();
}

void TopicViewViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setLeftBarButtonItem(Utility::navigationBackItemWithTarget_Selector(whileAlive(&TopicViewViewController::navigationBackItemPressed)));
    navigationItem()->setTitleView(Utility::navigationTitleViewWithTitleString(m_topicColumn ? m_topicColumn->name : ""));
    // Runs on coming back from an article too, not just on the first showing.
    m_listView->autoRefreshList();
}

void TopicViewViewController::refreshAfterEnterForeground()
{
    // The foreground call can come before the view has loaded, when there is no list yet.
    if (m_listView)
        m_listView->autoRefreshList();
}

void TopicViewViewController::newsSelectedWithColumn(const std::shared_ptr<NewsDetail>& news)
{
    if (!news)
        return;
    auto article = std::make_shared<NewsDetialViewController>();
    article->setDelegate(std::dynamic_pointer_cast<NewsLoadFinishedDelegate>(sharedController()));
    // NewsRowStyle::setTitle asks the same database for its colour, so a row filled after this
    // shows the title as read.
    DatabaseManager::sharedDatabaseManager()->setNewsReadedWithNewsId(news->newsId);
    article->setNewsId(news->newsId);
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(article, true);
    DataReporter::trackEventListTapWithContent_withTitle("新闻", news->title);
}

void TopicViewViewController::newsSelectedWithAdvertisement(const std::shared_ptr<HyAd>& ad)
{
    if (ad)
        ad->click();
}

void TopicViewViewController::newsLoadFinished(int64_t newsId)
{
    // Needs a loaded view: the list is used without a null check, unlike in
    // refreshAfterEnterForeground.
    m_listView->newsLoadFinished(newsId);
}

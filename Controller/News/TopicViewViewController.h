/*
 * Declares a screen that is at once the delegate of its list, the delegate of the articles it
 * opens and a listener for the app's return to the foreground. The topic goes in first, then the
 * view loads and creates the list, and the callbacks work on that list.
 */
#pragma once

#include "Controller/News/NewsListView.h"
#include "Controller/News/NewsLoadFinishedDelegate.h"
#include "shell/AppLifeCycleRefreshing.h"
#include "shell/BaseUIViewController.h"

#include <memory>

class Column;

// The news of one topic: a news list of the topic taken as a column, whose
// articles open in the article screen.
class TopicViewViewController : public BaseUIViewController,
                                public NewsListViewDelegate,
                                public NewsLoadFinishedDelegate,
                                public AppLifeCycleRefreshing {
public:
    static constexpr const char* kInterfaceFile = "TopicViewViewController";

    TopicViewViewController();

    const std::shared_ptr<Column>& topicColumn() const { return m_topicColumn; }
    // Call before the view loads, since viewDidLoad hands the column to the list.
    void setTopicColumn(std::shared_ptr<Column> column) { m_topicColumn = std::move(column); }
    const std::shared_ptr<NewsListView>& listView() const { return m_listView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refreshAfterEnterForeground() override;

    void newsSelectedWithColumn(const std::shared_ptr<NewsDetail>& news) override;
    void newsSelectedWithAdvertisement(const std::shared_ptr<HyAd>& ad) override;
    void newsLoadFinished(int64_t newsId) override;

private:
    // May be null; the title is then empty.
    std::shared_ptr<Column> m_topicColumn;
    // Null until viewDidLoad, so listView() can return null as well.
    std::shared_ptr<NewsListView> m_listView;
};

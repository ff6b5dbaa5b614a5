#pragma once

#include "Controller/Search/SearchCategoryView.h"
#include "Controller/ZRSDK/ZRRequestDelegate.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class NewsDetail;
class OperationQueue;

// The news pane: matching articles with their comment counts, which the
// comment service gives for every article held after each page.
class SearchNewsView : public SearchCategoryView, public ZRRequestDelegate {
public:
    static constexpr const char* kEmptyText = "暂时没找到您想要的新闻";
    static constexpr const char* kOfflineText = "哎呀,手机好像是没连上网~";

    SearchNewsView();
    ~SearchNewsView() override;

    void reloadData() override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;

    std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    CGFloat tableView_heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    void getCommentCount();
    void handleCommentData(const Value& answer);
    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData) override;
    void onZRRequestFailed_Error(ZRBaseRequest*, const NSError&) override { }

    // The comment count of an article: its sid's sum, else its newsKey's.
    long commentCountOf(const NewsDetail& news) const;
    // The source ids of every article held, joined by ",".
    std::string commentSourceIds() const;

protected:
    std::string emptyText() const override { return kEmptyText; }
    std::vector<std::shared_ptr<ModelBase>> recordsOfAnswer(const Value& answer) override;

private:
    std::set<std::string> m_readedDictionary;
    std::map<std::string, long> m_commentDictionary;
    std::unique_ptr<OperationQueue> m_operationQueue;
};

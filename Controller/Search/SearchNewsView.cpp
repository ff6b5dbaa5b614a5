/*
 * Turns the news part of a search answer into article records and shows them with comment counts
 * fetched separately. After the base class has handled a page, getCommentCount asks the comment
 * service about the articles held. The answer is merged into m_commentDictionary and the table
 * reloaded, so rows can first appear without their counts. Cells look up the count and the read
 * mark each time they are built.
 */
#include "Controller/Search/SearchNewsView.h"

#include "Controller/News/NewsOnePicCell.h"
#include "Controller/News/NewsTextCell.h"
#include "Controller/ZRSDK/ZRSDK.h"
#include "Controller/ZRSDK/ZRShareAPI.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/NewsDetailList.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/net/ServiceSettings.h"

namespace {

constexpr CGFloat kRowHeight = 70;

// Decides between the two kinds of cell; one picture address from any of the four sources is
// enough.
bool hasPicture(const NewsDetail& news)
{
    return !news.bigPicUrl.empty() || !news.picUrl.empty() || !news.contentPicArray.empty() || !news.contentVpicArray.empty();
}

// Splits a list that arrived as a single string and adds the parts behind those already in the
// array. A value of another type adds nothing.
void appendTexts(Array& to, const Value& listText)
{
    if (!listText.isString())
        return;
    for (auto& text : NewsDetail::getArrayWithString(listText.asString()))
        to.push_back(Value(std::move(text)));
}

} // namespace

SearchNewsView::SearchNewsView()
    : SearchCategoryView("news")
    , m_operationQueue(std::make_unique<OperationQueue>())
{
    setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
}

SearchNewsView::~SearchNewsView()
{
    // No comment answer may reach a pane that is gone.
    m_operationQueue->cancelAllOperations();
}

void SearchNewsView::reloadData()
{
    dataTableView()->reloadData();
}

void SearchNewsView::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // The ids for the comment request are gathered from dataArray(), so the base class has to deal
    // with the page first.
    SearchCategoryView::requestSuccessed_result(request, result);
    getCommentCount();
}

std::vector<std::shared_ptr<ModelBase>> SearchNewsView::recordsOfAnswer(const Value& answer)
{
    const Value& objects = answer["news"];
    std::vector<std::shared_ptr<ModelBase>> records;
    if (auto list = ModelList::createWithArray<NewsDetailList>(objects)) {
        size_t index = 0;
        for (const auto& item : *list) {
            auto news = std::static_pointer_cast<NewsDetail>(item);
            // Finds the raw object of the record by position, which matches only while the list
            // keeps the order of the answer and leaves nothing out. The picture lists are read
            // from this object, and an index past its end gives an empty value.
            const Value& object = objects.isArray() && index < objects.asArray().size() ? objects.asArray()[index] : Value();
            news->dealNewsTitle();
            appendTexts(news->contentPicArray, object["contentPicList"]);
            appendTexts(news->contentVpicArray, object["contentVpicList"]);
            news->sid = news->getNewsSID();
            records.push_back(news);
            ++index;
        }
    }
    return records;
}

std::string SearchNewsView::commentSourceIds() const
{
    std::string ids;
    for (const auto& item : dataArray()) {
        auto news = std::static_pointer_cast<NewsDetail>(item);
        ids += ",";
        // The newsKey goes first here and sid stands in when it is empty. Articles with the ids a
        // and b build \",a,b\", and dropping the leading comma below gives \"a,b\".
        ids += news->newsKey.empty() ? news->sid : news->newsKey;
    }
    if (ids.size() > 1)
        ids.erase(0, 1);
    return ids;
}

void SearchNewsView::getCommentCount()
{
    if (!Utility::connectedToNetwork())
        ToastPresenter::showMessage(kOfflineText);
    auto api = ZRSDK::getInstance()->shareApi();
    if (!api)
        return;
    // The pane itself receives the answer, so it must already be owned by a shared pointer. The
    // operation goes into the pane's own queue, where the destructor can cancel it.
    auto operation = api->getCommentCountWithSID_client_id_requestKey_RequestDelegate(commentSourceIds(),
        ServiceSettings::shared().string("commentClientId"), std::nullopt, std::dynamic_pointer_cast<ZRRequestDelegate>(sharedView()));
    if (operation)
        m_operationQueue->addOperation(operation);
}

void SearchNewsView::onZRRequestSucceeded_JsonData(ZRBaseRequest&, const Value& jsonData)
{
    handleCommentData(jsonData);
    dataTableView()->reloadData();
}

void SearchNewsView::handleCommentData(const Value& answer)
{
    if (!answer["result"].isDictionary())
        return;
    // Sums are merged by id: a new one replaces the old, and ids absent from this answer keep the
    // count they had.
    for (const auto& [sid, entry] : answer["result"].asDictionary())
        m_commentDictionary[sid] = entry["sum"].longValue();
}

long SearchNewsView::commentCountOf(const NewsDetail& news) const
{
    auto sum = [this](const std::string& key) {
        auto found = m_commentDictionary.find(key);
        return found == m_commentDictionary.end() ? 0L : found->second;
    };
    long count = sum(news.sid);
    // A sum of 0 under sid is treated like a missing one, so a count stored under newsKey still
    // shows. With sid at 0 and newsKey at 7 the result is 7.
    return count != 0 ? count : sum(news.newsKey);
}

CGFloat SearchNewsView::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return kRowHeight;
}

std::shared_ptr<UITableViewCell> SearchNewsView::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    const auto& news = static_cast<const NewsDetail&>(*dataArray()[static_cast<size_t>(indexPath.row())]);
    bool isRead = m_readedDictionary.count(std::to_string(news.newsId)) > 0;
    long count = commentCountOf(news);
    if (hasPicture(news)) {
        auto cell = std::dynamic_pointer_cast<NewsOnePicCell>(tableView.dequeueReusableCellWithIdentifier(NewsOnePicCell::kReuseIdentifier));
        if (!cell) {
            cell = NewsOnePicCell::loadFromXib();
            cell->setBackgroundColor(UIColor::whiteColor());
        }
        cell->loadDataWithModel_isRead(news, isRead);
        // A picture row leaves the label blank for no comments, while the text row below prints 0.
        cell->timeLabel()->setText(count == 0 ? std::string() : std::to_string(count));
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<NewsTextCell>(tableView.dequeueReusableCellWithIdentifier(NewsTextCell::kReuseIdentifier));
    if (!cell) {
        cell = NewsTextCell::loadFromXib();
        cell->setBackgroundColor(UIColor::whiteColor());
    }
    cell->loadDataWithModel_isRead(news, isRead);
    cell->timeLabel()->setText(std::to_string(count));
    return cell;
}

void SearchNewsView::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
    size_t row = static_cast<size_t>(indexPath.row());
    // The row is checked before it is used as an index. Without a delegate nobody could open the
    // article, so it is not marked as read either.
    if (row >= dataArray().size() || !delegate())
        return;
    auto news = std::static_pointer_cast<NewsDetail>(dataArray()[row]);
    // The mark lives only as long as the pane. The row is not reloaded here and takes its read
    // look when its cell is next built.
    m_readedDictionary.insert(std::to_string(news->newsId));
    selectItem(news);
}

/*
 * Loads an article's comments with requests run on the screen's own queue, whose answers return to
 * the two request callbacks. A refresh asks for page 1 when the topic is known, otherwise for the
 * topic itself, whose answer brings the topic id and the first comments together. m_pageIndex ties
 * requests and answers together: it is set before asking and decides whether an answer replaces
 * the list or extends it. First-page answers are archived per article and replayed when the view
 * loads, ahead of the network.
 */
#include "Controller/Comment/NewsCommentViewController.h"

#include "Controller/Comment/SendCommentView.h"
#include "Controller/ZRSDK/ZRSDK.h"
#include "Controller/ZRSDK/ZRShareAPI.h"
#include "Model/Comment/CommentList.h"
#include "Protocol/Comment/ProtocolComment.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "shell/Analytics/DataReporter.h"

namespace {

constexpr const char* kNewsCommentOfflineToast = "哎呀,手机好像是没连上网~";

}

NewsCommentViewController::NewsCommentViewController()
    : CommentListBaseViewController(kInterfaceFile)
    , m_operationQueue(std::make_unique<OperationQueue>())
{
}

NewsCommentViewController::~NewsCommentViewController()
{
    // Requests still queued have no screen left to answer to, so they are cancelled with it.
    m_operationQueue->cancelAllOperations();
}

std::string NewsCommentViewController::archiveKey() const
{
    return "newsComment" + std::to_string(newsId);
}

void NewsCommentViewController::viewDidLoad()
{
    CommentListBaseViewController::viewDidLoad();
    // Runs while m_pageIndex is still 1, so the archived comments fill the list from the start and
    // the first live answer replaces them.
    showArchivedFirstPage();
    tableView()->setTableRefreshID(refreshDateKey);
    tableView()->setRefreshViewHidden(false);
    // Has to follow the archived page, which may have shown the footer: an archived total of 45
    // means 3 pages. The footer stays hidden until a live answer decides.
    tableView()->setLoadMoreViewHidden(true);

    auto& button = *commentButton();
    button.setCornerRadius(16);
    button.setClipsToBounds(true);
    auto background = UIImage::imageNamed("search_background_white");
    auto stretched = background ? background->stretchableImageWithLeftCapWidth_topCapHeight(100, 5) : nullptr;
    button.setBackgroundImage_forState(stretched, UIControlStateNormal);
    button.setBackgroundImage_forState(stretched, UIControlStateHighlighted);
    button.addTarget_action_forControlEvents(this, [this](UIControl&) { commentButtonClicked(); }, UIControlEventTouchUpInside);
    fetchComments();
}

void NewsCommentViewController::viewWillAppear(bool animated)
{
    CommentListBaseViewController::viewWillAppear(animated);
    setTitleText("评论");
}

void NewsCommentViewController::showArchivedFirstPage()
{
    auto archived = ProtocolComment().getProtocolCacheDataWithKey(archiveKey());
    if (!archived)
        return;
    Value answer = JSON::parseOrNull(archived->stringValue());
    // The archive is JSON text. If it can't be read as a dictionary it is ignored, and the list
    // waits for the network.
    if (answer.isDictionary())
        getCommentListWithData(answer);
}

void NewsCommentViewController::archiveFirstPage(const Value& answer)
{
    // An answer that can't be written as text leaves the earlier archive in place.
    if (auto text = JSON::write(answer))
        ProtocolComment().cacheProtocol_withKey(Value(*text), archiveKey());
}

void NewsCommentViewController::fetchComments()
{
    tableView()->startRefreshing();
}

void NewsCommentViewController::startRequest(const std::shared_ptr<ZRBaseRequest>& request)
{
    if (request)
        m_operationQueue->addOperation(request);
}

void NewsCommentViewController::getCommentsRequest()
{
    if (!Utility::connectedToNetwork())
        ToastPresenter::showMessage(kNewsCommentOfflineToast);
    auto api = ZRSDK::getInstance()->shareApi();
    startRequest(api->getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate(topicId, std::nullopt, m_pageIndex, pageSize, std::nullopt,
        std::dynamic_pointer_cast<ZRRequestDelegate>(sharedController())));
}

void NewsCommentViewController::getTopicIdRequest()
{
    if (!Utility::connectedToNetwork())
        ToastPresenter::showMessage(kNewsCommentOfflineToast);
    auto api = ZRSDK::getInstance()->shareApi();
    startRequest(api->getTopicInfo_TopicTitle_TopicSourceId_TopicKeywords_TopicDesc_OrderBy_LayoutStyle_PageSize_RequestDelegate(NewsTitle, NewsTitle,
        topicSourceId, std::nullopt, std::nullopt, std::nullopt, std::nullopt, pageSize, std::dynamic_pointer_cast<ZRRequestDelegate>(sharedController())));
}

void NewsCommentViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    m_pageIndex = 1;
    // An empty id counts as unknown, like a missing one. Once a lookup has filled topicId, later
    // refreshes ask for pages directly.
    if (topicId && !topicId->empty())
        getCommentsRequest();
    else
        getTopicIdRequest();
}

void NewsCommentViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // Counted up before asking, so the answer is appended rather than replacing the list;
    // onZRRequestFailed_Error takes the step back.
    ++m_pageIndex;
    getCommentsRequest();
}

void NewsCommentViewController::onZRRequestSucceeded_JsonData(ZRBaseRequest&, const Value& jsonData)
{
    m_lastLoadFailed = false;
    // The "mode" key tells a topic lookup's answer from a plain page of comments. A lookup brings
    // the first page, so m_pageIndex goes to 1 before getCommentListWithData reads it, and the
    // topic id is kept for the page requests that follow.
    if (jsonData.contains("mode")) {
        archiveFirstPage(jsonData);
        m_pageIndex = 1;
        topicId = std::to_string(jsonData["topic_id"].intValue());
    } else if (m_pageIndex == 1) {
        archiveFirstPage(jsonData);
    }
    getCommentListWithData(jsonData);
}

void NewsCommentViewController::getCommentListWithData(const Value& answer)
{
    if (m_pageIndex == 1)
        m_comments.clear();
    for (auto& comment : CommentList::commentsOfAnswer(answer, ""))
        m_comments.push_back(std::move(comment));
    m_totalCount = answer["cmt_sum"].intValue();
    // Rounds up to whole pages: 41 comments give 60 / 20 = 3 pages, 40 give 59 / 20 = 2. With no
    // comments the result is 0, so the footer is hidden on page 1 too.
    int32_t pages = (m_totalCount + pageSize - 1) / pageSize;
    tableView()->setLoadMoreViewHidden(m_pageIndex >= pages);
    tableView()->reloadData();
    // Refresh and load-more answers both end up here, so both indicators are stopped.
    tableView()->stopRefreshing();
    tableView()->stopLoadingMore();
}

// A failed page steps back, so the next load-more asks for it again; the
// list stays, and an empty one shows the failed page, which retries on a tap.
void NewsCommentViewController::onZRRequestFailed_Error(ZRBaseRequest*, const NSError&)
{
    if (m_pageIndex > 1)
        --m_pageIndex;
    m_lastLoadFailed = true;
    tableView()->stopRefreshingUnRefreshDate();
    tableView()->stopLoadingMore();
    tableView()->setRequestFailed(true);
    tableView()->reloadData();
}

std::shared_ptr<CommentInputOverlay> NewsCommentViewController::makeCommentInput()
{
    return SendCommentView::loadFromXib();
}

void NewsCommentViewController::commentButtonClicked()
{
    // topicId may still have no value here if the lookup hasn't answered yet.
    openCommentInput(topicId);
    DataReporter::trackEventCommentWithPageName(pageName);
}

void NewsCommentViewController::sendButtonClickedWithString(const std::string& text)
{
    auto comment = insertLocalComment(text);
    // No comment back means nothing was listed, so the article screen isn't told and its count
    // stays as it is.
    if (!comment)
        return;
    if (auto owner = delegate.lock())
        owner->newsCommentSuccessWith(comment);
}

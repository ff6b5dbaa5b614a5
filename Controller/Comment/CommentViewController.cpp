/*
 * Lists the comments of one topic page by page through a comment service. The pull handlers set
 * the service's page number and ask for that page; the answer comes back to getCommentDataSuccess,
 * which rebuilds the shown list from the service's own array. The opener has to set commentId
 * before the view loads, because viewDidLoad ends by starting the first refresh.
 */
#include "Controller/Comment/CommentViewController.h"

#include "Controller/Comment/PublicCommentView.h"
#include "foundation/ToastPresenter.h"
#include "foundation/Utility.h"
#include "platform/ui/UIButton.h"
#include "shell/Config.h"

namespace {

constexpr const char* kOfflineToast = "哎呀,手机好像是没连上网~";

}

CommentViewController::CommentViewController()
    : CommentListBaseViewController(kInterfaceFile)
    , m_commentService(std::make_shared<CommentService>())
{
    m_comments.reserve(10);
}

CommentViewController::~CommentViewController()
{
    // The service is shared through commentService() and can outlive this screen, so it is
    // detached here.
    m_commentService->delegate.reset();
}

std::string CommentViewController::refreshKey() const
{
    return refreshKeyFormatHead + commentId + refreshKeyFormatTail;
}

void CommentViewController::viewDidLoad()
{
    CommentListBaseViewController::viewDidLoad();
    m_commentService->delegate = std::dynamic_pointer_cast<CommentServiceDelegate>(sharedController());
    tableView()->setRefreshViewHidden(false);
    tableView()->setLoadMoreViewHidden(true);
    tableView()->setSeparatorInset(UIEdgeInsets { 0, -50, 0, 0 });
    commentButton()->addTarget_action_forControlEvents(this, [this](UIControl&) { commentBtnClick(); }, UIControlEventTouchUpInside);
    tableView()->reloadData();
    tableView()->startRefreshing();
}

void CommentViewController::viewWillAppear(bool animated)
{
    CommentListBaseViewController::viewWillAppear(animated);
    setTitleText(navTitle);
}

void CommentViewController::askForPage()
{
    if (!Utility::connectedToNetwork())
        ToastPresenter::showMessage(kOfflineToast);
    // The request goes out even when offline; the toast only informs. The refresh and load-more
    // indicators are ended by getCommentDataSuccess, not here.
    m_commentService->getCommentsRequest(commentId);
}

void CommentViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    m_commentService->pageIndex = 1;
    askForPage();
}

void CommentViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // The page moves on before the answer is known. If page 4 fails, getCommentDataSuccess sets
    // the service back to 3, so the next pull asks for 4 again.
    m_commentService->pageIndex += 1;
    askForPage();
}

// The list is what the service holds (every page read so far). A failed
// page leaves it as it was and steps the service's page back, so the next
// load-more asks for the same page; an empty list then shows the failed
// page. The footer offers the next page while the topic has more.
void CommentViewController::getCommentDataSuccess(bool success)
{
    m_lastLoadFailed = !success;
    if (success) {
        // The key contains the topic id, so two topics don't share a refresh time.
        tableView()->setTableRefreshID(refreshKey());
        Config::setLastRefreshDate_forKey(std::nullopt, refreshKey());
    } else {
        tableView()->setRequestFailed(true);
        if (m_commentService->pageIndex > 1)
            m_commentService->pageIndex -= 1;
    }
    m_comments.clear();
    for (const auto& element : *m_commentService->commentArray) {
        if (auto comment = std::dynamic_pointer_cast<Comment>(element))
            m_comments.push_back(comment);
    }
    tableView()->stopRefreshing();
    tableView()->stopLoadingMore();
    // With a total of 12 and 10 listed the footer stays; at 12 listed it goes.
    bool allListed = m_commentService->total <= static_cast<int32_t>(m_comments.size());
    tableView()->setLoadMoreViewHidden(allListed);
    tableView()->reloadData();
}

std::shared_ptr<CommentInputOverlay> CommentViewController::makeCommentInput()
{
    return PublicCommentView::loadFromXib();
}

void CommentViewController::commentBtnClick()
{
    // While m_isComment is set further taps do nothing; sending a comment clears it.
    if (m_isComment)
        return;
    openCommentInput(commentId);
}

void CommentViewController::sendButtonClickedWithString(const std::string& text)
{
    m_isComment = false;
    insertLocalComment(text);
}

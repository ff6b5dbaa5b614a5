/*
 * Lists the comments on a video, page by page, with an optional row of related offers. The topic
 * request, made from the video's title and id, brings the topic id that requests for further pages
 * need; both kinds of answer arrive in onZRRequestSucceeded_JsonData and end in
 * getCommentListWithData, which rebuilds the rows and tells the delegate. An opening answer is
 * also cached under the video's id, so that viewDidLoad has something to show next time. Requests
 * share one queue that holds a single live operation, while offers come through a separate manager
 * that is created on demand.
 */
#include "Controller/Video/VideoCommentListViewController.h"

#include "Controller/Comment/CommentCell.h"
#include "Controller/Comment/CommentViewController.h"
#include "Controller/Game/GameRelateDealManager.h"
#include "Controller/Video/VideoCommentListDelegate.h"
#include "Controller/Video/VideoPlayerViewDelegate.h"
#include "Controller/ZRSDK/ZRBaseRequest.h"
#include "Controller/ZRSDK/ZRSDK.h"
#include "Controller/ZRSDK/ZRShareAPI.h"
#include "Model/Comment/CommentList.h"
#include "Model/Game/QGGameDetail.h"
#include "Model/PCGame/PCGameModel.h"
#include "Model/Video/Video.h"
#include "Protocol/Comment/ProtocolComment.h"
#include "UIHelper/ToastView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/Utility.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/MultiAdvertisementTableViewCell.h"

namespace {

// A comment's height is its text, wrapped at this fixed width whatever the screen, plus a fixed
// amount for the rest of the row. The height limit is large enough not to cut the text.
constexpr CGFloat kCommentTextWidth = 300;
constexpr CGFloat kCommentTextLimit = 100000;
constexpr CGFloat kCommentFrameWithAds = 50;
constexpr CGFloat kCommentFrame = 60;

// An offer whose button subscribes: it needs the network.
bool isSubscribeOffer(const std::shared_ptr<ModelBase>& offer)
{
    // A game with a store address is fetched from there instead, so it does not count as a
    // subscription.
    if (auto game = std::dynamic_pointer_cast<QGGameDetail>(offer))
        return game->isNeedSubscribe() && game->storeURL.empty();
    // A PC game counts only until it is online.
    if (auto pcGame = std::dynamic_pointer_cast<PCGameModel>(offer))
        return pcGame->isNeedSubscribe() && !pcGame->isOnline();
    // Other kinds of offer end here, and so does a null one, because casting a null pointer gives
    // null.
    return false;
}

} // namespace

VideoCommentListViewController::VideoCommentListViewController()
    : m_operationQueue(std::make_unique<OperationQueue>())
{
}

VideoCommentListViewController::~VideoCommentListViewController()
{
    // Requests are stopped first, then this object is taken out of the manager and the table,
    // either of which may be held elsewhere and outlive it. The table exists only once loadView
    // has run.
    m_operationQueue->cancelAllOperations();
    if (m_advertisementManager)
        m_advertisementManager->delegate.reset();
    if (m_listView) {
        m_listView->setDelegate({});
        m_listView->setDataSource({});
        m_listView->setPullDelegate({});
    }
}

void VideoCommentListViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame());
    root->setBackgroundColor(UIColor::clearColor());
    m_listView = std::make_shared<PullTableView>(root->bounds());
    m_listView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_listView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_listView->setBackgroundColor(UIColor::clearColor());
    root->addSubview(m_listView);
    setView(root);
    // This one object supplies the rows and receives both the table's and the pull control's
    // events.
    auto self = std::dynamic_pointer_cast<VideoCommentListViewController>(sharedController());
    m_listView->setDataSource(self);
    m_listView->setDelegate(self);
    m_listView->setPullDelegate(self);
}

// The last visit's first page shows until the service answers.
void VideoCommentListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // The video has to be set before the view loads, or the key is that of no video. The cache
    // holds the answer as JSON text; a missing entry, another type or unreadable text becomes a
    // null value and takes the same path as an empty answer.
    auto cached = ProtocolComment().getProtocolCacheDataWithKey(cacheKey());
    getCommentListWithData(cached && cached->isString() ? JSON::parseOrNull(cached->stringValue()) : Value());
    // A cached page is no answer from the service, so an empty list is not yet presented as having
    // no comments.
    m_bGetCommentSucceed = false;
    m_listView->setTableRefreshID(refreshDateKey);
    m_listView->setRefreshViewHidden(false);
    // Has to follow getCommentListWithData, which may have shown the load-more view. The cached
    // page does not set m_topicId, so no further page can be asked for yet.
    m_listView->setLoadMoreViewHidden(true);
}

std::string VideoCommentListViewController::cacheKey() const
{
    // The id is written as a 32-bit number, as in getTopicIdRequest; without a video the key is
    // "0".
    return std::to_string(m_video ? static_cast<int32_t>(m_video->videoID) : 0);
}

void VideoCommentListViewController::fetchComments()
{
    // Goes through the table's own refresh so that its indicator shows. Before the view is loaded
    // the call does nothing.
    if (m_listView)
        m_listView->startRefreshing();
}

void VideoCommentListViewController::clearComments()
{
    // Only the data goes: the table keeps its rows until the next reload, and the page index and
    // total stay as they were. Forgetting the topic id matters when the video changes, since later
    // pages would otherwise belong to the old topic.
    m_advertisementDataArray.clear();
    m_commentsArray.clear();
    m_bGetCommentSucceed = false;
    m_topicId.reset();
}

// The rows are laid out again at once: until then the related grid's row is
// off the window, and a finger lifted from one of its videos would be lost.
void VideoCommentListViewController::reloadTableView()
{
    if (!m_listView)
        return;
    m_listView->reloadData();
    m_listView->layoutIfNeeded();
}

void VideoCommentListViewController::setTableBottom()
{
    CGRect frame = m_listView->frame();
    // Stretches the table from its present top to the bottom of the view: with its top at 40 in a
    // view 500 high it becomes 460 high. The view must be loaded.
    frame.size.height = view()->bounds().size.height - frame.origin.y;
    m_listView->setFrame(frame);
}

void VideoCommentListViewController::sendCommentButtonClicked()
{
    if (auto delegate = listDelegate())
        delegate->commentButtonClicked();
}

// Requests -------------------------------------------------------------------

void VideoCommentListViewController::getGameRelateAdvertisement()
{
    if (!m_isShowAD || !m_video)
        return;
    advertisementManager().GetGameRelateDataByGameType_gameCodes_source(m_video->gameType, m_video->gameCode, GameRelateDealManager::Video);
}

GameRelateDealManager& VideoCommentListViewController::advertisementManager()
{
    // Made on first use, by a request for offers or a tap on one, so a list that shows none never
    // creates it.
    if (!m_advertisementManager) {
        m_advertisementManager = std::make_shared<GameRelateDealManager>();
        m_advertisementManager->delegate = std::dynamic_pointer_cast<GameRelateDealDelegate>(sharedController());
    }
    return *m_advertisementManager;
}

void VideoCommentListViewController::getTopicIdRequest()
{
    std::string title = m_video ? m_video->title : std::string();
    // The source id is the video's number followed by a fixed tail, so the same video leads to the
    // same topic on each visit.
    std::string sourceId = std::to_string(m_video ? static_cast<int32_t>(m_video->videoID) : 0) + topicSourceFormatTail;
    auto api = ZRSDK::getInstance()->shareApi();
    startRequest(api->getTopicInfo_TopicTitle_TopicSourceId_TopicKeywords_TopicDesc_OrderBy_LayoutStyle_PageSize_RequestDelegate(title, title,
        sourceId, std::nullopt, std::nullopt, std::nullopt, std::nullopt, pageSize,
        std::dynamic_pointer_cast<ZRRequestDelegate>(sharedController())));
}

void VideoCommentListViewController::getCommentsRequest()
{
    // Needs the topic id from an earlier opening answer, and sends m_pageIndex as it stands, so
    // callers set the page first.
    auto api = ZRSDK::getInstance()->shareApi();
    startRequest(api->getCommentList_OrderBy_PageNo_PageSize_LayoutStyle_RequestDelegate(m_topicId, std::nullopt, m_pageIndex, pageSize,
        std::nullopt, std::dynamic_pointer_cast<ZRRequestDelegate>(sharedController())));
}

// Only the newest operation may answer: the earlier ones are cancelled.
void VideoCommentListViewController::startRequest(const std::shared_ptr<ZRBaseRequest>& operation)
{
    if (!Utility::connectedToNetwork()) {
        ToastView::showMessage(NSLocalizedString("Network unreachable string"));
        showRequestFailed();
        return;
    }
    if (!operation)
        return;
    // Cancelling has to come before adding, or the new operation would be cancelled with the old
    // ones.
    m_operationQueue->cancelAllOperations();
    m_operationQueue->addOperation(operation);
}

void VideoCommentListViewController::showRequestFailed()
{
    // Set before the table is refreshed, because tipMessage and tapPageToRefreshWhenTableIsEmpty
    // answer from this flag. Comments already loaded are not touched.
    m_lastLoadFailed = true;
    m_listView->stopRefreshingUnRefreshDate();
    m_listView->stopLoadingMore();
    m_listView->setRequestFailed(true);
    m_listView->refreshTable();
}

void VideoCommentListViewController::pullTableViewDidTriggerLoadMore(PullTableView&)
{
    // Raised before the request, which reads the page from this member.
    ++m_pageIndex;
    getCommentsRequest();
}

void VideoCommentListViewController::onZRRequestSucceeded_JsonData(ZRBaseRequest&, const Value& jsonData)
{
    // Set before the rows are rebuilt, since statusCell reads it to choose between "no comments"
    // and "load failed".
    m_bGetCommentSucceed = true;
    // "mode" marks the opening answer of a topic. Only that one is cached, as text that
    // viewDidLoad can parse; if it cannot be written as JSON, the old cache entry stays.
    if (jsonData.contains("mode")) {
        if (auto text = JSON::write(jsonData))
            ProtocolComment().cacheProtocol_withKey(Value(*text), cacheKey());
        // Back to the first page before getCommentListWithData runs, so that this answer replaces
        // the list instead of being appended to it.
        m_pageIndex = 1;
        m_topicId = std::to_string(jsonData["topic_id"].longValue());
    }
    m_lastLoadFailed = false;
    getCommentListWithData(jsonData);
}

void VideoCommentListViewController::getCommentListWithData(const Value& reply)
{
    // The first page replaces what is shown, including the cached page and comments added locally;
    // later pages are appended.
    if (m_pageIndex == 1)
        m_commentsArray.clear();
    for (auto& comment : CommentList::commentsOfAnswer(reply, ""))
        m_commentsArray.push_back(std::move(comment));
    // The service's sum overrides the local count, including what sendCommentWithString added to
    // it.
    m_totalCount = reply["cmt_sum"].intValue();
    // Rounds up to whole pages: if pageSize were 20, 41 comments would give (41 + 19) / 20 = 3
    // pages. No comments give 0 pages, and page 1 then hides the load-more view as well.
    int32_t pages = (m_totalCount + static_cast<int32_t>(pageSize) - 1) / static_cast<int32_t>(pageSize);
    m_listView->setLoadMoreViewHidden(m_pageIndex >= pages);
    reloadTableView();
    m_listView->stopRefreshing();
    m_listView->stopLoadingMore();
    // Told last, when total and rows are up to date and can be read back by the delegate.
    if (auto delegate = listDelegate())
        delegate->commentCountChanged();
}

// A failed page steps back so that the next load-more asks for it again;
// the comments shown stay.
void VideoCommentListViewController::onZRRequestFailed_Error(ZRBaseRequest*, const NSError&)
{
    // If page 3 fails, the index returns to 2 and the next load-more raises it to 3 again. It
    // never drops below 1, the first page.
    if (m_pageIndex > 1)
        --m_pageIndex;
    showRequestFailed();
}

void VideoCommentListViewController::sendCommentWithString(const std::string& text)
{
    auto trimmed = trimString(text);
    // Text of nothing but white space adds no row.
    if (!trimmed || trimmed->empty())
        return;
    // Only shows the comment at the top, without sending it; the next first page from the service
    // replaces this local copy.
    m_commentsArray.insert(m_commentsArray.begin(), Comment::localCommentWithContent(*trimmed));
    reloadTableView();
    if (auto delegate = listDelegate()) {
        ++m_totalCount;
        delegate->commentCountChanged();
    }
}

void VideoCommentListViewController::replaceAdvertisements(const std::vector<std::shared_ptr<ModelBase>>& offers)
{
    // The offers are replaced, not merged, so an empty vector takes them all away.
    m_advertisementDataArray = offers;
    reloadTableView();
}

// Rows -------------------------------------------------------------------------

std::shared_ptr<UITableViewCell> VideoCommentListViewController::adCell(UITableView& tableView)
{
    auto cell = std::dynamic_pointer_cast<MultiAdvertisementTableViewCell>(tableView.dequeueReusableCellWithIdentifier("MultiAdvertisementTableViewCell"));
    if (!cell) {
        cell = MultiAdvertisementTableViewCell::loadFromXib();
        cell->setBackgroundColor(UIColor::clearColor());
    }
    cell->updateAdvertisementArray(m_advertisementDataArray);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    // The table owns the cell and this controller owns the table, so a strong reference in the
    // handlers would form a cycle. They are set at each fill, whether the cell is new or reused.
    std::weak_ptr<VideoCommentListViewController> weakSelf = std::dynamic_pointer_cast<VideoCommentListViewController>(sharedController());
    cell->setDidTapLeftButton([weakSelf](const std::shared_ptr<ModelBase>& offer) {
        if (auto self = weakSelf.lock())
            self->advertisementManager().DealGameRelateClickWithRect_data(GameRelateDealManager::Row, offer);
    });
    // The handler is stored in the cell itself, which a strong pointer here would keep alive for
    // good.
    std::weak_ptr<MultiAdvertisementTableViewCell> weakCell = cell;
    cell->setDidTapRightButton([weakSelf, weakCell](const std::shared_ptr<ModelBase>& offer, const std::shared_ptr<UIView>& card) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Decided before the click is dealt with, so that the network check and the redraw below
        // rest on the same answer even if the click changes the offer.
        bool subscribes = isSubscribeOffer(offer);
        if (subscribes && !Utility::connectedToNetwork()) {
            ToastView::showMessage(offlineToast);
            return;
        }
        self->advertisementManager().DealGameRelateClickWithRect_data(GameRelateDealManager::Button, offer);
        // Only a subscription changes what the card shows, so other offers are not drawn again.
        if (auto adCell = weakCell.lock(); adCell && subscribes)
            adCell->setAdvertisementData_toView(offer, card);
    });
    return cell;
}

std::shared_ptr<UITableViewCell> VideoCommentListViewController::commentCell(UITableView& tableView, size_t index)
{
    auto cell = std::dynamic_pointer_cast<CommentCell>(tableView.dequeueReusableCellWithIdentifier("CommentCell"));
    if (!cell) {
        cell = CommentCell::loadFromXib();
        cell->setBackgroundColor(UIColor::clearColor());
    }
    // The table may ask for a row that clearComments has just removed; the cell is then returned
    // unfilled instead of reading past the end.
    if (index < m_commentsArray.size())
        cell->loadDataWithModel(m_commentsArray[index]);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

std::shared_ptr<UITableViewCell> VideoCommentListViewController::statusCell(UITableView& tableView)
{
    auto cell = std::dynamic_pointer_cast<CommentErrorTableViewCell>(tableView.dequeueReusableCellWithIdentifier("CommentErrorTableViewCell"));
    if (!cell) {
        cell = CommentErrorTableViewCell::loadFromXib();
        cell->setBackgroundColor(UIColor::clearColor());
        // Set only when the cell is made, as this table reuses it for the same controller.
        cell->delegate = std::dynamic_pointer_cast<CommentErrorTableViewCellDelegate>(sharedController());
    }
    if (m_bGetCommentSucceed)
        cell->showNoData();
    else
        cell->showLoadFail();
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
    return cell;
}

CGFloat VideoCommentListViewController::commentRowHeight(size_t index) const
{
    std::string content = index < m_commentsArray.size() ? m_commentsArray[index]->content : std::string();
    // Font and width have to agree with what CommentCell draws, or text is cut or leaves a gap.
    // Text 28 high gives a row of 88, or 78 when the offers row is present.
    CGFloat text = heightForString_Size_Font(content, { kCommentTextWidth, kCommentTextLimit }, UIFont::systemFontOfSize(12)).size.height;
    return text + (hasAdRow() ? kCommentFrameWithAds : kCommentFrame);
}

// A tap on a row itself does nothing; offers and the retry button report through their own
// callbacks.
void VideoCommentListViewController::tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath&)
{
}

bool VideoCommentListViewController::respondsToSelector(std::string_view selector) const
{
    // Lists the optional callbacks that a caller may check for before calling. One that is added
    // to this class but not here counts as not implemented.
    return selector == "pullTableViewDidTriggerRefresh" || selector == "pullTableViewDidTriggerLoadMore"
        || selector == "tapPageToRefreshWhenTableIsEmpty" || selector == "tipMessage" || selector == "scrollViewDidScroll"
        || selector == "scrollViewDidEndDecelerating";
}

bool VideoCommentListViewController::tapPageToRefreshWhenTableIsEmpty()
{
    // An empty table reloads on a tap only after a failure; a video that simply has no comments
    // does not ask again. tipMessage follows the same test, so text and behaviour agree.
    return m_lastLoadFailed;
}

std::string VideoCommentListViewController::tipMessage()
{
    return tapPageToRefreshWhenTableIsEmpty() ? CommentErrorTableViewCell::loadFailedText : CommentErrorTableViewCell::noCommentsText;
}

void VideoCommentListViewController::refreshButtonClicked(CommentErrorTableViewCell&)
{
    // The retry button takes the same path as pulling the table.
    if (m_listView)
        pullTableViewDidTriggerRefresh(*m_listView);
}

void VideoCommentListViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    // Scrolling goes to m_viewDelegate, not to the list's delegate. It is held weakly, so once it
    // is gone the event is dropped.
    if (auto delegate = m_viewDelegate.lock())
        delegate->videoScrollViewDidScroll(scrollView);
}

void VideoCommentListViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView)
{
    if (auto delegate = m_viewDelegate.lock())
        delegate->videoScrollViewDidEndScroll(scrollView);
}

// Swipes -----------------------------------------------------------------------

void VideoCommentListViewController::gesturesSwipeLeftAction()
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto list = std::make_shared<CommentViewController>();
    // Before an opening answer has come there is no topic id, and the pushed page gets an empty
    // one.
    list->commentId = m_topicId.value_or("");
    navigation->pushViewController_animated(list, true);
}

void VideoCommentListViewController::gesturesSwipeRightAction()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

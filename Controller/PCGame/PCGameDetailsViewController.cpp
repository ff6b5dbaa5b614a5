/*
 * Shows one game's detail as a single table whose rows are rebuilt from the page's state. A cached
 * detail is shown first; a refresh then fetches a new one, and its answer starts the requests for
 * comments, news comment counts, gifts and the ad. Most answers store their part and call
 * updateDataSource, which turns the state into keyed rows; the table methods then pick height,
 * cell and tap action from those rows. Comments the user sends are shown at once and kept in a
 * pending queue until the service answers.
 */
#include "Controller/PCGame/PCGameDetailsViewController.h"

#include "Controller/Comment/CommentViewCell.h"
#include "Controller/Comment/CommentViewController.h"
#include "Controller/Comment/SendCommentView.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Gift/GiftMenuItems.h"
#include "Controller/News/NewsDetialViewController.h"
#include "Controller/News/NewsOnePicCell.h"
#include "Controller/News/NewsTextCell.h"
#include "Controller/PCGame/AdevertCell.h"
#include "Controller/PCGame/GameInforCell.h"
#include "Controller/PCGame/InputCell.h"
#include "Controller/PCGame/LookMoreCell.h"
#include "Controller/PCGame/MoreLiveCell.h"
#include "Controller/PCGame/MorePicCell.h"
#include "Controller/PCGame/MoreVideoCell.h"
#include "Controller/PCGame/PCDetailsCell.h"
#include "Controller/PCGame/ThreeBtnCell.h"
#include "Controller/PCGame/TitleCell.h"
#include "Controller/Strategy/CategoryView.h"
#include "Controller/ZRSDK/ZRSDK.h"
#include "Controller/ZRSDK/ZRShareAPI.h"
#include "Model/Comment/Comment.h"
#include "Model/Comment/CommentList.h"
#include "Model/Gift/GiftList.h"
#include "Model/PCGame/PCDetailModel.h"
#include "Model/PCGame/PCGameDeatilsModel.h"
#include "Model/PCGame/PCGameModel.h"
#include "Model/PCGame/PicList.h"
#include "Protocol/Comment/ProtocolComment.h"
#include "Model/Video/LiveDetailList.h"
#include "Model/Video/VideoList.h"
#include "Protocol/Gift/GameGiftListRequest.h"
#include "Protocol/Gift/GiftListRequest.h"
#include "Protocol/PCGame/PCGameDetailRequest.h"
#include "UIHelper/PullTableView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Model/NewsDetailList.h"
#include "foundation/AnimationTools.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/RouteScreenRegistry.h"

#include <algorithm>

namespace {

// These values are stored as row keys and select the cell in cellForRow. LookMoreCell has its own
// copies of 9 and 13, so renumbering here must be matched there.
enum RowKind : long {
    kHeader = 0,
    kIntroduction = 1,
    kButtonBar = 2,
    kPictures = 3,
    kLive = 4,
    kVideos = 5,
    kAd = 6,
    kNewsHeading = 7,
    kNewsItem = 8,
    kMoreNews = 9,
    kCommentsHeading = 10,
    kNoComment = 11,
    kCommentRow = 12,
    kMoreComments = 13,
    // Served by the cell factory; the page's own rows never hold it.
    kInput = 14,
};

constexpr const char* kPageName = "游戏详情页/端游";
constexpr const char* kNoCommentIdentifier = "NoComment";
// Doubles as a marker: newsCellOf hides the separator of a row with exactly this height.
constexpr long kLastNewsHeight = 68;
constexpr long kHeadingHeight = 40;
constexpr long kMoreNewsHeight = 59;
// Serves only as a marker for the last comment, whose separator is hidden; real comment heights
// are measured from their text.
constexpr long kLastCommentHeight = 120;
// The introduction folds when it is taller than three lines at this width.
constexpr double kIntroductionMeasureWidth = 312;
constexpr double kFoldableIntroduction = 36;
constexpr double kIntroductionWidth = 296;
constexpr double kUnfoldedExtra = 68;
constexpr int64_t kAdGroup = 4;
constexpr long kLabelTag = 110;
constexpr double kInputBarHeight = 44;
constexpr double kInputFadeDuration = 0.3;
constexpr const char* kInputPageName = "评论输入页";
constexpr const char* kNewsCommentKey = "RaviVuzNewsCommentKey_";
constexpr const char* kTopicArchiveKey = "pcDetailComment_";

double textHeight(const std::string& text, double width)
{
    // The height limit is far above any usual text, so the width alone decides the wrapping.
    return heightForString_Size_Font(text, CGSizeMake(width, 10000), UIFont::systemFontOfSize(12)).size.height;
}

} // namespace

PCGameDetailsViewController::PCGameDetailsViewController()
    : BaseUIViewController("PCGameDetailsViewController")
    , m_operationQueue(std::make_unique<OperationQueue>())
{
}

PCGameDetailsViewController::~PCGameDetailsViewController()
{
    // Queued requests must not report to a page that is going away, and the count request is also
    // detached in case it has already left the queue.
    m_operationQueue->cancelAllOperations();
    if (m_newsCommentRequest)
        m_newsCommentRequest->delegate.reset();
}

std::shared_ptr<PCGameDetailsViewController> PCGameDetailsViewController::make(int32_t gameCode)
{
    // The model starts with the code alone; the rest of the page comes from the cache and the
    // detail request.
    auto model = std::make_shared<PCGameModel>();
    model->gameCode = gameCode;
    auto page = std::make_shared<PCGameDetailsViewController>();
    page->setModel(std::move(model));
    return page;
}

const std::shared_ptr<PCGameDetailRequest>& PCGameDetailsViewController::pcGameRequest()
{
    // Made on first use because no shared pointer to the page exists yet while its constructor
    // runs, and the delegate needs one. Later calls return the same request, whose address tells
    // its answers apart.
    if (!m_pcGameRequest) {
        m_pcGameRequest = std::make_shared<PCGameDetailRequest>();
        m_pcGameRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    return m_pcGameRequest;
}

void PCGameDetailsViewController::loadView()
{
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::whiteColor());
    CGRect bounds = root->bounds();
    // The table ends where the input bar begins: on a 568-point view it is 524 high and the bar
    // takes the last 44.
    m_gameDetailTableView = std::make_shared<PullTableView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height - kInputBarHeight));
    m_gameDetailTableView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_gameDetailTableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    root->addSubview(m_gameDetailTableView);
    m_inputButton = std::make_shared<UIButton>(CGRectMake(0, bounds.size.height - kInputBarHeight, bounds.size.width, kInputBarHeight));
    m_inputButton->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    m_inputButton->setBackgroundColor(colorWithHexString("f4f4f4").value_or(UIColor::whiteColor()));
    m_inputButton->setTitle_forState(std::string("写评论..."), UIControlStateNormal);
    m_inputButton->setTitleColor_forState(UIColor::colorWithWhite_alpha(0.6, 1), UIControlStateNormal);
    // Stays hidden until updateDataSource finds a detail to comment on.
    m_inputButton->setHidden(true);
    m_inputButton->addTarget_action_forControlEvents(this, [open = whileAlive(&PCGameDetailsViewController::inputMoreComment)](UIControl&) { open(); },
        UIControlEventTouchUpInside);
    root->addSubview(m_inputButton);
    setView(root);
}

void PCGameDetailsViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    setTitle("游戏详情");
    GameNavigationItems::setBackItem(*this, whileAlive(&PCGameDetailsViewController::navigationBackItemPressed));
    // The table gets the page in three roles: cell delegate, data source and pull delegate.
    auto self = std::dynamic_pointer_cast<PCGameDetailsViewController>(sharedController());
    m_gameDetailTableView->setDelegate(self);
    m_gameDetailTableView->setDataSource(self);
    m_gameDetailTableView->setPullDelegate(self);
    m_gameDetailTableView->setLoadMoreViewHidden(true);
    m_gameDetailTableView->setRefreshViewHidden(false);
    // The cached detail fills the page while the network refresh is still to come. Ad and comment
    // counts are loaded before showDetail, because that call already builds the rows that use
    // them.
    if (auto cached = pcGameRequest()->getPCGameDetailCache(m_model ? m_model->gameCode : 0)) {
        if (auto ads = hyRequest()->getHYADCacheWithGroup(kAdGroup)) {
            auto found = ads->find(kAdPosition);
            // A group without this position leaves the ad null, and no ad row is added.
            m_hyad = found != ads->end() ? found->second : nullptr;
        }
        // Reads what onZRRequestSucceeded_JsonData stored under the same key on an earlier visit.
        if (auto counts = RequestBase().getProtocolCacheDataWithKey(newsCommentKey()))
            handleCommentData(*counts);
        showDetail(std::move(cached));
    }
    // Without a cached detail no rows have been built yet, so the table starts empty.
    m_gameDetailTableView->reloadData();
}

void PCGameDetailsViewController::viewWillAppear(bool animated)
{
    DataReporter::trackEventPageStartWithPageName(kPageName);
    BaseUIViewController::viewWillAppear(animated);
    navigationItem()->setRightBarButtonItem(GiftMenuItems::moreItem(24, whileAlive(&PCGameDetailsViewController::returnBackItemPressed)));
    m_menuWatch.start();
    // Runs on every appearance, so coming back from a pushed screen refreshes the page too.
    m_gameDetailTableView->startRefreshing();
    // With a detail at hand the comments need not wait for the refresh; otherwise the detail's
    // answer requests them.
    if (m_pcModel && m_pcModel->gameCode != 0)
        commentRequest();
}

void PCGameDetailsViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    m_menuWatch.stop();
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

void PCGameDetailsViewController::pullTableViewDidTriggerRefresh(PullTableView&)
{
    pcGameRequest()->getPCGameDetailRequest(m_model ? m_model->gameCode : 0);
}

bool PCGameDetailsViewController::respondsToSelector(std::string_view selector) const
{
    // Refreshing is the one pull callback announced; the page loads no further pages on scrolling.
    return selector == "pullTableViewDidTriggerRefresh";
}

void PCGameDetailsViewController::showDetail(std::shared_ptr<PCDetailModel> detail)
{
    // The detail must not be null, as it is read right away; both callers check first.
    m_pcModel = std::move(detail);
    // A detail with code 0 is taken as no real game, so the general title stays.
    if (m_pcModel->gameCode != 0)
        setTitle(m_pcModel->gameName);
    updateDataSource();
}

void PCGameDetailsViewController::refreshTableViewControllers(bool unfolded)
{
    // The unfolded state lives in the page, not in the reused cell. The reload makes the table ask
    // for the row height again, which depends on it.
    m_isIntro = unfolded;
    m_gameDetailTableView->reloadData();
}

void PCGameDetailsViewController::returnBackItemPressed()
{
    // The category view is closed first, so it does not stay open together with the home menu.
    CategoryView::closeShared(true);
    GiftMenuItems::toggleHomeMenu(*this, m_menuWatch, "  首页 ");
}

const std::shared_ptr<HYRequester>& PCGameDetailsViewController::hyRequest()
{
    if (!m_hyRequest) {
        m_hyRequest = std::make_shared<HYRequester>();
        m_hyRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    return m_hyRequest;
}

void PCGameDetailsViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Several requests share this method and are told apart by address. Lazily made requests can
    // still be null, hence the check before each comparison.
    if (m_hyRequest && &request == m_hyRequest.get()) {
        // Replaces the old ad even when the answer has none for this position; the ad row then
        // disappears with the rebuild.
        m_hyad = result.modelForKey<HyAd>(kAdPosition);
        updateDataSource();
        return;
    }
    if (m_gameGiftListRequest && &request == m_gameGiftListRequest.get()) {
        // A refused or unreadable gift answer keeps the gifts already known.
        if (GiftListRequest::answerSucceeded(result.value) && result.modelAs<GiftList>())
            m_giftArray = result.modelAs<GiftList>();
        updateDataSource();
        return;
    }
    if (&request != m_pcGameRequest.get())
        return;
    // An answer without a detail keeps what the page shows, but the
    // refresh it ended must still stop.
    m_gameDetailTableView->stopRefreshing();
    // An answer that holds no detail is dropped, and the rows already built are simply drawn
    // again.
    auto detail = result.modelAs<PCDetailModel>();
    if (!detail) {
        m_gameDetailTableView->reloadData();
        return;
    }
    // The detail is stored before the follow-up requests start, since they take the game code and
    // news ids from it.
    showDetail(std::move(detail));
    if (m_pcModel->gameCode == 0)
        return;
    commentRequest();
    requestNewsCommentCounts();
    // Gifts are fetched only when the configuration turns them on; the button bar otherwise works
    // without a gift list.
    if (Config::enableQita())
        requestGifts();
    hyRequest()->getHYADWithGroup(kAdGroup);
}

void PCGameDetailsViewController::requestGifts()
{
    if (!m_gameGiftListRequest) {
        m_gameGiftListRequest = std::make_shared<GameGiftListRequest>();
        m_gameGiftListRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    // One page of up to 100 gifts is requested, and no later page follows.
    m_gameGiftListRequest->gameGiftListWithDictionary(Dictionary { { "page", "1" }, { "pageSize", "100" }, { "gameType", "0" }, { "osType", "2" },
        { "gameCode", std::to_string(m_pcModel->gameCode) }, { "showType", "0" } });
}

void PCGameDetailsViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // A failed ad or gift request changes nothing on the page; only the detail request drives the
    // refresh display.
    if (&request != m_pcGameRequest.get())
        return;
    // The rows are left alone here, so an earlier or cached detail stays readable after a failure.
    m_gameDetailTableView->setRequestFailed(true);
    m_gameDetailTableView->stopRefreshingUnRefreshDate();
    m_gameDetailTableView->stopLoadingMore();
    m_gameDetailTableView->refreshTable();
}

void PCGameDetailsViewController::commentRequest()
{
    // The topic is identified by the game: code 1234 gives "1234_info_10057", used both as title
    // and as source id. Changing the form would lead to a different topic. The caller must make
    // sure m_pcModel is set.
    std::string source = std::to_string(m_pcModel->gameCode) + "_info_10057";
    auto api = ZRSDK::getInstance()->shareApi();
    auto request = api->getTopicInfo_TopicTitle_TopicSourceId_TopicKeywords_TopicDesc_OrderBy_LayoutStyle_PageSize_RequestDelegate(source, source,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, kShownComments,
        std::dynamic_pointer_cast<ZRRequestDelegate>(sharedController()));
    // The service may return no request; then nothing is queued and the comments stay as they are.
    if (request)
        m_operationQueue->addOperation(request);
    updateDataSource();
}

std::string PCGameDetailsViewController::newsCommentKey() const
{
    // Built from m_model rather than the loaded detail, so viewDidLoad can read the cache before
    // any detail exists. Code 1234 gives "RaviVuzNewsCommentKey_1234".
    return kNewsCommentKey + std::to_string(m_model ? m_model->gameCode : 0);
}

void PCGameDetailsViewController::requestNewsCommentCounts()
{
    if (m_pcModel->sids.empty())
        return;
    // Detaches the previous request so that a late answer with older counts is not delivered after
    // the new one.
    if (m_newsCommentRequest)
        m_newsCommentRequest->delegate.reset();
    auto api = ZRSDK::getInstance()->shareApi();
    // One request covers all news ids of the detail; the key travels with it and comes back as
    // request.requestKey.
    m_newsCommentRequest = api->getCommentCountWithSID_client_id_requestKey_RequestDelegate(m_pcModel->sids,
        ServiceSettings::shared().string("commentClientId"), newsCommentKey(), std::dynamic_pointer_cast<ZRRequestDelegate>(sharedController()));
    if (m_newsCommentRequest)
        m_operationQueue->addOperation(m_newsCommentRequest);
}

void PCGameDetailsViewController::handleCommentData(const Value& answer)
{
    // An answer of another shape keeps the counts already shown.
    if (!answer.isDictionary())
        return;
    // The new answer replaces the counts instead of merging, so articles it does not mention lose
    // theirs.
    m_newsSids.clear();
    for (const auto& [sid, entry] : answer["result"].asDictionary())
        m_newsSids[sid] = entry["sum"].longValue();
}

void PCGameDetailsViewController::onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& jsonData)
{
    // Only the count request is recognized by address; any other answer here is read as a comment
    // list.
    if (&request == m_newsCommentRequest.get()) {
        // Stored for the next visit, where viewDidLoad shows these counts before the network
        // answers.
        if (!request.requestKey.empty())
            RequestBase().cacheProtocol_withKey(jsonData, request.requestKey);
        handleCommentData(jsonData);
        // Counts are looked up when a cell is filled, so drawing the rows again is enough and they
        // need not be rebuilt.
        m_gameDetailTableView->reloadData();
        return;
    }
    // An answer with "mode" also describes the topic: it is archived as JSON text under the game's
    // code, and its topic id is taken. Other answers leave the known id alone.
    if (jsonData.contains("mode")) {
        if (auto text = JSON::write(jsonData))
            ProtocolComment().cacheProtocol_withKey(Value(*text), kTopicArchiveKey + std::to_string(m_pcModel ? m_pcModel->gameCode : 0));
        m_topicId = std::to_string(jsonData["topic_id"].longValue());
        // The input may have been opened before the topic was known, so it is given the id as soon
        // as that arrives.
        if (m_sendCommentView)
            m_sendCommentView->setTopicId(m_topicId);
    }
    getCommentListWithData(jsonData);
}

void PCGameDetailsViewController::inputMoreComment()
{
    DataReporter::trackEventCommentWithPageName("游戏详情页端游");
    // This page start is paired with the page end sent in hideSendCommentView.
    DataReporter::trackEventPageStartWithPageName(kInputPageName);
    openCommentInput();
}

void PCGameDetailsViewController::openCommentInput()
{
    // Built on first use and then kept for the page's life. It covers the whole page and starts
    // fully transparent, so the first opening can fade in.
    if (!m_sendCommentView) {
        m_sendCommentView = SendCommentView::loadFromXib();
        m_sendCommentView->addTextView();
        m_sendCommentView->setDelegate(std::dynamic_pointer_cast<SendCommentDelegate>(sharedController()));
        m_sendCommentView->setFrame(CGRectMake(0, 0, view()->bounds().size.width, view()->bounds().size.height));
        m_sendCommentView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_sendCommentView->setAlpha(0);
        view()->addSubview(m_sendCommentView);
    }
    // Passed again on every opening, as the id may have changed since; an empty id is given as no
    // value rather than as an empty string.
    m_sendCommentView->setTopicId(m_topicId.empty() ? std::nullopt : std::optional<std::string>(m_topicId));
    m_sendCommentView->textViewBecomeFirstResponder();
    AnimationTools::showView_withTime(*m_sendCommentView, kInputFadeDuration);
}

void PCGameDetailsViewController::sendButtonClickedWithString(const std::string& text)
{
    // Text that trims to nothing adds no comment.
    auto trimmed = trimString(text);
    if (!trimmed)
        return;
    // The same object goes into both lists, which lets sendCommentFinished find the row by
    // pointer. The queue grows at the back and the shown list at the front: after sending A, then
    // B, the queue is A, B and the page shows B, A.
    auto comment = Comment::localCommentWithContent(*trimmed);
    m_pendingComments.push_back(comment);
    m_commentsArray.insert(m_commentsArray.begin(), comment);
    updateDataSource();
}

void PCGameDetailsViewController::sendCommentFinished(bool success)
{
    // An answer with nothing pending is ignored, as there would be no front element to take.
    if (m_pendingComments.empty())
        return;
    // Posts are answered in the order they were sent.
    auto comment = m_pendingComments.front();
    m_pendingComments.pop_front();
    // A posted comment leaves the queue but keeps its row until the next comment answer replaces
    // the list.
    if (success)
        return;
    // A refused comment is not shown as posted.
    std::erase(m_commentsArray, comment);
    updateDataSource();
}

void PCGameDetailsViewController::hideSendCommentView()
{
    DataReporter::trackEventPageEndWithPageName(kInputPageName);
}

void PCGameDetailsViewController::push(const std::shared_ptr<UIViewController>& screen)
{
    // A null screen is dropped here, so cells can pass on the registry's result unchecked.
    if (screen && navigationController())
        navigationController()->pushViewController_animated(screen, true);
}

std::function<void(const std::shared_ptr<UIViewController>&)> PCGameDetailsViewController::pusher()
{
    // Cells keep this callback, and the page owns the table that holds them. A strong pointer
    // would close that circle and keep the page alive; with a weak one, a call after the page is
    // gone does nothing.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    return [weakSelf](const std::shared_ptr<UIViewController>& screen) {
        if (auto self = std::dynamic_pointer_cast<PCGameDetailsViewController>(weakSelf.lock()))
            self->push(screen);
    };
}

void PCGameDetailsViewController::getCommentListWithData(const Value& answer)
{
    // The answer replaces the whole list, which would lose comments still being sent. They are put
    // back through reverse iterators, so a queue of A, B reads B, A, the same order as when they
    // were typed.
    m_commentsArray = CommentList::commentsOfAnswer(answer, "");
    // Comments still on their way to the service stay in front of it.
    m_commentsArray.insert(m_commentsArray.begin(), m_pendingComments.rbegin(), m_pendingComments.rend());
    // The service's total, not the number of comments received, decides whether the "more
    // comments" row appears.
    m_totalCount = answer["cmt_sum"].intValue();
    updateDataSource();
}

void PCGameDetailsViewController::addRow(long key, Value value, std::shared_ptr<ModelBase> record, long height)
{
    m_dataSource.push_back(std::make_shared<PCGameDeatilsModel>(std::move(record), std::move(value), key, height));
}

void PCGameDetailsViewController::updateDataSource()
{
    // Rows are always rebuilt from nothing, and the order of the addRow calls is the order on the
    // page. Code that changes the detail, ad, gifts or comments must come through here for the
    // table to follow.
    m_dataSource.clear();
    if (m_pcModel) {
        addRow(kHeader, Value(), m_pcModel);
        if (!m_pcModel->gameIntro.empty()) {
            // Tells the height method whether unfolding applies at all; a short introduction keeps
            // its stored height even when m_isIntro is set.
            m_isNeedIntro = textHeight(m_pcModel->gameIntro, kIntroductionMeasureWidth) > kFoldableIntroduction;
            addRow(kIntroduction, m_pcModel->gameIntro);
        }
        addRow(kButtonBar, Value(), m_pcModel);
        // Picture, live and video strips are added only when they have something to show, so the
        // page has no empty strips.
        if (m_pcModel->picList && m_pcModel->picList->count() > 0)
            addRow(kPictures, Value(), m_pcModel);
        if (m_pcModel->liveList && m_pcModel->liveList->count() > 0)
            addRow(kLive, Value(), m_pcModel);
        if (m_pcModel->videoList && m_pcModel->videoList->count() > 0)
            addRow(kVideos, Value(), m_pcModel);
        if (m_hyad)
            addRow(kAd, Value(), m_hyad);
        size_t newsCount = m_pcModel->newsList ? m_pcModel->newsList->count() : 0;
        // The detail may hold more news than the page shows; without a news list this is 0 and the
        // heading is left out too.
        size_t shownNews = std::min<size_t>(newsCount, kShownNews);
        if (shownNews > 0)
            addRow(kNewsHeading, "新闻资讯", nullptr, kHeadingHeight);
        for (size_t index = 0; index < shownNews; ++index) {
            // The last news row gets the marker height, by which newsCellOf knows to hide the line
            // under it.
            bool lineless = index + 1 == shownNews || index + 1 == kShownNews;
            addRow(kNewsItem, Value(), m_pcModel->newsList->objectAtIndex(index), lineless ? kLastNewsHeight : 0);
        }
        // Compares the game's total with the limit, so the row appears only when the list it opens
        // has more to offer.
        if (shownNews > 0 && m_pcModel->newsCount > kShownNews)
            addRow(kMoreNews, "浏览更多新闻", m_pcModel, kMoreNewsHeight);
    }
    // Added even without a detail, so the comment part always has its heading, followed by
    // comments or the no-comment text.
    addRow(kCommentsHeading, "热门评论");
    if (m_commentsArray.empty())
        addRow(kNoComment, kNoCommentText);
    size_t shownComments = std::min<size_t>(m_commentsArray.size(), kShownComments);
    // The marker height goes to the row that fills the limit; with fewer comments no row gets it
    // and each keeps its line.
    for (size_t index = 0; index < shownComments; ++index)
        addRow(kCommentRow, Value(), m_commentsArray[index], index + 1 == kShownComments ? kLastCommentHeight : 0);
    if (shownComments > 0 && m_totalCount > kShownComments)
        addRow(kMoreComments, "浏览更多评论", m_pcModel);
    m_gameDetailTableView->reloadData();
    // Writing a comment is offered only once a game is shown.
    m_inputButton->setHidden(!m_pcModel);
}

const PCGameDeatilsModel* PCGameDetailsViewController::rowAt(const NSIndexPath& indexPath) const
{
    size_t row = static_cast<size_t>(indexPath.row());
    // The sign is tested as well because a negative row turns into a huge number when cast.
    // Callers get null for a position outside the current rows, and the pointer is good only until
    // the next rebuild.
    return indexPath.row() >= 0 && row < m_dataSource.size() ? m_dataSource[row].get() : nullptr;
}

long PCGameDetailsViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_dataSource.size());
}

CGFloat PCGameDetailsViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    const PCGameDeatilsModel* row = rowAt(indexPath);
    if (!row)
        return 0;
    // Comment heights follow their text; the height stored in the row is not used for layout here.
    if (row->key == kCommentRow) {
        auto comment = std::dynamic_pointer_cast<Comment>(row->record);
        // Measured as the comment cell lays its text out, so that no line
        // of a longer comment is cut off.
        return CommentViewCell::cellHeightWithContent(comment ? comment->content : std::string()) + CommentViewCell::fixedRowPart;
    }
    // Strip cells scale their contents by screen width over 320, so their rows must grow alike: a
    // stored height of 80 becomes 93.75 on a 375-point screen.
    if (row->key == kPictures || row->key == kLive || row->key == kVideos)
        return static_cast<double>(row->height) * UIScreen::mainScreen().bounds().size.width / 320;
    // Both flags are needed: the text is long enough to fold and the user has unfolded it. A text
    // measured at 90 points then gives a row of 90 + 68 = 158; a folded one uses the stored
    // height.
    if (row->key == kIntroduction && m_isNeedIntro && m_isIntro)
        return textHeight(row->value.stringValue(), kIntroductionWidth) + kUnfoldedExtra;
    return static_cast<double>(row->height);
}

template<typename Cell>
std::shared_ptr<Cell> PCGameDetailsViewController::reusedCell(UITableView& tableView)
{
    // Yields null both when no cell waits for reuse and when the waiting one has another type;
    // either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(Cell::kReuseIdentifier));
    return cell ? cell : Cell::loadFromXib();
}

std::shared_ptr<UITableViewCell> PCGameDetailsViewController::noCommentCell(UITableView& tableView, const PCGameDeatilsModel& row)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kNoCommentIdentifier);
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kNoCommentIdentifier);
        // Built only with a new cell; a reused one already has its label, which is found again by
        // tag below.
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, static_cast<double>(row.height)));
        label->setTag(kLabelTag);
        label->setBackgroundColor(UIColor::whiteColor());
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextAlignment(NSTextAlignment::Center);
        label->setTextColor(colorWithHexString("#7e7e7e").value_or(UIColor::grayColor()));
        cell->contentView()->addSubview(label);
    }
    if (auto* label = dynamic_cast<UILabel*>(cell->contentView()->viewWithTag(kLabelTag)))
        label->setText(row.value.stringValue());
    return cell;
}

std::string PCGameDetailsViewController::commentCountText(const NewsDetail& news) const
{
    // An article with no known count and one with a count of 0 both give an empty text, which
    // hides the comment mark.
    auto found = m_newsSids.find(news.sid);
    return found != m_newsSids.end() && found->second != 0 ? std::to_string(found->second) : std::string();
}

template<typename Cell>
std::shared_ptr<Cell> PCGameDetailsViewController::newsCellOf(UITableView& tableView, const NewsDetail& news, const PCGameDeatilsModel& row)
{
    auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(Cell::kReuseIdentifier));
    if (!cell)
        cell = Cell::loadFromXib();
    cell->setBackgroundColor(UIColor::clearColor());
    cell->loadDataWithModel_isRead(news, false);
    // Set on every binding, because a reused cell may have served the last row before and still
    // have its line hidden.
    cell->spLine()->setHidden(row.height == kLastNewsHeight);
    // Despite its name, timeLabel shows the comment count on this page. It is set after
    // loadDataWithModel_isRead so that the count is what remains.
    std::string count = commentCountText(news);
    cell->timeLabel()->setText(count);
    // The comment mark goes with its count.
    cell->timeIconView()->setHidden(count.empty());
    return cell;
}

std::shared_ptr<UITableViewCell> PCGameDetailsViewController::newsCell(UITableView& tableView, const PCGameDeatilsModel& row)
{
    auto news = std::dynamic_pointer_cast<NewsDetail>(row.record);
    if (!news)
        return std::make_shared<UITableViewCell>();
    // One picture source of the four is enough for the picture layout; only an article without any
    // gets the text cell.
    bool pictured = !news->bigPicUrl.empty() || !news->picUrl.empty() || !news->contentPicArray.empty() || !news->contentVpicArray.empty();
    if (pictured)
        return newsCellOf<NewsOnePicCell>(tableView, *news, row);
    return newsCellOf<NewsTextCell>(tableView, *news, row);
}

std::shared_ptr<UITableViewCell> PCGameDetailsViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // A position outside the rows gets a blank cell, since the table must be given one.
    if (!rowAt(indexPath))
        return std::make_shared<UITableViewCell>();
    return cellForRow(tableView, m_dataSource[static_cast<size_t>(indexPath.row())]);
}

std::shared_ptr<UITableViewCell> PCGameDetailsViewController::cellForRow(UITableView& tableView, const std::shared_ptr<PCGameDeatilsModel>& record)
{
    // Only the key chooses the cell; the record's type is checked again where it is used. Reused
    // cells may come from another row, so each case sets everything its cell depends on.
    const PCGameDeatilsModel* row = record.get();
    switch (row->key) {
    case kHeader: {
        auto cell = reusedCell<PCDetailsCell>(tableView);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        if (auto detail = std::dynamic_pointer_cast<PCDetailModel>(row->record))
            cell->cellWithData(*detail);
        return cell;
    }
    case kIntroduction: {
        auto cell = reusedCell<GameInforCell>(tableView);
        cell->setDelegate(std::dynamic_pointer_cast<GameInforCellDelegate>(sharedController()));
        // Taken from the page on each binding, so a reused cell agrees with the height computed
        // for its row.
        cell->setIsExpend(m_isIntro);
        cell->cellViewData(row->value.stringValue());
        return cell;
    }
    case kButtonBar: {
        auto cell = reusedCell<ThreeBtnCell>(tableView);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->openScreen = pusher();
        // The gift list may not have arrived yet; its answer rebuilds the rows, which fills this
        // cell again.
        cell->cellWithDta(m_pcModel, m_giftArray);
        return cell;
    }
    case kPictures: {
        auto cell = reusedCell<MorePicCell>(tableView);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->openScreen = pusher();
        cell->cellWithData(m_pcModel);
        return cell;
    }
    case kLive: {
        auto cell = reusedCell<MoreLiveCell>(tableView);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->openScreen = pusher();
        cell->cellWithData(m_pcModel);
        return cell;
    }
    case kVideos: {
        auto cell = reusedCell<MoreVideoCell>(tableView);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->openScreen = pusher();
        cell->cellWithData(m_pcModel);
        return cell;
    }
    case kAd: {
        auto cell = reusedCell<AdevertCell>(tableView);
        if (auto ad = std::dynamic_pointer_cast<HyAd>(row->record))
            cell->cellWithData(*ad);
        return cell;
    }
    case kNewsHeading:
    case kCommentsHeading: {
        auto cell = reusedCell<TitleCell>(tableView);
        cell->cellWithData(row->value.stringValue());
        return cell;
    }
    case kMoreNews:
    case kMoreComments: {
        auto cell = reusedCell<LookMoreCell>(tableView);
        // Only the comments row needs the topic id; the news row finds its game in the record.
        if (row->key == kMoreComments)
            cell->setCommentID(m_topicId);
        cell->openScreen = pusher();
        // The shared record is passed rather than the raw row, because the cell keeps it for the
        // tap and may outlast a rebuild of the rows.
        cell->cellWithData(record);
        return cell;
    }
    case kNewsItem:
        return newsCell(tableView, *row);
    case kCommentRow: {
        auto cell = std::dynamic_pointer_cast<CommentViewCell>(tableView.dequeueReusableCellWithIdentifier(CommentViewCell::reuseIdentifier));
        if (!cell)
            cell = CommentViewCell::loadFromXib();
        cell->setBackgroundColor(UIColor::whiteColor());
        cell->loadDataWithModel(std::dynamic_pointer_cast<Comment>(row->record));
        cell->lineView()->setHidden(row->height == kLastCommentHeight);
        // Comment rows are for reading only and take no touches.
        cell->setUserInteractionEnabled(false);
        return cell;
    }
    case kInput: {
        auto cell = reusedCell<InputCell>(tableView);
        // Goes straight to openCommentInput, without the two usage events that the bar's
        // inputMoreComment sends first.
        cell->setDidTapHandler(whileAlive(&PCGameDetailsViewController::openCommentInput));
        return cell;
    }
    default:
        // Serves the no-comment row and any key without a case of its own, showing the row's value
        // as centred text.
        return noCommentCell(tableView, *row);
    }
}

void PCGameDetailsViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    const PCGameDeatilsModel* row = rowAt(indexPath);
    // Taps are sorted by the type of the record, not by the row's key: an ad handles its own
    // click, an article opens, and other rows do nothing here.
    if (auto ad = row ? std::dynamic_pointer_cast<HyAd>(row->record) : nullptr) {
        ad->click();
        return;
    }
    auto news = row ? std::dynamic_pointer_cast<NewsDetail>(row->record) : nullptr;
    if (!news || !navigationController())
        return;
    // Without a database the read mark is skipped, but the article still opens.
    if (auto store = DatabaseManager::sharedDatabaseManager())
        store->setNewsReadedWithNewsId(news->newsId);
    tableView.reloadData();
    auto article = std::make_shared<NewsDetialViewController>();
    article->setIsNeedGetGameRelate(false);
    article->setNewsId(news->newsId);
    article->setRequestSoucre(2);
    navigationController()->pushViewController_animated(article, true);
}

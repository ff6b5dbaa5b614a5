/*
 * Loads the games list, the header topics and the focus ad through three requests and tells the
 * delegate when they are done. Each answer, good or bad, sets its source's finish flag and state
 * and then runs checkFinished, which decides what to report. The ad waits in m_hyAd until the
 * topics have answered too, because a topics answer replaces the whole array. Objects must come
 * from create, since the loading methods use requests that the constructor doesn't make.
 */
#include "Controller/Game/GameIndexHelper.h"

#include "Controller/Game/GameIndexHelperDelegate.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/Protocol/HYRequester.h"

std::shared_ptr<GameIndexHelper> GameIndexHelper::create(std::weak_ptr<GameIndexHelperDelegate> delegate)
{
    auto helper = std::make_shared<GameIndexHelper>(std::move(delegate));
    helper->makeRequests();
    return helper;
}

GameIndexHelper::GameIndexHelper(std::weak_ptr<GameIndexHelperDelegate> delegate)
    : m_delegate(std::move(delegate))
{
}

GameIndexHelper::~GameIndexHelper()
{
    // The requests are shared and may outlive the helper, so they are cut off from it here. They
    // are null if makeRequests never ran.
    for (const auto& request : { std::static_pointer_cast<RequestHelper>(m_homeHyRequest), std::static_pointer_cast<RequestHelper>(m_homeListRequest),
             std::static_pointer_cast<RequestHelper>(m_homeTopicRequest) }) {
        if (request)
            request->delegate.reset();
    }
}

void GameIndexHelper::makeRequests()
{
    auto self = std::static_pointer_cast<RequestDelegate>(shared_from_this());
    m_homeHyRequest = std::make_shared<HYRequester>();
    m_homeHyRequest->delegate = self;
    m_homeListRequest = std::make_shared<QGGameListRequest>(self);
    m_homeListRequest->url = QGGameListRequest::addressForPath("index/homeList?pageSize=10");
    m_homeListRequest->cacheKey = kListCacheKey;
    m_homeTopicRequest = std::make_shared<QGGameListRequest>(self);
    m_homeTopicRequest->url = QGGameListRequest::addressForPath("index/topic");
    m_homeTopicRequest->cacheKey = kTopicCacheKey;
    m_homeTopicRequest->noDataMessage.clear();
}

void GameIndexHelper::startWholePage()
{
    m_loadingMore = false;
    m_hyFinish = m_listFinish = m_topicFinish = false;
    // Despite their names, the two alone flags are true for a whole-page load and false for a lone
    // reload. Everything is reset before a request starts, so finish marks from an earlier load
    // can't complete this one.
    m_aloneTopicLoad = m_aloneListLoad = true;
    m_hyState = m_listState = m_topicState = Loading;
}

void GameIndexHelper::Load()
{
    startWholePage();
    m_homeListRequest->loadMore(false);
    m_homeTopicRequest->loadMore(false);
    m_homeHyRequest->getHYADWithGroup(kAdGroup);
}

void GameIndexHelper::enLoad()
{
    startWholePage();
    m_homeListRequest->enLoad();
    m_homeTopicRequest->enLoad();
    m_homeHyRequest->getHYADWithGroup(kAdGroup);
}

void GameIndexHelper::listLoadMore()
{
    m_listFinish = false;
    m_aloneListLoad = false;
    m_listState = Loading;
    // Lets the success handler tell an empty answer past the last page from a first page without
    // rows.
    m_loadingMore = true;
    m_homeListRequest->loadMore(true);
}

void GameIndexHelper::loadListData()
{
    m_loadingMore = false;
    m_listFinish = false;
    m_aloneListLoad = false;
    m_homeListRequest->loadMore(false);
}

void GameIndexHelper::loadTopicData()
{
    m_hyFinish = m_topicFinish = false;
    m_aloneTopicLoad = false;
    m_hyState = m_topicState = Loading;
    m_homeTopicRequest->enLoad();
    m_homeHyRequest->getHYADWithGroup(kAdGroup);
}

bool GameIndexHelper::cacheTimeout() const
{
    // The list request alone decides this; the topics' store isn't asked.
    return m_homeListRequest->forcedRefresh();
}

bool GameIndexHelper::cache() const
{
    return m_homeListRequest->cache() || m_homeTopicRequest->cache();
}

void GameIndexHelper::improtListCacheData()
{
    // Fills the rows straight from the store, leaving states and finish flags as they are and
    // telling the delegate nothing.
    m_listDataItems.clear();
    Value rows = QGGameListRequest::homeHandleJsonObjs(m_homeListRequest->cacheData());
    for (const Value& row : rows.asArray())
        m_listDataItems.push_back(row);
}

bool GameIndexHelper::haveDataShow() const
{
    return !m_listDataItems.empty() || !m_topicDataItems.empty();
}

bool GameIndexHelper::allFail() const
{
    return m_listState == Failed && m_topicState == Failed && m_hyState == Failed;
}

void GameIndexHelper::insertHY(const std::shared_ptr<HyAd>& ad)
{
    if (!ad)
        return;
    std::string picture = ad->custom ? ad->custom->ad_url : std::string();
    // A topic is plain data: its "ad" names the record kept here.
    int64_t key = static_cast<int64_t>(m_ads.size()) + 1;
    // Records are never removed, so size plus one is always a free key: with two kept, the next is
    // 3.
    m_ads[key] = ad;
    // Type -1 is what leads GameIndexHeadView to its ad branch on a tap.
    Value adEntry(Dictionary { { "type", -1 }, { "id", 0 }, { "pic", Value(picture) }, { "ad", key } });
    m_topicDataItems.insert(m_topicDataItems.size() >= 2 ? m_topicDataItems.begin() : m_topicDataItems.end(), adEntry);
    // Must stay last: checkFinished passes m_hyAd itself by reference, so this also empties the
    // parameter. It keeps a later pass through checkFinished from inserting the same ad twice.
    m_hyAd.reset();
}

std::shared_ptr<HyAd> GameIndexHelper::adForTopic(const Value& topic) const
{
    const Value& key = topic["ad"];
    if (!key.isNumber())
        return nullptr;
    auto found = m_ads.find(key.longValue());
    return found == m_ads.end() ? nullptr : found->second;
}

bool GameIndexHelper::delegateAnswers(std::string_view selector) const
{
    auto delegate = m_delegate.lock();
    return delegate && delegate->respondsToSelector(selector);
}

void GameIndexHelper::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Keeps the helper alive to the end of the call, even if the delegate lets go of it while
    // being told.
    auto self = shared_from_this();
    if (&request == m_homeHyRequest.get()) {
        m_hyFinish = true;
        m_hyAd = result.modelForKey<HyAd>(kFocusAdPosition);
        m_hyState = m_hyAd ? Loaded : Empty;
    } else if (&request == m_homeTopicRequest.get()) {
        m_topicFinish = true;
        const Array& topics = result.value.asArray();
        m_topicState = topics.empty() ? Empty : Loaded;
        m_topicDataItems = topics;
    } else if (&request == m_homeListRequest.get()) {
        auto delegate = m_delegate.lock();
        // A delegate that is gone or doesn't answer isTableRefreshing counts as refreshing, so the
        // new rows replace the old; otherwise only page 1 or a refreshing table does so.
        bool replacing = !delegateAnswers("isTableRefreshing") || (delegate && delegate->isTableRefreshing())
            || m_homeListRequest->currentPage() == 1;
        // Asking for more past the last page answers nothing: the rows stay.
        bool pastTheEnd = m_loadingMore && result.value.isNull();
        m_loadingMore = false;
        if (replacing && !pastTheEnd)
            m_listDataItems.clear();
        m_isMoreData = m_homeListRequest->currentPage() < m_homeListRequest->pageCount();
        m_listFinish = true;
        const Array& games = result.value.asArray();
        // The state follows this answer alone, so a page past the end gives Empty although earlier
        // rows remain.
        m_listState = games.empty() ? Empty : Loaded;
        Value rows = QGGameListRequest::homeHandleJsonObjs(result.value);
        for (const Value& row : rows.asArray())
            m_listDataItems.push_back(row);
    } else {
        return;
    }
    checkFinished();
}

void GameIndexHelper::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    auto self = shared_from_this();
    if (&request == m_homeHyRequest.get()) {
        // A failure still counts as finished, so one bad source can't hold up the report. Rows and
        // topics already held stay; only the pending ad is dropped.
        m_hyAd.reset();
        m_hyFinish = true;
        m_hyState = Failed;
    } else if (&request == m_homeTopicRequest.get()) {
        m_topicFinish = true;
        m_topicState = Failed;
    } else if (&request == m_homeListRequest.get()) {
        m_loadingMore = false;
        m_isMoreData = false;
        m_listFinish = true;
        m_listState = Failed;
    } else {
        return;
    }
    checkFinished();
}

void GameIndexHelper::checkFinished()
{
    auto delegate = m_delegate.lock();
    if (!delegate)
        return;
    // A lone topics reload needs both the topics and the ad. The ad goes in before the delegate is
    // told, so it already sees the full array.
    if (m_hyFinish && m_topicFinish && !m_aloneTopicLoad) {
        insertHY(m_hyAd);
        if (delegateAnswers("topicLoadFinish"))
            delegate->topicLoadFinish(*this);
    }
    if (m_listFinish && !m_aloneListLoad && delegateAnswers("listLoadFinish"))
        delegate->listLoadFinish(*this);
    // In a whole-page load the first two answers fail this test and the third, whichever source it
    // is, passes it.
    if (m_hyFinish && m_listFinish && m_topicFinish && m_aloneTopicLoad && m_aloneListLoad) {
        insertHY(m_hyAd);
        if (delegateAnswers("loadAllFinish"))
            delegate->loadAllFinish(*this);
    }
}

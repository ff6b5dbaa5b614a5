/*
 * Gathers the front page's lists from up to four requests (news, games and two kinds of ads),
 * merges the answers and tells a weakly held delegate to redraw. getCacheData fills the lists from
 * stored answers; getData starts a cycle, clearing the success flags and noting the requests it
 * waits for. Answers may come in any order: by the flags, the DataDeal methods clear old content,
 * let early ads wait or merge. Comment counts are fetched after the news, outside the cycle's
 * count. The object must be owned by a shared_ptr, since it hands itself out through
 * weak_from_this.
 */
#include "Controller/FrontPage/FirstDataManager.h"

#include "Controller/FrontPage/FirstDataDelegate.h"
#include "Controller/ZRSDK/ZRBaseRequest.h"
#include "Controller/ZRSDK/ZRSDK.h"
#include "Controller/ZRSDK/ZRShareAPI.h"
#include "Model/Game/DailyPromotionModel.h"
#include "Protocol/FrontPage/TodaysNewsRequest.h"
#include "Protocol/Personal/PushCenterRequest.h"
#include "Protocol/QGGame/TopRequest.h"
#include "foundation/Model/NewsDetail.h"
#include "foundation/Protocol/RequestBase.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"
#include "shell/Model/CmsAd.h"
#include "shell/Model/HyAd.h"
#include "shell/Protocol/HyAdPositionRequest.h"

#include <cmath>

namespace {

// The place an ad's position takes in its list, counted from 1; 0 when the
// position table does not list it.
long placeOf(const std::shared_ptr<ModelBase>& item, const Dictionary& places)
{
    std::string position;
    if (auto ad = std::dynamic_pointer_cast<HyAd>(item))
        position = ad->adPos;
    else if (auto slot = std::dynamic_pointer_cast<CmsAd>(item))
        position = slot->adPos;
    return places[position].longValue();
}

Dictionary frontPagePlaces()
{
    return HyAdPositionRequest::getHyAdPosition(CmsAdRequest::allFirstHyPostion());
}

// Puts each item at its place; items whose place lies outside the list
// (its end included) are dropped.
void insertAtPlaces(FirstDataManager::Items& list, const FirstDataManager::Items& items, const Dictionary& places)
{
    for (const auto& item : items) {
        // In a list of four, place 1 becomes index 0, the front, and place 5 becomes index 4,
        // which appends. Place 6 is dropped, and so is an unlisted item, whose place 0 gives -1.
        // An inserted item lengthens the list for those after it.
        long index = placeOf(item, places) - 1;
        if (index >= 0 && index <= static_cast<long>(list.size()))
            list.insert(list.begin() + index, item);
    }
}

// The result follows the order of the positions given, not that of the map. Positions that are
// missing or hold null are skipped, so the list can be shorter than the positions or empty.
template<typename Map>
FirstDataManager::Items collect(const Map& ads, std::initializer_list<const char*> positions)
{
    FirstDataManager::Items items;
    for (const char* position : positions) {
        auto found = ads.find(position);
        if (found != ads.end() && found->second)
            items.push_back(found->second);
    }
    return items;
}

bool hasAdList(const std::shared_ptr<ModelBase>& item)
{
    // Items of another type, such as the ads mixed into the news list, give a null cast and count
    // as having no ad list.
    auto news = std::dynamic_pointer_cast<NewsDetail>(item);
    return news && !news->adList.empty();
}

std::string decimalText(const Value& number)
{
    if (number.isInteger() || number.isBool())
        return std::to_string(number.longValue());
    // Doubles are rounded to a whole number, so 1234.6 becomes "1235"; std::to_string on the
    // double itself would add decimals.
    if (number.isDouble())
        return std::to_string(static_cast<long long>(std::llround(number.doubleValue())));
    return number.stringValue();
}

} // namespace

std::shared_ptr<FirstDataManager> FirstDataManager::create()
{
    // UpdateRedHot needs weak_from_this, which works only once a shared_ptr owns the object, so it
    // is called here and not in the constructor.
    auto manager = std::shared_ptr<FirstDataManager>(new FirstDataManager());
    manager->UpdateRedHot();
    // The observer holds a weak pointer so that the registration does not keep the manager alive.
    // It is locked only on the main thread, just before use.
    std::weak_ptr<FirstDataManager> weak = manager;
    manager->m_updateRedHotObserver = NSNotificationCenter::defaultCenter().addObserver("kUpdateRedHotNotification", nullptr, [weak](const NSNotification&) {
        RunLoop::main().runOnMainAndWait([weak] {
            if (auto alive = weak.lock())
                alive->UpdateRedHot();
        });
    });
    return manager;
}

void FirstDataManager::UpdateRedHot()
{
    if (!Config::enableQita())
        return;
    // This request is made once and used again. It is not among the pending requests of a cycle,
    // so its answer never ends one.
    if (!m_huodongCenterRequest) {
        m_huodongCenterRequest = std::make_shared<PushCenterRequest>();
        m_huodongCenterRequest->delegate = weak_from_this();
    }
    m_huodongCenterRequest->requestType = PushCenterRequest::kAllMessagesList;
    m_huodongCenterRequest->requestMethodPostWithDic(PushCenterRequest::listParameters(PushCenterRequest::kAllMessagesList, 1, {}));
}

FirstDataManager::FirstDataManager()
    : m_operationQueue(std::make_unique<OperationQueue>())
{
}

FirstDataManager::~FirstDataManager()
{
    // No comment answer may reach a manager that is gone.
    m_operationQueue->cancelAllOperations();
}

// Each of these getters makes its request on first use and then returns the same object. The
// answer handlers rely on this, as they tell requests apart by address.
TodaysNewsRequest& FirstDataManager::contentRequest()
{
    if (!m_contentRequest) {
        m_contentRequest = std::make_shared<TodaysNewsRequest>();
        m_contentRequest->delegate = weak_from_this();
    }
    return *m_contentRequest;
}

TopRequest& FirstDataManager::topRequest()
{
    if (!m_topRequest) {
        m_topRequest = std::make_shared<TopRequest>();
        m_topRequest->delegate = weak_from_this();
    }
    return *m_topRequest;
}

CmsAdRequest& FirstDataManager::cmsAdRequest()
{
    if (!m_cmsAdRequest) {
        m_cmsAdRequest = std::make_shared<CmsAdRequest>();
        m_cmsAdRequest->delegate = weak_from_this();
    }
    return *m_cmsAdRequest;
}

HYRequester& FirstDataManager::hyRequest()
{
    if (!m_hyRequest) {
        m_hyRequest = std::make_shared<HYRequester>();
        m_hyRequest->delegate = weak_from_this();
    }
    return *m_hyRequest;
}

void FirstDataManager::tellReload()
{
    if (auto screen = delegate.lock())
        screen->updateDataSourceToReloadTableView();
}

void FirstDataManager::tellFinished(bool failed)
{
    if (auto screen = delegate.lock())
        screen->dataRequestFinished(failed);
}

// The same key serves as the request key of a chunk and as its cache key. The number is needed to
// keep the chunks from overwriting one another.
std::string FirstDataManager::commentKeyForChunk(size_t index)
{
    return std::string(commentCacheKey) + "+" + std::to_string(index);
}

void FirstDataManager::reSetEnterDatas()
{
    entryData = Config::getEightEntryData().value_or(Array {});
    if (entryData.empty())
        return;
    auto switches = Config::getMenu_Entry();
    if (switches) {
        std::erase_if(entryData, [&](const Value& entry) {
            // Only a non-empty text with the number 0, such as "0", takes an entry out. An entry
            // stays when its switch is missing, empty or not a text.
            const Value& value = (*switches)[entry["key"].stringValue()];
            return value.isString() && !value.asString().empty() && value.intValue() == 0;
        });
    }
    tellReload();
}

// Stored answers pass through the same merging as live ones. The ads go first: with the success
// flags clear, the ad server's news ads wait in newsDatas until the stored news arrives and takes
// them in.
void FirstDataManager::getCacheData()
{
    reSetEnterDatas();
    if (Config::enableAD()) {
        cmsAdDataDeal(cmsAdRequest().getCmsAdCacheWithKey(cmsAdCacheKey));
        hyAdDataDeal(hyRequest().getHYADCacheWithGroup(frontPageAdGroup));
    }
    // Going by its use here and in getData, a true value is what makes the games load.
    if (Config::isFirstTopHidden())
        topDatas = topRequest().getCacheDatas().value_or(TopRequest::Games {});
    contentDataDeal(contentRequest().getHeadCacheContents());
    // Only the first chunk is read back, so news of later chunks get their counts from the live
    // answers.
    auto counts = std::make_shared<RequestBase>()->getProtocolCacheDataWithKey(commentKeyForChunk(0));
    if (counts)
        handleCommentData(*counts);
    tellReload();
}

void FirstDataManager::getData()
{
    // With the flags down, the first answer of the new cycle clears the lists it affects. Until
    // then the old content stays in place.
    m_contentRequestSuccess = false;
    m_cmsAdRequestSuccess = false;
    m_hyAdRequestSuccess = false;
    reSetEnterDatas();
    // The whole cycle is counted before anything is sent, so that no answer
    // (even one failing at once) can find the count short.
    m_pendingRequests = { &contentRequest() };
    if (Config::isFirstTopHidden())
        m_pendingRequests.insert(&topRequest());
    if (Config::enableAD()) {
        m_pendingRequests.insert(&cmsAdRequest());
        m_pendingRequests.insert(&hyRequest());
    }
    requestCount = static_cast<int>(m_pendingRequests.size());
    m_cycleFinished = false;
    // Noted with the cycle so that lastCycleAskedAsSettingsAsk can later tell whether one of these
    // settings has changed since.
    m_cycleAsks = asksOfSettings();
    contentRequest().getHeadContents();
    // The pending set repeats the choice made above, so exactly the requests that were counted are
    // sent, without reading the settings a second time.
    if (m_pendingRequests.contains(&topRequest()))
        topRequest().sendRequest();
    if (m_pendingRequests.contains(&cmsAdRequest())) {
        cmsAdRequest().getCmsAdWithCacheKey(cmsAdCacheKey);
        hyRequest().getHYADWithGroup(frontPageAdGroup);
    }
}

FirstDataManager::Asks FirstDataManager::asksOfSettings()
{
    return { Config::isLocalAdHidden(), Config::enableAD(), Config::isFirstTopHidden() };
}

bool FirstDataManager::lastCycleAskedAsSettingsAsk() const
{
    return m_cycleAsks == asksOfSettings();
}

bool FirstDataManager::isLoadingNews() const
{
    // Only the news request counts here; running ad or game requests do not. A request not made
    // yet means false, and none is created by asking.
    return m_contentRequest && m_contentRequest->isRequesting();
}

bool FirstDataManager::countAnswer(const RequestHelper& request)
{
    // An answer of an earlier cycle (a request this one did not send again)
    // is not this cycle's to count.
    if (!m_pendingRequests.erase(&request))
        return false;
    // With four requests the count goes 3, 2, 1 and 0, and only the fourth answer returns true. A
    // second answer of the same request finds nothing to erase and returned false above.
    requestCount = static_cast<int>(m_pendingRequests.size());
    if (!m_pendingRequests.empty() || m_cycleFinished)
        return false;
    m_cycleFinished = true;
    return true;
}

// Only the lists are emptied. The comment counts in newsSids, the success flags and any running
// requests stay, so an answer still on its way fills its list again.
void FirstDataManager::clearData()
{
    bannerDatas.clear();
    newsDatas.clear();
    topDatas.clear();
    entryData.clear();
    todayRecDatas.clear();
}

void FirstDataManager::clearMemory()
{
    clearData();
    tellReload();
}

void FirstDataManager::contentDataDeal(const std::shared_ptr<ModelBase>& content)
{
    auto answer = std::dynamic_pointer_cast<TodaysNewsRequest::Answer>(content);
    if (!m_contentRequestSuccess && !m_hyAdRequestSuccess)
        newsDatas.clear();
    // Ads of the ad server that arrived first wait in the news list.
    Items waitingAds;
    // At this point the list holds nothing but early ads. They are taken out so that the news can
    // form the list first and places are counted against it.
    if (m_hyAdRequestSuccess && !m_contentRequestSuccess && !newsDatas.empty())
        waitingAds = std::exchange(newsDatas, Items {});
    // A null answer still counts as arrived: it resets both values and adds no news.
    appRecTs = answer && !answer->appRecTs.isNull() ? decimalText(answer->appRecTs) : std::string();
    appRecRed = answer ? answer->appRecRemind.intValue() : 0;
    if (answer)
        newsDatas.insert(newsDatas.begin(), answer->news.begin(), answer->news.end());
    if (!Config::enableAD())
        std::erase_if(newsDatas, hasAdList);
    if (!waitingAds.empty()) {
        Dictionary places = frontPagePlaces();
        for (const auto& ad : waitingAds) {
            long place = placeOf(ad, places);
            // The place must be below the list's present length. With ten news items, place 3 puts
            // the ad at index 2, while place 10 is dropped; insertAtPlaces would accept it.
            if (place >= 1 && place < static_cast<long>(newsDatas.size()))
                newsDatas.insert(newsDatas.begin() + (place - 1), ad);
        }
    }
    m_contentRequestSuccess = true;
}

void FirstDataManager::cmsAdDataDeal(const std::optional<CmsAdRequest::Slots>& ads)
{
    // The first ad answer of either kind clears what both kinds fill. A later one must not, or it
    // would wipe out the other's ads.
    if (!m_cmsAdRequestSuccess && !m_hyAdRequestSuccess) {
        bannerDatas.clear();
        todayRecDatas.clear();
    }
    if (!ads) {
        // The flag is set even without ads, so that the ad server's later answer does not clear
        // these lists again.
        m_cmsAdRequestSuccess = true;
        return;
    }
    Items banner = collect(*ads, { "home_focus_AD_0001", "home_focus_AD_0002", "home_focus_AD_0003", "home_focus_AD_0004" });
    Items picks = collect(*ads, { "home_banner_AD_0009" });
    if (m_hyAdRequestSuccess) {
        if (bannerDatas.empty()) {
            bannerDatas = banner;
        } else if (!banner.empty()) {
            // The content banners become the base and the server's ads are put into it, just as
            // when they arrive last. With four content banners and a server ad of place 2, that ad
            // is second of five in either order.
            Items serverAds = std::exchange(bannerDatas, banner);
            insertAtPlaces(bannerDatas, serverAds, frontPagePlaces());
        }
        if (todayRecDatas.empty())
            todayRecDatas = picks;
        else
            todayRecDatas.insert(todayRecDatas.end(), picks.begin(), picks.end());
    } else {
        bannerDatas = banner;
        todayRecDatas = picks;
    }
    m_cmsAdRequestSuccess = true;
}

void FirstDataManager::hyAdDataDeal(const std::optional<HYRequester::Ads>& ads)
{
    // This answer feeds both the news and the ad lists, so each is cleared by its own test: the
    // news only if no news came before, the banners and picks only if no content ads did.
    if (!m_contentRequestSuccess && !m_hyAdRequestSuccess)
        newsDatas.clear();
    if (!m_cmsAdRequestSuccess && !m_hyAdRequestSuccess) {
        bannerDatas.clear();
        todayRecDatas.clear();
    }
    if (!ads) {
        m_hyAdRequestSuccess = true;
        return;
    }
    Items banner = collect(*ads, { "home_focus_AD_0001", "home_focus_AD_0002" });
    Items picks = collect(*ads, { "home_banner_AD_0004" });
    Items newsAds = collect(*ads, { "home_banner_AD_0005", "home_banner_AD_0069", "home_banner_AD_0070", "home_banner_AD_0071" });
    Dictionary places = frontPagePlaces();
    if (m_cmsAdRequestSuccess) {
        if (bannerDatas.empty())
            bannerDatas = banner;
        else
            insertAtPlaces(bannerDatas, banner, places);
        if (todayRecDatas.empty())
            todayRecDatas = picks;
        else
            todayRecDatas.insert(todayRecDatas.begin(), picks.begin(), picks.end());
    } else {
        bannerDatas = banner;
        todayRecDatas = picks;
    }
    // Before the news is in, the ads become the whole list and wait for contentDataDeal. They also
    // stand alone when the news came but was empty.
    if (m_contentRequestSuccess && !newsDatas.empty())
        insertAtPlaces(newsDatas, newsAds, places);
    else
        newsDatas = newsAds;
    m_hyAdRequestSuccess = true;
}

void FirstDataManager::handleCommentData(const Value& answer)
{
    const Value& counts = answer["result"];
    if (!counts.isDictionary())
        return;
    // Counts are merged by sid, so the answers of several chunks add up. An answer without a
    // dictionary in "result" changes nothing.
    for (const auto& [sid, count] : counts.asDictionary())
        newsSids.set(sid, count["sum"]);
}

void FirstDataManager::requestCommentCounts(const std::vector<std::string>& chunks)
{
    auto api = ZRSDK::getInstance()->shareApi();
    std::string clientId = ServiceSettings::shared().string("commentClientId");
    for (size_t k = 0; k < chunks.size(); ++k) {
        // The chunk's key comes back with the answer, where it names the cache entry. The delegate
        // is weak, so a queued operation does not keep the manager alive.
        auto operation = api->getCommentCountWithSID_client_id_requestKey_RequestDelegate(chunks[k], clientId, commentKeyForChunk(k),
            std::weak_ptr<ZRRequestDelegate>(weak_from_this()));
        if (operation)
            m_operationQueue->addOperation(operation);
    }
}

void FirstDataManager::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // Holds the manager until the method ends, because a delegate told below may give up the last
    // reference to it.
    auto self = shared_from_this();
    if (&request == m_huodongCenterRequest.get()) {
        if (auto listener = delegate.lock())
            listener->updateMessageIconWithRedPoint();
        return;
    }
    // Counted before the answer is merged, but the end of the cycle is told only after the reload
    // below. An answer that does not belong to this cycle is still merged, though not counted.
    bool lastOfCycle = countAnswer(request);
    if (&request == m_cmsAdRequest.get()) {
        // The value stays unset when no model is of the right type, which cmsAdDataDeal takes as
        // an answer without ads.
        std::optional<CmsAdRequest::Slots> slots;
        for (const auto& [position, slot] : result.modelsByKey) {
            if (auto cmsAd = std::dynamic_pointer_cast<CmsAd>(slot)) {
                if (!slots)
                    slots.emplace();
                (*slots)[position] = cmsAd;
            }
        }
        cmsAdDataDeal(slots);
    } else if (&request == m_contentRequest.get()) {
        // Old counts go before the new ones are asked for, so that newsSids does not keep sids of
        // news no longer listed.
        newsSids.clear();
        auto answer = result.modelAs<TodaysNewsRequest::Answer>();
        if (answer)
            requestCommentCounts(answer->sidsArray);
        contentDataDeal(answer);
    } else if (&request == m_hyRequest.get()) {
        std::optional<HYRequester::Ads> ads;
        for (const auto& [position, ad] : result.modelsByKey) {
            if (auto hyAd = std::dynamic_pointer_cast<HyAd>(ad)) {
                if (!ads)
                    ads.emplace();
                (*ads)[position] = hyAd;
            }
        }
        hyAdDataDeal(ads);
    } else if (&request == m_topRequest.get()) {
        auto answer = result.modelAs<TopRequest::Result>();
        // An empty answer leaves the games shown so far in place.
        if (answer && !answer->games.empty())
            topDatas = answer->games;
    } else {
        return;
    }
    tellReload();
    if (lastOfCycle)
        tellFinished(false);
}

void FirstDataManager::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    auto self = shared_from_this();
    // The lists are left as they are. The end is told as failed only if this was the last answer
    // awaited; when the news fails first and an ad answer comes last, the cycle ends with false.
    if (countAnswer(request))
        tellFinished(true);
}

void FirstDataManager::onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& json)
{
    // The whole answer is stored under its chunk's key, in the form getCacheData later hands to
    // handleCommentData. Without a key there is no place to store it, but its counts are still
    // used.
    if (!request.requestKey.empty())
        std::make_shared<RequestBase>()->cacheProtocol_withKey(json, request.requestKey);
    handleCommentData(json);
    // Comment numbers are not counted in the cycle: the screen hears of its
    // end from the answers it counted.
    tellReload();
}

#pragma once

#include "Controller/ZRSDK/ZRRequestDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/foundation/NotificationObserver.h"
#include "platform/foundation/Value.h"
#include "shell/Protocol/CmsAdRequest.h"
#include "shell/Protocol/HYRequester.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class DailyPromotionModel;
class FirstDataDelegate;
class OperationQueue;
class PushCenterRequest;
class RequestHelper;
class TodaysNewsRequest;
class TopRequest;

// All the data of the front page: the banner carousel, the entry icons,
// the TOP10, the daily picks and today's news. It shows the stored answers
// at once, then asks the news, TOP10, content-API ad and ad-server requests
// again, merges the two kinds of ads into the banner, the picks and the
// news by their positions, and fetches the news' comment numbers. The
// three answers of a loading cycle may come in any order and give the same
// lists. Owned by the front page screen; main thread.
class FirstDataManager : public RequestDelegate, public ZRRequestDelegate, public std::enable_shared_from_this<FirstDataManager> {
public:
    using Items = std::vector<std::shared_ptr<ModelBase>>;

    static constexpr const char* cmsAdCacheKey = "HeadPageCmsAdCacheKey+sfasd";
    static constexpr const char* commentCacheKey = "HeadPageNewsCommentKey+sdfds";
    static constexpr int64_t frontPageAdGroup = 1;

    static std::shared_ptr<FirstDataManager> create();
    ~FirstDataManager() override;

    bool hasCacheData() const { return true; }
    // Shows the stored answers.
    void getCacheData();
    // Starts a loading cycle.
    void getData();
    // A cycle has been started and asked what the current settings ask
    // (the news list, the ads, the TOP10): a new one would send the same
    // requests again.
    bool lastCycleAskedAsSettingsAsk() const;
    // A cycle has been started since the manager was made.
    bool hasAskedACycle() const { return m_cycleAsks.has_value(); }
    // Its news are on their way.
    bool isLoadingNews() const;
    void clearData();
    void clearMemory();
    // The entry icons of the settings, without those the menu switches off.
    void reSetEnterDatas();

    void contentDataDeal(const std::shared_ptr<ModelBase>& content);
    void cmsAdDataDeal(const std::optional<CmsAdRequest::Slots>& ads);
    void hyAdDataDeal(const std::optional<HYRequester::Ads>& ads);
    // The comment numbers of an answer of the comment service.
    void handleCommentData(const Value& answer);
    // The archive key of the comment numbers of one chunk of ids.
    static std::string commentKeyForChunk(size_t index);

    // Asks the first page of the messages to all users, so that new ones
    // reach the message-centre store (and the my page's badge) before the
    // message centre is opened. Only with the other features switched on.
    void UpdateRedHot();

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void onZRRequestSucceeded_JsonData(ZRBaseRequest& request, const Value& json) override;

    std::weak_ptr<FirstDataDelegate> delegate;
    Items bannerDatas;
    Array entryData;
    Items newsDatas;
    // Empty when the last news answer had none.
    std::string appRecTs;
    int appRecRed = 0;
    std::vector<std::shared_ptr<DailyPromotionModel>> topDatas;
    Items todayRecDatas;
    // News source id to its comment number.
    Dictionary newsSids;
    bool isHasNewStrategy = false;
    bool isHasNewGift = false;
    bool isCheckedRedPoint = false;
    // The answers the current cycle still waits for.
    int requestCount = 0;

    // The requests, made on first use.
    TodaysNewsRequest& contentRequest();
    TopRequest& topRequest();
    CmsAdRequest& cmsAdRequest();
    HYRequester& hyRequest();

private:
    FirstDataManager();

    void tellReload();
    void tellFinished(bool failed);
    // Counts an answer for its own cycle; true once, for a cycle's last.
    bool countAnswer(const RequestHelper& request);
    void requestCommentCounts(const std::vector<std::string>& chunks);

    // What the settings make a cycle ask: the news list, the ads, the TOP10.
    struct Asks {
        bool localAdHidden = false;
        bool ads = false;
        bool top = false;
        bool operator==(const Asks&) const = default;
    };
    static Asks asksOfSettings();

    std::set<const RequestHelper*> m_pendingRequests;
    std::optional<Asks> m_cycleAsks;
    bool m_cycleFinished = true;
    std::shared_ptr<TodaysNewsRequest> m_contentRequest;
    std::shared_ptr<TopRequest> m_topRequest;
    std::shared_ptr<CmsAdRequest> m_cmsAdRequest;
    std::shared_ptr<HYRequester> m_hyRequest;
    std::shared_ptr<PushCenterRequest> m_huodongCenterRequest;
    NotificationObserver m_updateRedHotObserver;
    std::unique_ptr<OperationQueue> m_operationQueue;
    bool m_contentRequestSuccess = false;
    bool m_cmsAdRequestSuccess = false;
    bool m_hyAdRequestSuccess = false;
};

#pragma once

#include "foundation/Protocol/RequestDelegate.h"
#include "platform/foundation/Value.h"

#include <map>
#include <memory>

class GameIndexHelperDelegate;
class HYRequester;
class HyAd;
class QGGameListRequest;

// The data of the games index: the recommended games (ten a page, shown in
// rows of two), the header's topics and the focus ad, loaded side by side.
// A whole-page load reports once, when the last of its three sources has
// answered; a lone reload of the list or of the topics reports its own
// part. The ad, when one came, goes among the topics once. Main thread.
class GameIndexHelper : public RequestDelegate, public std::enable_shared_from_this<GameIndexHelper> {
public:
    enum LoadState : long { NotLoaded = 0, Failed = 1, Empty = 2, Loaded = 3, Loading = 4 };

    static constexpr const char* kListCacheKey = "qg_game_index_list_cache";
    static constexpr const char* kTopicCacheKey = "qg_game_index_topic_cache";
    static constexpr const char* kFocusAdPosition = "game_focus_AD_0027";
    static constexpr int64_t kAdGroup = 7;

    static std::shared_ptr<GameIndexHelper> create(std::weak_ptr<GameIndexHelperDelegate> delegate);
    explicit GameIndexHelper(std::weak_ptr<GameIndexHelperDelegate> delegate);
    ~GameIndexHelper() override;

    // Whole page, first pages from the store when fresh.
    void Load();
    // Whole page from the network.
    void enLoad();
    void listLoadMore();
    // The list's first page by itself, the store allowed.
    void loadListData();
    // The topics and the ad by themselves, from the network.
    void loadTopicData();

    bool cacheTimeout() const;
    bool cache() const;
    void improtListCacheData();
    bool haveDataShow() const;
    bool allFail() const;
    // Places the ad's entry first among two or more topics, else last.
    void insertHY(const std::shared_ptr<HyAd>& ad);
    // The ad record of a topic entry; none for a plain topic.
    std::shared_ptr<HyAd> adForTopic(const Value& topic) const;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    bool aloneTopicLoad() const { return m_aloneTopicLoad; }
    bool aloneListLoad() const { return m_aloneListLoad; }
    bool isMoreData() const { return m_isMoreData; }
    LoadState listState() const { return m_listState; }
    LoadState topicState() const { return m_topicState; }
    LoadState hyState() const { return m_hyState; }
    const Array& listDataItems() const { return m_listDataItems; }
    const Array& topicDataItems() const { return m_topicDataItems; }
    const std::shared_ptr<QGGameListRequest>& homeListRequest() const { return m_homeListRequest; }
    const std::shared_ptr<QGGameListRequest>& homeTopicRequest() const { return m_homeTopicRequest; }
    const std::shared_ptr<HYRequester>& homeHyRequest() const { return m_homeHyRequest; }

private:
    void makeRequests();
    void startWholePage();
    void checkFinished();
    bool delegateAnswers(std::string_view selector) const;

    std::weak_ptr<GameIndexHelperDelegate> m_delegate;
    std::shared_ptr<HYRequester> m_homeHyRequest;
    std::shared_ptr<QGGameListRequest> m_homeListRequest;
    std::shared_ptr<QGGameListRequest> m_homeTopicRequest;
    bool m_aloneTopicLoad = false;
    bool m_aloneListLoad = false;
    bool m_isMoreData = false;
    bool m_hyFinish = false;
    bool m_listFinish = false;
    bool m_topicFinish = false;
    bool m_loadingMore = false;
    LoadState m_listState = NotLoaded;
    LoadState m_topicState = NotLoaded;
    LoadState m_hyState = NotLoaded;
    std::shared_ptr<HyAd> m_hyAd;
    Array m_listDataItems;
    Array m_topicDataItems;
    std::map<int64_t, std::shared_ptr<HyAd>> m_ads;
};

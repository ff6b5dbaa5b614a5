#pragma once

#include "Controller/Game/GameRelateDealDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BatchQGGameRequest;
class GameCodeGetDetailRequest;
class GamesGiftListRequest;
class GiftList;
class ModelBase;
class QGGameDetail;

// The offers under an article, a video or a live room for the games the
// content names (at most five, one offer each): a prize activity, the game
// to download or subscribe, its strategy zone or its gifts; and what a tap
// on an offer does. It draws nothing. Each start asks afresh and delivers
// once, after its own last answer; the answers of an earlier start never
// count. Main thread.
class GameRelateDealManager : public RequestDelegate, public std::enable_shared_from_this<GameRelateDealManager> {
public:
    enum Source : long { Article = 1, Video = 2, Live = 3 };
    enum ClickKind : long { Row = 1, Button = 2 };
    static constexpr size_t kMostGames = 5;

    ~GameRelateDealManager() override;

    std::weak_ptr<GameRelateDealDelegate> delegate;

    // `gameCodes`: the content's codes joined by ",".
    void GetGameRelateDataByGameType_gameCodes_source(int32_t gameType, const std::string& gameCodes, long source);
    // A tap on an offer: kind 2 its button, anything else the row.
    void DealGameRelateClickWithRect_data(long clickKind, const std::shared_ptr<ModelBase>& offer);

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    int32_t gameType() const { return m_gameType; }
    const std::vector<std::string>& gameCodes() const { return m_gameCodes; }
    const std::vector<std::shared_ptr<ModelBase>>& data() const { return m_data; }
    // "手游" or "端游".
    const char* kindWord() const;

private:
    void dropRequests();
    void answered();
    std::vector<std::shared_ptr<ModelBase>> buildOffers() const;
    struct GameFace;
    std::shared_ptr<ModelBase> activityOffer(const std::string& code, const GameFace& face) const;
    std::shared_ptr<ModelBase> zoneOffer(const std::string& code, const GameFace& face) const;
    std::shared_ptr<ModelBase> giftsOffer(const std::string& code, const GameFace& face) const;
    std::shared_ptr<ModelBase> mobileOffer(const std::string& code) const;
    std::shared_ptr<ModelBase> pcOffer(const std::string& code) const;
    template<typename T>
    std::shared_ptr<T> contentPart(const std::string& code, const char* part) const;
    bool isRecommendedAway(const std::string& code) const;
    std::shared_ptr<GiftList> giftsOf(const std::string& code) const;
    std::string positionText(long place) const;
    std::string pageName() const;
    // The action of an offer's button; answers the word reported with it.
    std::string doButton(const std::shared_ptr<ModelBase>& offer);
    void openRow(const std::shared_ptr<ModelBase>& offer);

    int32_t m_gameType = 0;
    long m_source = 0;
    std::vector<std::string> m_gameCodes;
    std::shared_ptr<GamesGiftListRequest> m_giftRequest;
    std::shared_ptr<GameCodeGetDetailRequest> m_contentRequest;
    std::shared_ptr<BatchQGGameRequest> m_gameRequest;
    RequestResult m_giftAnswer;
    RequestResult m_contentAnswer;
    std::map<std::string, std::shared_ptr<QGGameDetail>> m_gameDict;
    std::vector<std::shared_ptr<ModelBase>> m_data;
    int m_pending = 0;
};

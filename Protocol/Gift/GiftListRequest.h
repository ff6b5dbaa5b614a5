#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One page of gifts of a gift-centre column ("gift/giftList" with its gift
// tag: "1" recommended, "6" newest, "5" tao, "4" upcoming), of the user's
// gift box ("mygift": "gift/mygift") or of a search (an interface made as
// "searchgift_<API game type>_<keyword>": "gift/searchgift"). First pages
// of columns are archived under "gift_<gameType>_<interface>"; the box's
// first page, which holds the user's codes, only under its owner's key
// (giftBoxCacheKey) and never while nobody is logged in.
//
// The delegate's result is the list answer (analyticalWithData): its
// `value` a dictionary with "errno" and "message" as the answer gave them
// and, on success, "total" and "pageCount" of the page information; its
// `model` the page's GiftList when the page has gifts. A reply that is not
// an object gives an empty result.
class GiftListRequest : public QGRequestBase {
public:
    GiftListRequest();

    void giftListInterface_WithDictionary_subscribedGames(const std::string& interface,
        const std::optional<Dictionary>& parameters, const std::vector<std::string>& subscribedGames);
    void giftListInterface_WithDictionary(const std::string& interface, const std::optional<Dictionary>& parameters);

    // The list answer of a reply (an object or its JSON text).
    static RequestResult analyticalWithData(const Value& data);
    // The gift API's "errno" is 0 (a number or its text).
    static bool answerSucceeded(const Value& answer);
    // The archive key of a first page; "" for the box while nobody is
    // logged in.
    static std::string cacheKey(const std::string& gameType, const std::string& interface);
    // The box's key for the current site identity: a hash of the passport
    // uid (identity 2) or of the site uid (identity 1); "" for identity 0.
    static std::string giftBoxCacheKey();
    // Deletes every archived gift box, whoever it belonged to; called
    // whenever the site identity or the passport login is cleared.
    static void removeGiftBoxArchives();

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;

    std::string requestInterface;
    std::string gameType;

private:
    int32_t m_page = 0;
    std::string m_startCacheKey;
};

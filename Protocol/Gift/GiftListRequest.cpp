/*
 * Builds the address for a page of gifts, sends the request and turns the reply into a list with
 * its paging and error fields. The interface text picks the address: search, gift box or column.
 * Box and column starts also record the page and the archive key. The success handler works the
 * key out again, archives the raw reply only for page 1 with an unchanged key, and then parses it.
 * Parsing is static and needs no request, so it also takes a reply kept as text.
 */
#include "Protocol/Gift/GiftListRequest.h"

#include "Model/Gift/GiftList.h"
#include "Model/GiftUser/QGUser.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/PassportLoginState.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/TextUtil.h"
#include "platform/net/ServiceSettings.h"

namespace {

std::string giftAddress(std::string_view path)
{
    return ServiceSettings::shared().serviceAddress("giftApi") + std::string(path);
}

std::string parameterText(const std::optional<Dictionary>& parameters, std::string_view key)
{
    return parameters ? (*parameters)[key].stringValue() : std::string();
}

bool isNumberOrText(const Value& value)
{
    return value.isNumber() || value.isString();
}

constexpr const char* kGiftBoxInterface = "mygift";

// The prefix keeps a passport uid and a site uid with the same digits apart: uid 42 gives
// "passport:42" or "site:42", which hash to different box keys.
std::string siteIdentityUser()
{
    switch (QGUser::userAvailable()) {
    case 2:
        return "passport:" + PassportLoginState::currentUid();
    case 1:
        return "site:" + QGUser::currentUid();
    default:
        return {};
    }
}

} // namespace

GiftListRequest::GiftListRequest()
{
    requestMethod = "GET";
}

// Game type "2" with interface "6" gives "gift_2_6". The box ignores the game type, so a user's
// box has the same key whichever game type was asked for.
std::string GiftListRequest::cacheKey(const std::string& gameType, const std::string& interface)
{
    if (interface == kGiftBoxInterface)
        return giftBoxCacheKey();
    return "gift_" + gameType + "_" + interface;
}

std::string GiftListRequest::giftBoxCacheKey()
{
    std::string user = siteIdentityUser();
    // Hashing an empty identity would give all logged-out sessions one common key, so there is no
    // key at all.
    if (user.empty())
        return {};
    return std::string("gift_") + kGiftBoxInterface + "_" + Crypto::sha1Hex(user);
}

void GiftListRequest::removeGiftBoxArchives()
{
    // Box archives of every owner go, and those of builds that kept one
    // box for all under "gift_<gameType>_mygift".
    std::string base = GiftListRequest().protocolCacheFileName();
    std::string folder = base.substr(0, base.rfind('/'));
    // The cache path is split at its last slash: "/c/List" gives the folder "/c" and the prefix
    // "List-gift_", which limits the deletion to this class's archives.
    std::string filePrefix = base.substr(folder.size() + 1) + "-gift_";
    for (const auto& name : FileSystem::contentsOfDirectory(folder).value_or(std::vector<std::string> {})) {
        // Column archives share the prefix, so the box's name must appear too. It is searched for
        // anywhere because it stands before the hash in one form and at the end in the other.
        if (name.starts_with(filePrefix) && name.find(kGiftBoxInterface) != std::string::npos)
            FileSystem::remove(folder + "/" + name);
    }
}

void GiftListRequest::giftListInterface_WithDictionary(const std::string& interface, const std::optional<Dictionary>& parameters)
{
    giftListInterface_WithDictionary_subscribedGames(interface, parameters, {});
}

void GiftListRequest::giftListInterface_WithDictionary_subscribedGames(const std::string& interface,
    const std::optional<Dictionary>& parameters, const std::vector<std::string>& subscribedGames)
{
    gameType = parameterText(parameters, "gameType");
    if (interface.starts_with("search")) {
        requestUrl = giftAddress("gift/searchgift");
        // "search<...>_<game type>_<keyword>": the keyword is the whole rest,
        // underscores included.
        size_t typeStart = interface.find('_');
        // In "searchgift_2_a_b" the underscores found are at 10 and 12, giving game type "2" and
        // keyword "a_b". With fewer than two underscores the address is sent without a query.
        size_t keyStart = typeStart == std::string::npos ? std::string::npos : interface.find('_', typeStart + 1);
        if (keyStart != std::string::npos)
            requestUrl += "?gameType=" + URLEncodingUTF8String(interface.substr(typeStart + 1, keyStart - typeStart - 1))
                + "&key=" + URLEncodingUTF8String(interface.substr(keyStart + 1));
        startRequest();
        return;
    }
    // Without parameters the page is 0, and such a reply is not archived.
    m_page = static_cast<int32_t>(parameters ? (*parameters)["page"].longValue() : 0);
    requestInterface = interface;
    // Taken at the start so that the success handler can tell whether the box's owner changed
    // while the request was under way.
    m_startCacheKey = cacheKey(gameType, interface);
    if (interface == kGiftBoxInterface) {
        requestUrl = giftAddress("gift/mygift");
        if (parameters)
            AppendUrlByParams(*parameters);
        startRequest();
        return;
    }
    requestUrl = giftAddress("gift/giftList");
    if (parameters)
        AppendUrlByParams(*parameters);
    // The parameters may already have opened the query, so the tag is joined with "&" in that case
    // and with "?" otherwise.
    requestUrl += (requestUrl.find('?') == std::string::npos ? "?" : "&") + std::string("giftTag=") + URLEncodingUTF8String(interface);
    // The codes "a" and "b" are built up as "a,b," and lose the last comma. The check for an empty
    // list also guarantees that pop_back has a character to remove. Each code is encoded by
    // itself, so the separating commas stay plain.
    if (interface == "1" && !subscribedGames.empty()) {
        std::string codes;
        for (const auto& code : subscribedGames)
            codes += URLEncodingUTF8String(code) + ",";
        codes.pop_back();
        requestUrl += "&gameCode=" + codes;
    }
    startRequest();
}

bool GiftListRequest::answerSucceeded(const Value& answer)
{
    const Value& errorNumber = answer["errno"];
    return errorNumber.isNumber() ? errorNumber.longValue() == 0 : errorNumber.isString() && errorNumber.asString() == "0";
}

RequestResult GiftListRequest::analyticalWithData(const Value& data)
{
    Value answer = data.isString() ? JSON::parseOrNull(data.asString()) : data;
    if (!answer.isDictionary())
        return RequestResult {};
    Dictionary fields;
    RequestResult parsed;
    const Value& errorNumber = answer["errno"];
    if (answerSucceeded(answer)) {
        const Value& list = answer["data"]["list"];
        // An empty page leaves the model unset, while the value still carries the paging fields.
        if (list.isArray() && !list.empty())
            parsed.model = ModelList::createWithArray<GiftList>(list);
        const Value& pageInfo = answer["data"]["pageInfo"];
        if (pageInfo.contains("total") && !pageInfo["total"].isNull())
            fields.set("total", pageInfo["total"]);
        if (pageInfo.contains("pageCount") && !pageInfo["pageCount"].isNull())
            fields.set("pageCount", pageInfo["pageCount"]);
    }
    // Copied for failures as well, in the type they arrived in, so the caller can show the site's
    // own message. Values of other types are left out.
    if (isNumberOrText(errorNumber))
        fields.set("errno", errorNumber);
    if (isNumberOrText(answer["message"]))
        fields.set("message", answer["message"]);
    parsed.value = Value(std::move(fields));
    return parsed;
}

RequestResult GiftListRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (!result.isDictionary())
        return RequestResult {};
    // A box answered after its user logged out, or another logged in,
    // belongs to nobody here.
    std::string key = cacheKey(gameType, requestInterface);
    // The test for an empty key is needed besides the comparison: a box both requested and
    // answered while logged out has two equal, empty keys.
    if (m_page == 1 && !key.empty() && key == m_startCacheKey)
        cacheProtocol_withKey(result, key);
    return analyticalWithData(result);
}

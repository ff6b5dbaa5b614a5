/*
 * Answers a request for hot words from the kept list or from the server, and picks the prompt word
 * for the game zone. Both sources pass through convertHotDataToArray, so the caller gets the same
 * kind of HotWordList either way. What is kept is the raw content array as JSON text, written
 * after a successful reply and parsed again on each read.
 */
#include "Protocol/Search/SearchHotKeyRequest.h"

#include "Model/Search/HotWord.h"
#include "platform/foundation/JSON.h"
#include "platform/net/ServiceSettings.h"

void SearchHotKeyRequest::fetchSearchKeyWithIsFirstSearch_withCategory(bool isFirstSearch, const std::string& category)
{
    // The reply handler builds its cache key from this member, so it has to be set before the
    // request starts.
    hotCategory = category;
    if (!isFirstSearch) {
        if (auto kept = cachedWords(category)) {
            auto list = std::make_shared<HotWordList>();
            list->words = std::move(*kept);
            reportSuccess(RequestResult { Value(), list });
            return;
        }
    }
    requestMethod = "GET";
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/sp/hotWord/" + category;
    startRequest();
}

RequestResult SearchHotKeyRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    const Value& content = result["result"]["content"];
    // An empty answer keeps the last list for the next time.
    if (content.isArray() && !content.empty()) {
        // When no text can be written nothing is stored, but the words below are still answered.
        if (auto text = JSON::write(content))
            cacheProtocol_withKey(Value(*text), kCacheKeyPrefix + hotCategory);
    }
    auto list = std::make_shared<HotWordList>();
    list->words = convertHotDataToArray(content);
    return RequestResult { Value(), list };
}

std::optional<SearchHotKeyRequest::Words> SearchHotKeyRequest::cachedWords(const std::string& category) const
{
    auto kept = getProtocolCacheDataWithKey(kCacheKeyPrefix + category);
    if (!kept || !kept->isString())
        return std::nullopt;
    // Text that does not parse fails the array check below, so a damaged entry counts as nothing
    // kept and the caller goes to the server.
    Value content = JSON::parseOrNull(kept->asString());
    if (!content.isArray() || content.empty())
        return std::nullopt;
    return convertHotDataToArray(content);
}

SearchHotKeyRequest::Words SearchHotKeyRequest::convertHotDataToArray(const Value& content)
{
    Words words;
    if (!content.isArray())
        return words;
    for (const Value& item : content.asArray()) {
        if (!item.isDictionary())
            continue;
        if (auto word = ModelBase::createWithDictionary<HotWord>(item))
            words.push_back(word);
    }
    return words;
}

std::string SearchHotKeyRequest::getHeadSearchHotword()
{
    auto words = std::make_shared<SearchHotKeyRequest>()->cachedWords("game");
    if (!words)
        return kDefaultPrompt;
    for (const auto& word : *words) {
        // The first word with suggestWord 1 wins; a list without one falls back to the default
        // prompt, as a missing list does.
        if (word->suggestWord == 1)
            return word->word;
    }
    return kDefaultPrompt;
}

#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class HotWord;

// The hot words of a search category ("rest/sp/hotWord/<category>": game,
// gift, news or video), kept per category. The delegate's result carries
// the words as a HotWordList model (possibly empty).
class SearchHotKeyRequest : public RequestBase {
public:
    using Words = std::vector<std::shared_ptr<HotWord>>;

    class HotWordList : public ModelBase {
    public:
        Words words;
    };

    static constexpr const char* kCacheKeyPrefix = "Ttojsa iqa jbt-tuybu";
    static constexpr const char* kFirstRequestKey = "Wm pqsbj wkxbcbx lqj uvyb wrg-eqkzhtcgrvl";
    static constexpr const char* kDefaultPrompt = "搜索新游、视频、攻略";

    // Answers at once from the kept list unless this is the first ask or
    // nothing is kept; otherwise asks the server.
    void fetchSearchKeyWithIsFirstSearch_withCategory(bool isFirstSearch, const std::string& category);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The kept list of a category; nothing when it is missing or empty.
    std::optional<Words> cachedWords(const std::string& category) const;
    static Words convertHotDataToArray(const Value& content);
    // The default game word, the prompt of the game zone's search fields.
    static std::string getHeadSearchHotword();

    std::string hotCategory;
};

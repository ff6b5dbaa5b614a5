#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>
#include <string>
#include <vector>

class NewsDetail;

// Today's news of the front page ("rest/cont/todaysNews/list"). The reply
// is kept under the class name. The delegate's result carries an Answer as
// its model; a reply that is not an object gives no model.
class TodaysNewsRequest : public RequestBase {
public:
    // The user-defaults key of the app-recommendation time stamp the user
    // has seen; the front page's button shares it.
    static constexpr const char* lastTimeStampKey = "headPageLastTimeStamp+fsdafasdfasdf";
    // Comment-service source ids go out in chunks of at most this many.
    static constexpr size_t sidChunkSize = 100;

    class Answer : public ModelBase {
    public:
        std::vector<std::shared_ptr<NewsDetail>> news;
        // The last chunk of source ids, joined by ",".
        std::string sids;
        // Every chunk; at least one, possibly empty.
        std::vector<std::string> sidsArray;
        // As the reply has them; null when missing.
        Value appRecTs;
        Value appRecRemind;
    };

    void getHeadContents();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The answer of the kept reply, or none.
    std::shared_ptr<Answer> getHeadCacheContents() const;
    static std::shared_ptr<Answer> praseData(const Value& reply);
};

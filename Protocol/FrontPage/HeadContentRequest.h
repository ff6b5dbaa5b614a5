#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>
#include <string>
#include <vector>

class App;
class NewsDetail;
class Photos;

// The older request for the whole front page in one answer
// ("rest/cont/title/content"): news, videos and lives, funny pictures and
// recommended apps. The reply is kept under the class name. The delegate's
// result carries an Answer as its model; a reply that is not an object
// gives no model.
class HeadContentRequest : public RequestBase {
public:
    class Answer : public ModelBase {
    public:
        std::vector<std::shared_ptr<NewsDetail>> news;
        // Every news id, each after a ",".
        std::string sids;
        // LiveDetail and Video (source 1) items.
        std::vector<std::shared_ptr<ModelBase>> videos;
        std::vector<std::shared_ptr<Photos>> jPics;
        std::vector<std::shared_ptr<App>> apps;
        // Only a stamp of more than one digit.
        std::optional<std::string> appRecTs;
        Value appRecRemind = Value("");
    };

    void getHeadContents();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The answer of the kept reply, or none.
    std::shared_ptr<Answer> getHeadCacheContents() const;
    static std::shared_ptr<Answer> praseData(const Value& reply);
};

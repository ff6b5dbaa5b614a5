#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class PushCenterModel;

// One page of one message-centre list of the push server
// ("rest/push/listPush"). Every message of the answer is stored in the
// message-centre store under the list's message type; the delegate gets a
// Page. Failures show no toast.
class PushCenterRequest : public RequestBase {
public:
    // requestType values of the six lists.
    static constexpr int32_t kActivityList = 0;
    static constexpr int32_t kAllMessagesList = 2;
    static constexpr int32_t kGiftList = 3;
    static constexpr int32_t kStrategyList = 4;
    static constexpr int32_t kMobileGameList = 5;
    static constexpr int32_t kPCGameList = 6;

    // The page handed to the delegate. The page values follow the answer
    // up to the first missing one.
    class Page : public ModelBase {
    public:
        std::vector<std::shared_ptr<PushCenterModel>> model;
        std::optional<Value> curPage;
        std::optional<Value> rowCount;
        std::optional<Value> pageCount;
    };

    PushCenterRequest();

    // The list's address; the owner sets requestType before each send.
    static std::string listAddress();
    // The parameters of page `page` of the list `requestType`, its tags
    // taken from the local subscriptions ({"gamecode", "type"} rows).
    static Dictionary listParameters(int32_t requestType, long page, const Array& subscriptions);
    // The message type under which a list's messages are stored.
    static int32_t storedType(int32_t requestType);

    void requestMethodPostWithDic(const Dictionary& params);
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    void handleRequestFailed_errorCode(RequestHelper&, int32_t) override { }
    std::shared_ptr<Page> handelRequltData(const Value& answer);

    int32_t requestType = kAllMessagesList;
};

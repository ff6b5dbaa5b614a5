#pragma once

#include "Controller/ZRSDK/ZRPassport.h"

// The comment service's user information ("2/user/info"): how many new
// replies wait and the user's passports, the first of them primary. Kept
// between launches as a keyed archive.
class ZRUserInfoResponse : public ZRBaseResponse {
public:
    ZRUserInfoResponse() = default;
    explicit ZRUserInfoResponse(const Value& json);

    Dictionary encodeWithCoder() const;
    // Nothing for an archive that is not one of these.
    static std::shared_ptr<ZRUserInfoResponse> initWithCoder(const Dictionary& archive);

    int32_t latestReplySum = -1;
    std::vector<std::shared_ptr<ZRPassport>> passports;
};

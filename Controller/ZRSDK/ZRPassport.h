#pragma once

#include "Controller/ZRSDK/ZRBaseResponse.h"

// One sign-in account of the comment service's user (a platform's
// passport). Archivable with the user information.
class ZRPassport : public ZRBaseResponse {
public:
    ZRPassport() = default;
    explicit ZRPassport(const Value& json);

    void encodeWithCoder(Dictionary& archive) const;
    static std::shared_ptr<ZRPassport> initWithCoder(const Dictionary& archive);

    std::optional<std::string> passportId;
    int64_t userId = 0;
    int32_t platformId = -1;
    bool isShared = false;
    bool isExpired = false;
    // Not in the answer: the user information marks its first passport.
    bool isPrimary = false;
    std::optional<std::string> nickName;
    std::optional<std::string> imgUrl;
    std::optional<std::string> profileUrl;
};

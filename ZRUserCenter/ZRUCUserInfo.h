#pragma once

#include <string>

// The library's record of a user. Nothing in the library fills or reads
// it: the profile travels as the manager's userInfo dictionary.
class ZRUCUserInfo {
public:
    bool canChangeAccount = false;
    std::string userId;
    std::string nickName;
    std::string account;
    std::string phoneNumber;
    std::string email;
};

#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>

// The payment order a host app fills and hands to the user centre: the
// business partner's order, the passport user and the pay page's options.
// A plain record; every field starts empty.
class ZRUCOrderInfo {
public:
    // 1 marks an in-app purchase: the pay service's fixed dictionary id for
    // those goes in place of dicId.
    int orderType = 0;
    std::string bpId;
    // The partner's signing key: ends the signed text, never sent.
    std::string bpKey;
    std::string bpOrderId;
    std::string goodsName;
    std::string totalPrice;
    // The price's locale, of which only its currency code ("CNY") is sent.
    std::optional<std::string> priceLocale;
    std::string content;
    // The passport user id.
    std::string uid;
    // Passport cookie values: sent, not signed.
    std::string pprdigorvik;
    std::string ppinforvik;
    // The store's purchase receipt.
    Bytes transactionReceipt;
    std::string remark;
    std::string bpParams;
    std::string notifyUrl;
    std::string returnUrl;
    std::string showUrl;
    std::string orderUrl;
    std::string payLimit;
    std::string dicId;
    std::string payUnid;
};

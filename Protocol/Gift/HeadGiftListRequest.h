#pragma once

#include "foundation/Protocol/QGRequestBase.h"

#include <memory>

class GiftList;

// The recommended mobile and PC gifts ("gift/recommendGifts?osType=2"),
// every answer archived under the class's name. The result's model is one
// GiftList: the mobile gifts, then the PC gifts (empty on a gift-API
// error); nothing for a reply that is not an object.
class HeadGiftListRequest : public QGRequestBase {
public:
    HeadGiftListRequest();

    void giftList();
    static std::shared_ptr<GiftList> analyticalWithData(const Value& data);
    std::shared_ptr<GiftList> giftCacheList() const;

    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
};

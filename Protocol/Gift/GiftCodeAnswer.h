#pragma once

#include <memory>

class Gift;
class QGServerResponse;

// The step the grab and the tao requests share on a success envelope: the
// code of the answer's first list element goes into the gift (when there
// is one), and a success without such an element becomes the failure
// "未取得礼包数据".
class GiftCodeAnswer {
public:
    static constexpr const char* noCodeMessage = "未取得礼包数据";

    static void apply(QGServerResponse& response, Gift* gift);
};

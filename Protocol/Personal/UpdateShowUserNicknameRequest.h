#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <string>

// Changes the live-show nickname of the passport user. The passport values
// identify the user, so they go in the form body of a POST, never in the
// address, and only over https; the answer is {"code": six digits, "obj":
// the stored name}.
class UpdateShowUserNicknameRequest : public RequestBase {
public:
    static std::string address();
    void updateNicknameWithNewname(const std::string& name);
    void requestWillStart() override;
};

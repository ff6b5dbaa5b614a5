#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// The payload of an ad-server ad: its picture, title and tap target, and
// the query names under which outside trackers want device ids.
class HyAdCustom : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    std::string ad_type;
    std::string ad_url;
    std::string ad_title;
    // Whole seconds, as text.
    std::string ad_duration;
    // 1 App Store page, 2 or 3 web page, 4 a route of the app's own scheme.
    std::string redirect_type;
    std::string redirect_url;
    std::string app_name;
    std::string udid;
    std::string openudid;
    std::string mac_address;
    std::string idfa;
    int64_t download_count = 0;
};

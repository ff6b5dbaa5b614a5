#pragma once

#include "foundation/Model/ModelBase.h"

#include <string>

// An item of the kinds the share screens take other than news articles
// (video, gift, funny picture, mobile game), with the fields they read.
class ShareTestItem : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    std::string title;
    std::string content;
    std::string picUrl;
    std::string giftName;
    std::string useRule;
    std::string giftImg;
    std::string gameName;
    std::string bigUrl;
    std::string introduce;
    std::string logo;
    std::string storeURL;
};

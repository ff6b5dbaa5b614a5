#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One carousel item of a zone home.
class FocusImage : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    enum LinkType : int32_t {
        kWebPage = 1,
        kArticle = 2,
        kVideo = 3,
        kPictureGroup = 4,
    };

    int32_t ID = 0;
    int32_t strategyId = 0;
    std::string picUrl;
    int32_t linkType = 0;
    // The address of a web page, else the numeric id of what it links to.
    std::string linkData;
    std::string imagedescription;
    int32_t sort = 0;
};

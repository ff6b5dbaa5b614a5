#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One picture of a funny-picture group, as the picture API sends it; also
// what the picture viewer takes for a picture with a caption (an article's
// pictures and a strategy group's carry only bigUrl and content).
class Picture : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t ID = 0;
    int32_t type = 0;
    int32_t indexOrder = 0;
    std::string title;
    // The caption.
    std::string content;
    std::string middleUrl;
    int32_t middleWidth = 0;
    int32_t middleHeight = 0;
    std::string bigUrl;
    int32_t bigWidth = 0;
    int32_t bigHeight = 0;
    std::string originalUrl;
    std::string videoCoverUrl;
    int32_t viewCount = 0;
    int32_t commentCount = 0;
    int32_t dingCount = 0;
    int32_t caiCount = 0;
    double lastUpdateTime = 0;
};

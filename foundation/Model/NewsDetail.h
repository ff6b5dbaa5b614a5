#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// One news article or feed item. Only its plain fields are here so far: the
// ones the favourites store keeps, and the few texts beside them.
class NewsDetail : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int64_t newsId = 0;
    std::string title;
    std::string newsTitle;
    std::string keyword;
    std::string lead;
    std::string content;
    std::string gameCode;
    std::string gameName;
    std::string gameLogoPic;
    std::string gameSubCount;
    std::string newsKey;
    std::string newsUrl;
    std::string newsPicTitle;
    std::string picUrl;
    std::string addTime;
    std::string author;
    int64_t property = 0;
    std::string bigPicUrl;
    std::string bigPicTitle;
    std::string kindName;
    double orderts = 0;
    double nts = 0;
    std::string contentPicList;
    std::string contentVpicList;
    std::string newsClass;
    std::string newsChannel;
    std::string iosUrl;
    int32_t topicId = 0;
    std::string topicName;
    std::string topicUrl;
    std::string uri;
    int32_t gameType = 0;
    int64_t isNewsSetTop = 0;
    std::string sid;
    int32_t commentCount = 0;
};

/*
 * Holds the facts of one PC game beside shared pointers to its related lists. Code that looks
 * inside a list has to include that list's own header.
 */
#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <string>

// Forward declarations are enough for shared_ptr members, even where the model is destroyed,
// because the deleter is fixed when the pointer is created.
class LiveDetailList;
class NewsDetailList;
class PicList;
class VideoList;

// The detail page's game: the facts of "gameInfo" and, set by the detail
// request, its news, video, live and picture lists with their counts.
class PCDetailModel : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    int32_t gameCode = 0;
    std::string gameName;
    std::string logoPicUrl;
    std::string showPicUrl;
    std::string gameIntro;
    int32_t heats = 0;
    int32_t rank = 0;
    int32_t rankChange = 0;
    std::string currTestName;
    std::string currTestTime;
    std::string testName;
    // Spelled the same way as the string in classInfo(); change neither alone.
    std::string updateTiem;
    std::string addTime;
    std::string gameTypeName;
    std::string gameStyleName;
    std::string gameFrameName;
    std::string gameThemeName;
    std::string fightModeName;
    std::string devCompanyName;
    std::string primarySpName;
    int32_t newsCount = 0;
    int32_t commentCount = 0;
    // Null until set, like the other list pointers, so check before use.
    std::shared_ptr<NewsDetailList> newsList;
    std::shared_ptr<VideoList> videoList;
    // Text, unlike newsCount; empty rather than 0 until it is set.
    std::string videoCount;
    std::shared_ptr<LiveDetailList> liveList;
    std::string liveCount;
    std::shared_ptr<PicList> picList;
    std::string picCount;
    std::string sids;
};

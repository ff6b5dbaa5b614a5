#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <memory>
#include <string>

class MenusList;

// One entry of a zone's menu grid; its type says which page it opens.
class Menu : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    enum Type : int32_t {
        kNews = 1,
        kVideos = 2,
        kSubMenus = 3,
        kWebPage = 4,
        kPictures = 7,
        kStrategyApp = 8,
        kLives = 9,
        kGifts = 10,
        kGameDownload = 11,
    };

    // Also the key of the menu's update bubble.
    int32_t ID = 0;
    int32_t strategyId = 0;
    int32_t parentId = 0;
    std::string name;
    int32_t type = 0;
    std::string picUrl;
    std::string pageUrl;
    // The strategy app's address of a type-8 menu, the App Store link of a
    // type-11 one.
    std::string apkUrl;
    int32_t newsType = 0;
    std::shared_ptr<MenusList> subMenus;
    std::string bgColor;
    std::string bgClickColor;
    std::string nameColor;
    int32_t isBubble = 0;
    std::string mts;
    std::string subts;
    std::string cts;
};

#pragma once

#include <memory>
#include <string>

class NewsDetail;
class UIImageView;
class UILabel;

// What the news rows (with and without a picture) share: the title text and
// its read colour, and the two badges, which differ on the front page.
class NewsRowStyle {
public:
    static constexpr const char* kTitleColor = "#48423c";
    static constexpr const char* kReadTitleColor = "#797979";

    // The topic name of a topic item, else its title, coloured by the
    // shared read marks.
    static void setTitle(UILabel& label, const NewsDetail& news);
    // Away from the front page: the topic badge, else the property badge;
    // no second badge. On the front page: the game-kind badge followed by
    // the property badge, or the property badge alone.
    static void setBadges(UIImageView& first, UIImageView& second, const NewsDetail& news, bool onHeadPage);
    // "dujia_icon", "yuanchuang_icon", "hot_icon" for properties 1 to 3.
    static std::string propertyBadgeName(int64_t property);
    // "qgplay_icon" (mobile game, 1) or "ravivuz_icon" (PC game, 2).
    static std::string gameTypeBadgeName(int32_t gameType);
};

/*
 * Turns a news item into a title, a title colour and up to two badge pictures on views the row
 * passes in. Nothing is kept here: the read mark is looked up whenever a title is set, and both
 * badge views are set afresh, so a reused row shows no badge of its former item.
 */
#include "Controller/News/NewsRowStyle.h"

#include "foundation/Category/UIColor+Extension.h"
#include "foundation/Model/DatabaseManager.h"
#include "foundation/Model/NewsDetail.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {

// Shows the named picture, or hides the view for no name.
void showBadge(UIImageView& view, const std::string& name)
{
    view.setHidden(name.empty());
    if (!name.empty())
        view.setImage(UIImage::imageNamed(name));
}

} // namespace

void NewsRowStyle::setTitle(UILabel& label, const NewsDetail& news)
{
    label.setText(news.isTopic() ? news.topicName : news.title);
    bool read = DatabaseManager::sharedDatabaseManager()->newsHasReaded(news.newsId);
    label.setTextColor(colorWithHex(read ? kReadTitleColor : kTitleColor));
}

void NewsRowStyle::setBadges(UIImageView& first, UIImageView& second, const NewsDetail& news, bool onHeadPage)
{
    std::string property = propertyBadgeName(news.property);
    if (!onHeadPage) {
        // The topic badge displaces the property badge: a topic item with property 3 shows
        // topic_icon, not hot_icon.
        showBadge(first, news.isTopic() ? "topic_icon" : property);
        showBadge(second, {});
        return;
    }
    std::string gameKind = gameTypeBadgeName(news.gameType);
    // Without a game kind the property badge takes the first view, leaving no gap: type 0 with
    // property 3 gives hot_icon alone, type 1 gives qgplay_icon then hot_icon.
    if (gameKind.empty()) {
        showBadge(first, property);
        showBadge(second, {});
        return;
    }
    showBadge(first, gameKind);
    showBadge(second, property);
}

std::string NewsRowStyle::propertyBadgeName(int64_t property)
{
    switch (property) {
    case 1:
        return "dujia_icon";
    case 2:
        return "yuanchuang_icon";
    case 3:
        return "hot_icon";
    default:
        return {};
    }
}

std::string NewsRowStyle::gameTypeBadgeName(int32_t gameType)
{
    switch (gameType) {
    case 1:
        return "qgplay_icon";
    case 2:
        return "ravivuz_icon";
    default:
        return {};
    }
}

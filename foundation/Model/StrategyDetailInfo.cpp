/*
 * Adds the full zone record's fields to those of StrategyBasicInfo and forwards subscription
 * questions to the shared database manager. No subscription state is held in the object itself, so
 * two copies of one zone give the same answer, and a change made through one is seen by the other.
 */
#include "foundation/Model/StrategyDetailInfo.h"

#include "foundation/Model/DatabaseManager.h"

const ModelClass& StrategyDetailInfo::classInfo()
{
    static const ModelClass& info = ModelClass::define<StrategyDetailInfo, StrategyBasicInfo>("StrategyDetailInfo", {
        ModelProperty::make("gameCode", &StrategyDetailInfo::gameCode),
        ModelProperty::make("type", &StrategyDetailInfo::type),
        ModelProperty::make("mts", &StrategyDetailInfo::mts),
        ModelProperty::make("channel", &StrategyDetailInfo::channel),
        ModelProperty::make("isRecommend", &StrategyDetailInfo::isRecommend),
        ModelProperty::make("actualSub", &StrategyDetailInfo::actualSub),
        ModelProperty::make("alias", &StrategyDetailInfo::alias),
        ModelProperty::make("liveUrl", &StrategyDetailInfo::liveUrl),
        ModelProperty::make("menuStyle", &StrategyDetailInfo::menuStyle),
        ModelProperty::make("bgIconUrl", &StrategyDetailInfo::bgIconUrl),
        ModelProperty::make("namePinyin", &StrategyDetailInfo::namePinyin),
        ModelProperty::make("itunesPackageName", &StrategyDetailInfo::itunesPackageName),
        ModelProperty::make("itunesUrl", &StrategyDetailInfo::itunesUrl),
        ModelProperty::make("gameItunesId", &StrategyDetailInfo::gameItunesId),
        ModelProperty::make("itunesVersion", &StrategyDetailInfo::itunesVersion),
        ModelProperty::make("gameRec", &StrategyDetailInfo::gameRec),
        ModelProperty::make("recommendOrRedPoint", &StrategyDetailInfo::recommendOrRedPoint),
        ModelProperty::make("isNew", &StrategyDetailInfo::isNew),
    });
    return info;
}

const ModelKeyMap* StrategyDetailInfo::dictionaryMap() const
{
    // This map is returned in place of the base class's, so the "id" entry is repeated here. The
    // other three rename keys whose spelling differs from the property: "channelId" fills channel,
    // for example.
    static const ModelKeyMap map {
        { "id", "ID" },
        { "strategyTimeStamp", "mts" },
        { "gamecode", "gameCode" },
        { "channelId", "channel" },
    };
    return &map;
}

bool StrategyDetailInfo::isSubscribed() const
{
    // Only the game code is passed, so gameCode must be filled before asking; a record still
    // holding the default 0 asks about game 0.
    return DatabaseManager::sharedDatabaseManager()->strategySubscribeState(gameCode);
}

bool StrategyDetailInfo::subscribe(bool flag) const
{
    // The whole record goes to the store, not just its code, so fill it before subscribing.
    return DatabaseManager::sharedDatabaseManager()->setStrategy_subscribe(*this, flag);
}

bool StrategyDetailInfo::subscribe_reportSub(bool flag, bool report) const
{
    return DatabaseManager::sharedDatabaseManager()->setStrategy_subscribe_reportSub(*this, flag, report);
}

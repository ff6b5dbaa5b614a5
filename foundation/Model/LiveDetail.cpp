/*
 * Describes a live room to the model machinery and connects it to the watch history. The property
 * table lets ModelBase fill, write and copy the members by name, and the key map adds the other
 * names under which answers carry them. The history methods keep no state here: each forwards to
 * the shared database manager.
 */
#include "foundation/Model/LiveDetail.h"

#include "foundation/Model/PersonalDatabaseManager.h"

const ModelClass& LiveDetail::classInfo()
{
    // Built on the first call and shared afterwards. The quoted names are matched against JSON
    // keys and database columns, so changing one changes what gets filled.
    static const ModelClass& info = ModelClass::define<LiveDetail, ModelBase>("LiveDetail", {
        ModelProperty::make("ID", &LiveDetail::ID),
        ModelProperty::make("gameId", &LiveDetail::gameId),
        ModelProperty::make("gameName", &LiveDetail::gameName),
        ModelProperty::make("gameType", &LiveDetail::gameType),
        ModelProperty::make("url", &LiveDetail::url),
        ModelProperty::make("liveId", &LiveDetail::liveId),
        ModelProperty::make("cId", &LiveDetail::cId),
        ModelProperty::make("liveTitle", &LiveDetail::liveTitle),
        ModelProperty::make("liveImg", &LiveDetail::liveImg),
        ModelProperty::make("normalImg", &LiveDetail::normalImg),
        ModelProperty::make("liveRoomId", &LiveDetail::liveRoomId),
        ModelProperty::make("liveStartDate", &LiveDetail::liveStartDate),
        ModelProperty::make("liveRoomName", &LiveDetail::liveRoomName),
        ModelProperty::make("userName", &LiveDetail::userName),
        ModelProperty::make("liveType", &LiveDetail::liveType),
        ModelProperty::make("userImg", &LiveDetail::userImg),
        ModelProperty::make("masterId", &LiveDetail::masterId),
        ModelProperty::make("viewSum", &LiveDetail::viewSum),
        ModelProperty::make("status", &LiveDetail::status),
        ModelProperty::make("topTimeStamp", &LiveDetail::topTimeStamp),
        ModelProperty::make("gameCode", &LiveDetail::gameCode),
        ModelProperty::make("addTime", &LiveDetail::addTime),
        ModelProperty::make("isLive", &LiveDetail::isLive),
        ModelProperty::make("playLogId", &LiveDetail::playLogId),
    });
    return info;
}

const ModelKeyMap* LiveDetail::dictionaryMap() const
{
    // Keys missing from this map keep their own name, so "url" and "liveUrl" both fill url. If an
    // answer carries several keys for one member, the one visited last wins.
    static const ModelKeyMap map {
        { "id", "ID" },
        { "nickname", "userName" },
        { "nickName", "userName" },
        { "liveUrl", "url" },
        { "createTime", "addTime" },
        { "liveStatus", "isLive" },
        { "cover", "userImg" },
    };
    return &map;
}

void LiveDetail::addHistroy() const
{
    // The manager receives a deep copy, so later changes to this room do not reach the object
    // handed over.
    PersonalDatabaseManager::sharePersonalDatabaseManager()->addLiveHistory(copyAs<LiveDetail>());
}

void LiveDetail::deleteHistory() const
{
    PersonalDatabaseManager::sharePersonalDatabaseManager()->deleteLiveIsHistory(copyAs<LiveDetail>());
}

std::vector<std::shared_ptr<LiveDetail>> LiveDetail::getLiveHistory()
{
    // A missing result becomes an empty list, so callers cannot tell it from a history without
    // rooms.
    return PersonalDatabaseManager::sharePersonalDatabaseManager()->getAllLiveHistory().value_or(std::vector<std::shared_ptr<LiveDetail>> {});
}

void LiveDetail::clearHistory()
{
    PersonalDatabaseManager::sharePersonalDatabaseManager()->clearLiveHistory();
}

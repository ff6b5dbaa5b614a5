/*
 * Describes a PC game's fields, pairs one differently spelled key with its property, and answers
 * two questions about the game: one from its current test name, the other from the local
 * subscription store.
 */
#include "Model/PCGame/PCGameModel.h"

#include "foundation/Model/DatabaseManager.h"

const ModelClass& PCGameModel::classInfo()
{
    static const ModelClass& info = ModelClass::define<PCGameModel, ModelBase>("PCGameModel", {
        ModelProperty::make("gameCode", &PCGameModel::gameCode),
        ModelProperty::make("gameName", &PCGameModel::gameName),
        ModelProperty::make("logoPicUrl", &PCGameModel::logoPicUrl),
        ModelProperty::make("gameIntro", &PCGameModel::gameIntro),
        ModelProperty::make("heats", &PCGameModel::heats),
        ModelProperty::make("rank", &PCGameModel::rank),
        ModelProperty::make("rankChange", &PCGameModel::rankChange),
        ModelProperty::make("currTestName", &PCGameModel::currTestName),
        ModelProperty::make("currTestTime", &PCGameModel::currTestTime),
        ModelProperty::make("testName", &PCGameModel::testName),
        ModelProperty::make("strategyId", &PCGameModel::strategyId),
        ModelProperty::make("hasLive", &PCGameModel::hasLive),
        ModelProperty::make("hasGift", &PCGameModel::hasGift),
    });
    return info;
}

const ModelKeyMap* PCGameModel::dictionaryMap() const
{
    // gamecode differs from the property name only in case, so it needs a pair.
    static const ModelKeyMap map { { "gamecode", "gameCode" } };
    return &map;
}

bool PCGameModel::isOnline() const
{
    // The name alone decides; currTestTime and testName play no part.
    return !currTestName.empty();
}

bool PCGameModel::isNeedSubscribe() const
{
    auto store = DatabaseManager::sharedDatabaseManager();
    // Without a store the game counts as not subscribed and the answer is true. The null check
    // must come first, as the call behind it goes through the pointer.
    return !store || !store->gameSubscribeState(gameCode);
}

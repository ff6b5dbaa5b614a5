/*
 * Asks for parts of a batch of games by flags and reshapes the reply, which is keyed by game code,
 * as the request type demands. The setter stores the type and the success handler passes it to the
 * parse, so it must not change while a request is under way. Types 0 and 1 turn the reply around,
 * from parts per game to games per part; type 2 keeps it by game and builds models.
 */
#include "Protocol/PCGame/GameCodeGetDetailRequest.h"

#include "Model/Activity/ActivityListModel.h"
#include "Model/PCGame/PCGameModel.h"
#include "foundation/Model/StrategyBasicInfo.h"
#include "platform/net/ServiceSettings.h"
#include "shell/Config.h"

namespace {

// Only a real number 1 counts: the text "1" does not, and booleans are ruled out by name so that
// true is not taken for 1.
bool isOne(const Value& value)
{
    return value.isNumber() && !value.isBool() && value.doubleValue() == 1;
}

// The codes whose `member` is the number 1, each to "1".
Dictionary flagsOf(const Value& result, const char* member)
{
    Dictionary flags;
    for (const auto& [code, game] : result.asDictionary()) {
        if (game.isDictionary() && isOne(game[member]))
            flags.set(code, "1");
    }
    return flags;
}

Dictionary zonesOf(const Value& result)
{
    Dictionary zones;
    for (const auto& [code, game] : result.asDictionary()) {
        if (!game.isDictionary())
            continue;
        const Value& zone = game["strategy"];
        // An object is kept as it came and the number 0 becomes "0"; for anything else, such as a
        // missing member, the code is left out.
        if (zone.isDictionary())
            zones.set(code, zone);
        else if (zone.isNumber() && !zone.isBool() && zone.doubleValue() == 0)
            zones.set(code, "0");
    }
    return zones;
}

// Splits each game in two: flags go into the value, models into modelsByKey. Game "123" with
// gameRec 1 and a popgame object gives {"123": {"gameRec": "1"}} and a model under "123/popgame".
RequestResult perGameObjects(const Value& result)
{
    RequestResult parsed;
    Dictionary games;
    for (const auto& [code, game] : result.asDictionary()) {
        if (!game.isDictionary())
            continue;
        Dictionary members;
        // Kept apart from `members`, because a game that has only models leaves `members` empty
        // and must still be listed.
        bool hasAny = false;
        if (isOne(game["gameRec"])) {
            members.set("gameRec", "1");
            hasAny = true;
        }
        if (game["strategy"].isDictionary()) {
            auto zone = ModelBase::createWithDictionary<StrategyBasicInfo>(game["strategy"]);
            // The live flag is carried by the zone's model, so being live does not by itself get a
            // game listed.
            if (isOne(game["live"]))
                zone->isHasLive = true;
            parsed.modelsByKey[code + "/strategy"] = zone;
            hasAny = true;
        }
        if (game["popgame"].isDictionary()) {
            parsed.modelsByKey[code + "/popgame"] = ModelBase::createWithDictionary<PCGameModel>(game["popgame"]);
            hasAny = true;
        }
        if (game["activity"].isDictionary()) {
            parsed.modelsByKey[code + "/activity"] = ModelBase::createWithDictionary<ActivityListModel>(game["activity"]);
            hasAny = true;
        }
        if (hasAny)
            games.set(code, Value(std::move(members)));
    }
    parsed.value = Value(std::move(games));
    return parsed;
}

} // namespace

GameCodeGetDetailRequest::GameCodeGetDetailRequest()
{
    requestMethod = "POST";
    isSilenceRequest = true;
    requestUrl = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/game/content";
}

void GameCodeGetDetailRequest::setWithGameCodes_WithRequeType(const Value& gameCodes, int32_t type)
{
    requestType = type;
    auto flag = [this](const char* part, const char* value) { postDictionary.set(part, value); };
    switch (type) {
    case 0:
    case 2:
        flag("strategy", "2");
        flag("popgame", "2");
        flag("live", "1");
        flag("gameRec", "1");
        flag("gameSubCount", "1");
        // The activity part is the one difference between types 0 and 2, and it is asked for only
        // while Config enables it.
        if (type == 2 && Config::enableQita())
            flag("activity", "2");
        break;
    // Every part is asked for with "1" here, and the parse for this type looks for the number 1
    // instead of objects.
    case 1:
        for (const char* part : { "strategy", "popgame", "live", "gameRec", "gameSubCount" })
            flag(part, "1");
        break;
    default:
        break;
    }
    postDictionary.set("gameCodes", gameCodes);
    startRequest();
}

RequestResult GameCodeGetDetailRequest::handleRequestSuccess_result(RequestHelper&, const Value& result)
{
    if (result.isNull())
        return {};
    return parse(result["result"], requestType);
}

RequestResult GameCodeGetDetailRequest::parse(const Value& result, int32_t type)
{
    // Stands in for a "result" that is not an object, so types 0 and 1 still give their three
    // members, each empty. Being static, it lets `games` stay a reference without copying the
    // reply.
    static const Value empty = Value(Dictionary {});
    const Value& games = result.isDictionary() ? result : empty;
    switch (type) {
    case 0:
    case 1: {
        Dictionary parsed;
        parsed.set("strategy", Value(type == 0 ? zonesOf(games) : flagsOf(games, "strategy")));
        parsed.set("live", Value(flagsOf(games, "live")));
        parsed.set("gameRec", Value(flagsOf(games, "gameRec")));
        return RequestResult { Value(std::move(parsed)), nullptr };
    }
    case 2:
        return perGameObjects(games);
    default:
        return {};
    }
}

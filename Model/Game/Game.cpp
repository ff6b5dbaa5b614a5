/*
 * Describes a game record to the model layer and turns package sizes into display text. Incoming
 * values pass through setValueForProperty_Value, which handles the game flag and the size itself
 * and hands the rest to ModelBase. Both public size helpers share one formatter and differ only in
 * the unit they print.
 */
#include "Model/Game/Game.h"

#include <cstdio>

namespace {

constexpr const char* kUnknownSize = "未知";

// Megabytes of a byte count: kilobytes counted whole first.
double megabytes(int64_t bytes)
{
    // The integer division drops a part kilobyte, while the second division keeps the fraction:
    // 1572864 bytes are 1536 KB, which gives 1.5.
    return static_cast<double>(bytes / 1024) / 1024.0;
}

std::string formatSize(int64_t bytes, const char* format)
{
    if (bytes == 0)
        return kUnknownSize;
    double size = megabytes(bytes);
    // 102 KB is about 0.0996 and reads as unknown, 103 KB is about 0.1006 and prints as 0.1.
    // Negative counts end here too.
    if (size < 0.1)
        return kUnknownSize;
    char text[64];
    std::snprintf(text, sizeof text, format, size);
    return text;
}

// A sign, space, point or letter fails the test, so a size that already reads "12.5 MB" is stored
// as it came.
bool isDigitsOnly(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

const ModelClass& Game::classInfo()
{
    static const ModelClass& info = ModelClass::define<Game, ModelBase>("Game", {
        ModelProperty::make("gameId", &Game::gameId),
        ModelProperty::make("gameName", &Game::gameName),
        ModelProperty::make("pic", &Game::pic),
        ModelProperty::make("version", &Game::version),
        ModelProperty::make("gameType", &Game::gameType),
        ModelProperty::make("categoryName", &Game::categoryName),
        ModelProperty::make("gameSize", &Game::gameSize),
        ModelProperty::make("packageUrl", &Game::packageUrl),
        ModelProperty::make("iTunesUrl", &Game::iTunesUrl),
        ModelProperty::make("chargeMode", &Game::chargeMode),
        ModelProperty::make("chargeModeName", &Game::chargeModeName),
        ModelProperty::make("chargeKind", &Game::chargeKind),
        ModelProperty::make("price", &Game::price),
        ModelProperty::make("isBindGift", &Game::isBindGift),
        ModelProperty::make("isBindLive", &Game::isBindLive),
        ModelProperty::make("isBindRecommend", &Game::isBindRecommend),
        ModelProperty::make("versionCode", &Game::versionCode),
        ModelProperty::make("gameScore", &Game::gameScore),
        ModelProperty::make("commentScore", &Game::commentScore),
        ModelProperty::make("commentCount", &Game::commentCount),
        ModelProperty::make("downloadCount", &Game::downloadCount),
        ModelProperty::make("weekDownCount", &Game::weekDownCount),
        ModelProperty::make("strategyCode", &Game::strategyCode),
        ModelProperty::make("expect", &Game::expect),
        ModelProperty::make("gameHot", &Game::gameHot),
        ModelProperty::make("introduce", &Game::introduce),
        ModelProperty::make("logo", &Game::logo),
        ModelProperty::make("isGame", &Game::isGame),
    });
    return info;
}

void Game::setValueForProperty_Value(const ModelProperty& property, const Value& value)
{
    // The model layer leaves flags alone; this one decides the download
    // report's kind, so it is read here.
    if (property.name() == "isGame") {
        // A value of another kind leaves the flag as it was.
        if (value.isNumber() || value.isString())
            isGame = value.boolValue();
        return;
    }
    // The kind is tested before asString, so the text is read only from a string value.
    bool numericSize = value.isNumber() || (value.isString() && isDigitsOnly(value.asString()));
    if (property.name() == "gameSize" && numericSize) {
        // The text is wrapped in a Value again because gameSize is a string property: 52428800 is
        // stored as "50.0 MB".
        ModelBase::setValueForProperty_Value(property, Value(stringWithSize(value.longValue())));
        return;
    }
    ModelBase::setValueForProperty_Value(property, value);
}

std::string Game::stringWithSize(int64_t bytes)
{
    return formatSize(bytes, "%.1f MB");
}

std::string Game::stringWithGameSize(int64_t bytes)
{
    return formatSize(bytes, "%.1f M");
}

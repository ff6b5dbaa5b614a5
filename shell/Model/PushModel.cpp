/*
 * Turns the loosely typed dictionary of a push notification into a checked PushModel, or into
 * nothing. createWithPushPayload sends a payload holding "URL" down the web branch and others
 * through readRouteFields, which picks the keys by route type. Both rely on small readers that
 * share one contract: an absent or null value leaves the field at its default and succeeds, a
 * value of the wrong kind is logged and fails. The first failure ends the reading and the
 * half-filled model is dropped, so callers never see a partial one.
 */
#include "shell/Model/PushModel.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/TextUtil.h"
#include "platform/foundation/URL.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kVersionPush = 40002;
constexpr int32_t kAppStorePush = 40007;

bool isAbsent(const Value& value)
{
    return value.isNull();
}

// A whole number written in full: an integer, a double without a fraction,
// or a text of an optional sign and digits (blanks around it allowed).
std::optional<int64_t> wholeNumber(const Value& value)
{
    if (value.isInteger())
        return value.longValue();
    if (value.isDouble()) {
        // NaN fails the first test, as it is unequal to itself; the infinities pass it but fall to
        // the range bounds. The range must be checked before the cast, which is undefined for a
        // double outside int64_t.
        double number = value.doubleValue();
        // The bounds are powers of two, so both compare exactly.
        if (std::trunc(number) != number || number < -0x1p63 || number >= 0x1p63)
            return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (!value.isString())
        return std::nullopt;
    std::string text = TextUtil::trimWhitespaceAndNewlines(value.asString());
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars reads a minus sign but no plus, so a leading plus is stepped over first.
    if (begin != end && *begin == '+')
        ++begin;
    int64_t number = 0;
    auto [stop, error] = std::from_chars(begin, end, number);
    // Stopping short of the end refuses "12a" or "1.5"; the error code covers empty text and
    // numbers too large for 64 bits.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

// Reads the key into `into` when present; false (with a log line) when the
// value is not a whole number within [minimum, maximum].
template<typename Integer>
bool readInteger(const Value& payload, const char* key, Integer minimum, Integer& into)
{
    const Value& value = payload[key];
    if (isAbsent(value))
        return true;
    std::optional<int64_t> number = wholeNumber(value);
    // Compared as 64-bit numbers before narrowing, so 4294967297 is refused for an int32_t field
    // rather than stored as 1.
    if (!number || *number < minimum || *number > std::numeric_limits<Integer>::max()) {
        Log::warn("PushModel: refused a payload whose \"{}\" is not a number in range", key);
        return false;
    }
    into = static_cast<Integer>(*number);
    return true;
}

// Texts may come as numbers; lists, dictionaries and booleans are refused.
bool readText(const Value& payload, const char* key, std::string& into)
{
    const Value& value = payload[key];
    if (isAbsent(value))
        return true;
    if (!value.isString() && !value.isInteger() && !value.isDouble()) {
        Log::warn("PushModel: refused a payload whose \"{}\" is not a text", key);
        return false;
    }
    into = value.stringValue();
    return true;
}

// Reads a text and trims it before the check. An empty result passes, so a caller that can't do
// without an address has to test for that itself, as the web push does.
bool readAddress(const Value& payload, const char* key, std::string& into)
{
    if (!readText(payload, key, into))
        return false;
    into = TextUtil::trimWhitespaceAndNewlines(into);
    if (into.empty() || PushModel::isWebAddress(into))
        return true;
    Log::warn("PushModel: refused a payload whose \"{}\" is not a web address", key);
    return false;
}

// The route type is read first because it decides what the other keys mean: "t" is a title for an
// ordinary route but the gift type for 40007, and "i" is an address for 40002 but an id elsewhere.
// With p = 40007, i = 12 and t = 3, detailId becomes 12 and giftType 3, while the title comes from
// "n".
bool readRouteFields(const Value& payload, PushModel& model)
{
    if (isAbsent(payload["p"])) {
        Log::warn("PushModel: refused a payload without a route type");
        return false;
    }
    if (!readInteger<int32_t>(payload, "p", std::numeric_limits<int32_t>::min(), model.pushType))
        return false;
    if (!readText(payload, "s", model.source))
        return false;
    if (model.pushType == kVersionPush)
        return readAddress(payload, "i", model.url);
    // The minimum of 0 refuses negative ids; a missing id stays 0.
    if (!readInteger<int64_t>(payload, "i", 0, model.detailId))
        return false;
    if (model.pushType != kAppStorePush)
        return readText(payload, "t", model.detailTitle);
    return readAddress(payload, "u", model.url) && readText(payload, "n", model.detailTitle)
        && readInteger<int32_t>(payload, "t", std::numeric_limits<int32_t>::min(), model.giftType);
}

}

// Registers the properties under the names that dictionaryMap points to; appLink is not among
// them.
const ModelClass& PushModel::classInfo()
{
    static const ModelClass& info = ModelClass::define<PushModel, ModelBase>("PushModel", {
        ModelProperty::make("pushType", &PushModel::pushType),
        ModelProperty::make("detailId", &PushModel::detailId),
        ModelProperty::make("detailTitle", &PushModel::detailTitle),
        ModelProperty::make("source", &PushModel::source),
        ModelProperty::make("url", &PushModel::url),
        ModelProperty::make("content", &PushModel::content),
        ModelProperty::make("giftType", &PushModel::giftType),
        ModelProperty::make("isPush", &PushModel::isPush),
        ModelProperty::make("localTag", &PushModel::localTag),
    });
    return info;
}

// A fixed key-to-property mapping. Push payloads don't go through it, since there "t" and "i"
// change meaning with the route type.
const ModelKeyMap* PushModel::dictionaryMap() const
{
    static const ModelKeyMap map {
        { "t", "detailTitle" },
        { "p", "pushType" },
        { "i", "detailId" },
        { "s", "source" },
    };
    return &map;
}

std::shared_ptr<PushModel> PushModel::createWithPushPayload(const Value& payload)
{
    if (!payload.isDictionary()) {
        Log::warn("PushModel: refused a payload that is not a dictionary");
        return nullptr;
    }
    auto model = std::make_shared<PushModel>();
    model->isPush = true;
    // Tests for the key, not its value: a null "URL" still selects the web branch and is then
    // refused for its empty address.
    if (payload.asDictionary().contains("URL")) {
        if (!readAddress(payload, "URL", model->url))
            return nullptr;
        if (model->url.empty()) {
            Log::warn("PushModel: refused a web push without an address");
            return nullptr;
        }
        return model;
    }
    return readRouteFields(payload, *model) ? model : nullptr;
}

bool PushModel::isWebAddress(const std::string& address)
{
    URL url(address);
    if (!url.isValid() || url.host().empty())
        return false;
    // Lowercased first, so "HTTPS" counts as well.
    std::string scheme = TextUtil::toLowerASCII(url.scheme());
    return scheme == "http" || scheme == "https";
}

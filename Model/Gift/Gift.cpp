/*
 * Fills a gift record from an answer and derives its claim states and time texts. The record can
 * be filled through the property table or directly by fillDataWithDictionary, which reads each key
 * by kind and falls back to 0 or empty text. The two status methods compare the stored times, in
 * seconds since 1970, with the current time on each call, so their results change without the
 * record changing.
 */
#include "Model/Gift/Gift.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"

namespace {

std::string formatted(double time, std::string_view format)
{
    return DateFormatter(format).stringFromDate(Date(time));
}

// The text of a key; "" when it is missing, null or no text.
std::string textOf(const Value& dictionary, std::string_view key)
{
    const Value& value = dictionary[key];
    if (value.isString())
        return value.asString();
    // An id or count sent as a number is still accepted where text is wanted.
    if (value.isNumber())
        return value.stringValue();
    return {};
}

// Strings pass as well, since answers may carry numbers as text; null, lists and dictionaries do
// not.
bool hasNumber(const Value& value)
{
    return value.isNumber() || value.isString();
}

int64_t integerOf(const Value& dictionary, std::string_view key)
{
    const Value& value = dictionary[key];
    return hasNumber(value) ? value.longValue() : 0;
}

double timeOf(const Value& dictionary, std::string_view key)
{
    const Value& value = dictionary[key];
    return hasNumber(value) ? value.doubleValue() : 0;
}

} // namespace

const ModelClass& Gift::classInfo()
{
    static const ModelClass& info = ModelClass::define<Gift, ModelBase>("Gift", {
        ModelProperty::make("giftId", &Gift::giftId),
        ModelProperty::make("giftName", &Gift::giftName),
        ModelProperty::make("giftImg", &Gift::giftImg),
        ModelProperty::make("gameCode", &Gift::gameCode),
        ModelProperty::make("gameName", &Gift::gameName),
        ModelProperty::make("operatorId", &Gift::operatorId),
        ModelProperty::make("operators", &Gift::operators),
        ModelProperty::make("sendTime", &Gift::sendTime),
        ModelProperty::make("startTime", &Gift::startTime),
        ModelProperty::make("endTime", &Gift::endTime),
        ModelProperty::make("rate", &Gift::rate),
        ModelProperty::make("captcha", &Gift::captcha),
        ModelProperty::make("giftTag", &Gift::giftTag),
        ModelProperty::make("typeId", &Gift::typeId),
        ModelProperty::make("osType", &Gift::osType),
        ModelProperty::make("terminalType", &Gift::terminalType),
        ModelProperty::make("qiangResidue", &Gift::qiangResidue),
        ModelProperty::make("qiangStockAll", &Gift::qiangStockAll),
        ModelProperty::make("gameType", &Gift::gameType),
        ModelProperty::make("giftContent", &Gift::giftContent),
        ModelProperty::make("useRule", &Gift::useRule),
        ModelProperty::make("taoStockAll", &Gift::taoStockAll),
        ModelProperty::make("account", &Gift::account),
        ModelProperty::make("password", &Gift::password),
        ModelProperty::make("iosUrl", &Gift::iosUrl),
        ModelProperty::make("qiangShow", &Gift::qiangShow),
        ModelProperty::make("taoShow", &Gift::taoShow),
        ModelProperty::make("taoStartTime", &Gift::taoStartTime),
        ModelProperty::make("taoEndTime", &Gift::taoEndTime),
        ModelProperty::make("strategyId", &Gift::strategyId),
        ModelProperty::make("subscribeCount", &Gift::subscribeCount),
        ModelProperty::make("gameLogo", &Gift::gameLogo),
        ModelProperty::make("gameIntro", &Gift::gameIntro),
        ModelProperty::make("isHasPopGame", &Gift::isHasPopGame),
        ModelProperty::make("isHasPhoneGame", &Gift::isHasPhoneGame),
    });
    return info;
}

void Gift::fillDataWithDictionary(const Value& dictionary)
{
    // Anything but a dictionary leaves the record as it was.
    if (!dictionary.isDictionary())
        return;
    // From here each listed field is overwritten, so a key missing from the dictionary resets its
    // field to 0 or empty and does not keep an older value. gameLogo, gameIntro, isHasPopGame and
    // isHasPhoneGame are not touched.
    giftId = integerOf(dictionary, "giftId");
    giftName = textOf(dictionary, "giftName");
    giftImg = textOf(dictionary, "giftImg");
    gameCode = integerOf(dictionary, "gameCode");
    gameName = textOf(dictionary, "gameName");
    operatorId = integerOf(dictionary, "operatorId");
    operators = textOf(dictionary, "operators");
    sendTime = timeOf(dictionary, "sendTime");
    startTime = timeOf(dictionary, "startTime");
    endTime = timeOf(dictionary, "endTime");
    rate = integerOf(dictionary, "rate");
    captcha = integerOf(dictionary, "captcha");
    giftTag = integerOf(dictionary, "giftTag");
    typeId = integerOf(dictionary, "typeId");
    osType = integerOf(dictionary, "osType");
    terminalType = integerOf(dictionary, "terminalType");
    qiangResidue = integerOf(dictionary, "qiangResidue");
    qiangStockAll = integerOf(dictionary, "qiangStockAll");
    gameType = integerOf(dictionary, "gameType");
    giftContent = textOf(dictionary, "giftContent");
    useRule = textOf(dictionary, "useRule");
    taoStockAll = integerOf(dictionary, "taoStockAll");
    account = textOf(dictionary, "account");
    password = textOf(dictionary, "password");
    iosUrl = textOf(dictionary, "iosUrl");
    qiangShow = integerOf(dictionary, "qiangShow");
    taoShow = integerOf(dictionary, "taoShow");
    taoStartTime = timeOf(dictionary, "taoStartTime");
    taoEndTime = timeOf(dictionary, "taoEndTime");
    strategyId = integerOf(dictionary, "strategyId");
    subscribeCount = integerOf(dictionary, "subscribeCount");
}

// With sendTime 1000 and endTime 2000 the result is 0 at 999, 1 from 1000 to 2000 with both ends
// included, and 2 after that. The order of the tests matters, as the first that fits decides.
int64_t Gift::giftStatus() const
{
    // A held code wins over the times, so the result is 3 even for a gift that has ended.
    if (holdsCode())
        return 3;
    if (sendTime <= 0)
        return -1;
    // This also catches an endTime of 0, and it leaves a well-ordered period for the comparisons
    // below.
    if (endTime < sendTime)
        return 4;
    double now = Date::now().timeIntervalSince1970();
    if (now < sendTime)
        return 0;
    if (now <= endTime)
        return 1;
    return 2;
}

// Both tao times must be positive, and the gift's own endTime limits the period too. With a tao
// period of 1000 to 2000 and endTime 1500, the result is 1 at 1400 but 2 at 1600.
int64_t Gift::giftTaoStatus() const
{
    if (taoStartTime <= 0 || taoEndTime <= 0)
        return -1;
    // Tested before the clock is read, so a gift that ends before its tao period starts gives 3
    // and never 2. An endTime of 0 lands here as well.
    if (endTime < taoStartTime)
        return 3;
    double now = Date::now().timeIntervalSince1970();
    if (endTime < now)
        return 2;
    if (now < taoStartTime)
        return 0;
    if (now <= taoEndTime)
        return 1;
    return 2;
}

std::string Gift::endDateString() const
{
    return endTime == 0 ? std::string() : formatted(endTime, "yyyy-MM-dd");
}

// No value, rather than empty text, marks a missing time here, so callers must check before using
// the result.
std::optional<std::string> Gift::timeStringForGiftDetailView(double time)
{
    if (time == 0)
        return std::nullopt;
    return formatted(time, "yyyy-MM-dd");
}

std::optional<std::string> Gift::timeStringForGiftPromptView(double time)
{
    if (time == 0)
        return std::nullopt;
    return formatted(time, "MM月dd日 HH:mm开始发放");
}

// Exactly 0 means no time and gives empty text; other values, negative ones included, are
// formatted.
std::string Gift::timeString(double time)
{
    return time == 0 ? std::string() : formatted(time, "MM月dd日 HH:mm");
}

// Same date and time as timeString, with a line break in place of the space, so the label needs
// room for two lines.
std::string Gift::timeStringInTwoLines(double time)
{
    return time == 0 ? std::string() : formatted(time, "MM月dd日\nHH:mm");
}

std::string Gift::timeStringForButton(double time)
{
    return time == 0 ? std::string() : formatted(time, "mmminsss");
}

/*
 * Holds one user action for the operation log, stamped with the time it was created. Game code and
 * service id go through setters that blank a "0", and values set through the model framework are
 * sent the same way. For game downloads, a helper fills a record and hands it straight to
 * OperationLogReporter.
 */
#include "shell/Model/OperationLog.h"

#include "platform/foundation/Date.h"
#include "shell/OperationLogReporter.h"

#include <cstdio>

namespace {

// Only the exact text "0" is blanked; "00" and "10" come back unchanged.
std::string withoutZero(const std::string& text)
{
    return text == "0" ? std::string() : text;
}

} // namespace

// The time is that of construction, so create the log when the action happens.
OperationLog::OperationLog()
    : operatorDate(currentMilliseconds())
{
}

const ModelClass& OperationLog::classInfo()
{
    static const ModelClass& info = ModelClass::define<OperationLog, ModelBase>("OperationLog", {
        ModelProperty::make("itemType", &OperationLog::itemType),
        ModelProperty::make("operatorType", &OperationLog::operatorType),
        ModelProperty::make("operatorDate", &OperationLog::operatorDate),
        ModelProperty::make("serviceId", &OperationLog::m_serviceId),
        ModelProperty::make("otherWay", &OperationLog::otherWay),
        ModelProperty::make("keyWord", &OperationLog::keyWord),
        ModelProperty::make("keyWord2", &OperationLog::keyWord2),
        ModelProperty::make("eventName", &OperationLog::eventName),
        ModelProperty::make("gameCode", &OperationLog::m_gameCode),
        ModelProperty::make("gamePlatForm", &OperationLog::gamePlatForm),
        ModelProperty::make("serviceName", &OperationLog::serviceName),
    });
    return info;
}

void OperationLog::setValueForProperty_Value(const ModelProperty& property, const Value& value)
{
    ModelBase::setValueForProperty_Value(property, value);
    // The base call writes the member directly, past the setter. Running the stored value through
    // the setter again turns a "0" into an empty text here too.
    if (property.name() == "gameCode")
        setGameCode(gameCode());
    else if (property.name() == "serviceId")
        setServiceId(serviceId());
}

void OperationLog::setGameCode(const std::string& code)
{
    m_gameCode = withoutZero(code);
}

void OperationLog::setServiceId(const std::string& serviceId)
{
    m_serviceId = withoutZero(serviceId);
}

void OperationLog::convertPlatformForGift(int64_t gameType)
{
    // The two numbers are crossed: 2 becomes "1" and 1 becomes "2". Any other type clears the
    // platform.
    if (gameType == 2)
        gamePlatForm = "1";
    else if (gameType == 1)
        gamePlatForm = "2";
    else
        gamePlatForm = "";
}

void OperationLog::reportGameDownloadWithGamename_withGamecode(const std::string& name, const std::string& code)
{
    OperationLog log;
    log.itemType = itemGame;
    log.operatorType = operatorDownload;
    log.serviceName = name;
    // The one code serves as both service id and game code; if it is "0", both stay empty and the
    // log is still reported.
    log.setServiceId(code);
    log.setGameCode(code);
    OperationLogReporter::sharedReporter()->reportItem(log);
}

std::string OperationLog::currentMilliseconds()
{
    char text[32];
    // Seconds become whole milliseconds without a decimal point: 1.5 gives "1500".
    std::snprintf(text, sizeof text, "%.0f", Date::now().timeIntervalSince1970() * 1000);
    return text;
}

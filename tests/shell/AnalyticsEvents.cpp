/*
 * Turns the analytics library's log into short texts that tests can compare, in the order of the
 * records and without kinds other than "define" and "module".
 */
#include "AnalyticsEvents.h"

#include "platform/foundation/JSON.h"
#include "shell/Analytics/DODurodozi.h"
#include "shell/Analytics/ZRALogFile.h"

std::vector<std::string> analyticsEvents()
{
    DODurodozi& library = DODurodozi::sharedInstance();
    // A send cycle still running could change the log during the read.
    library.waitUntilSendCyclesFinished();
    std::vector<std::string> events;
    if (!library.logFile())
        return events;
    for (const Value& record : library.logFile()->records()) {
        std::string kind = record["currevent"].stringValue();
        if (kind == "define")
            events.push_back("define " + record["defineid"].stringValue());
        else if (kind == "module")
            events.push_back(record["moduleid"].stringValue() + " " + JSON::write(JSON::parseOrNull(record["modulecnt"].stringValue())).value_or(""));
    }
    return events;
}

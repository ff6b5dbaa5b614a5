/*
 * Keeps date formatters in a queue ordered by age and hands out shared ones. A request searches
 * the queue under the lock and, on a miss, makes a formatter and puts it at the back; the observer
 * set up by the constructor empties the queue.
 */
#include "foundation/DFDateFormatterFactory.h"

#include "foundation/ApplicationNotifications.h"
#include "platform/foundation/NSLocale.h"
#include "platform/foundation/NSNotificationCenter.h"

DFDateFormatterFactory& DFDateFormatterFactory::sharedFactory()
{
    static DFDateFormatterFactory* factory = new DFDateFormatterFactory;
    return *factory;
}

DFDateFormatterFactory::DFDateFormatterFactory()
    : m_memoryWarningObserver(NSNotificationCenter::defaultCenter().addObserver(kApplicationMemoryWarningNotification,
          nullptr, [this](const NSNotification&) { didReceiveMemoryWarning(); }))
{
}

std::shared_ptr<DateFormatter> DFDateFormatterFactory::dateFormatterWithFormat_andLocaleIdentifier(
    std::string_view format, std::string_view localeIdentifier)
{
    std::string key = std::string(format) + "|" + std::string(localeIdentifier);
    std::lock_guard lock(m_lock);
    for (const auto& [cachedKey, formatter] : m_loadedDataFormatters) {
        if (cachedKey == key)
            return formatter;
    }
    auto formatter = std::make_shared<DateFormatter>(format);
    // A hit does not move an entry, so with 15 cached the one added first leaves, however recently
    // it was used.
    if (m_loadedDataFormatters.size() >= countLimit)
        m_loadedDataFormatters.pop_front();
    m_loadedDataFormatters.emplace_back(std::move(key), formatter);
    return formatter;
}

std::shared_ptr<DateFormatter> DFDateFormatterFactory::dateFormatterWithFormat(std::string_view format)
{
    return dateFormatterWithFormat_andLocaleIdentifier(format, NSLocale::currentLocaleIdentifier());
}

void DFDateFormatterFactory::didReceiveMemoryWarning()
{
    std::lock_guard lock(m_lock);
    // Callers that still hold a formatter keep it alive through their own pointer.
    m_loadedDataFormatters.clear();
}

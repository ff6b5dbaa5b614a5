#pragma once

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationObserver.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

// The shared cache of date formatters, by format and locale: making one is
// costly, and every date text of the app is written with one. Safe from any
// thread; the formatters it hands out are used on the main thread.
class DFDateFormatterFactory {
public:
    static constexpr size_t countLimit = 15;

    static DFDateFormatterFactory& sharedFactory();

    // The same formatter object for the same format and locale while it
    // stays cached; the oldest formatter leaves when the cache is full.
    std::shared_ptr<DateFormatter> dateFormatterWithFormat_andLocaleIdentifier(std::string_view format,
        std::string_view localeIdentifier);
    // With the current locale.
    std::shared_ptr<DateFormatter> dateFormatterWithFormat(std::string_view format);

    // Empties the cache (on the application's memory warnings).
    void didReceiveMemoryWarning();

private:
    DFDateFormatterFactory();

    std::mutex m_lock;
    std::deque<std::pair<std::string, std::shared_ptr<DateFormatter>>> m_loadedDataFormatters;
    NotificationObserver m_memoryWarningObserver;
};

/*
 * Turns printf-style calls into debug lines of the platform log.
 */
#include "player/engine/PlayerLog.h"

#include "platform/foundation/Log.h"

#include <cstdarg>
#include <cstdio>

void playerLog(const char* format, ...)
{
    if (!Log::isEnabled(Log::Level::Debug))
        return;
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    // Lines over 1023 characters are cut to fit the buffer.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    Log::debug("mediaplayer: {}", std::string(line));
}

std::string playerLogURL(const std::string& url)
{
    return Log::safeURL(url);
}

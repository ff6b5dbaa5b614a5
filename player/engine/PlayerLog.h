#pragma once

#include <string>

// The engine's log lines under the tag "mediaplayer", in printf form as the
// engine writes them, at the debug level of the platform's log. Source addresses go through playerLogURL so that the
// tokens of signed addresses never reach a log.
void playerLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string playerLogURL(const std::string& url);

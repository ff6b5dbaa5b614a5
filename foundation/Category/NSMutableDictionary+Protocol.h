#pragma once

#include "platform/foundation/Value.h"

#include <string>

// A time parameter of a request: the number rounded to a whole number, as
// text ("%.0f").
void setTimeStamp_forKey(Dictionary& dictionary, double timeStamp, std::string key);

#pragma once

#include "platform/foundation/Value.h"

#include <string>

// Numbers stored as their text: "%d" for ints, "%f" (six decimals) for
// floats and doubles.
void setInt_forKey(Dictionary& dictionary, int value, std::string key);
void setFloat_forKey(Dictionary& dictionary, float value, std::string key);
void setDouble_forKey(Dictionary& dictionary, double value, std::string key);

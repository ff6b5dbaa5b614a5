#pragma once

#include <string>
#include <string_view>

// The app's text for a key from the main bundle's string table
// ("Localizable.json", an object of key to text); the key itself when the
// table has no entry for it.
std::string NSLocalizedString(std::string_view key);

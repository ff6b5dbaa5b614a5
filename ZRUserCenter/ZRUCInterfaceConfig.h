#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGeometry.h"

#include <mutex>
#include <string>
#include <string_view>

// The user centre's look and its request time-out, read once from the
// property list "InterfaceConfig" of the library's resource bundle. A
// missing list or key never stops anything: each accessor then answers its
// default (clear colour, zero rectangle or insets, 0, null). Colours,
// rectangles and insets are texts of four numbers separated by "," or "，".
// Safe from any thread.
class ZRUCInterfaceConfig {
public:
    static ZRUCInterfaceConfig& sharedInstance();

    // Loads the list unless it is loaded already.
    void initInterfaceConfig();
    Value interfaceConfig() const;

    static UIColor colorForKey(std::string_view key);
    static CGRect frameForKey(std::string_view key);
    static UIEdgeInsets edgeInsetsForKey(std::string_view key);
    static float fontSizeForKey(std::string_view key);
    static double doubleValueForKey(std::string_view key);
    static Value stringValueForKey(std::string_view key);

    // Red, green and blue above 1 are read as 0-255 and divided; alpha is
    // only clamped to 0...1.
    static UIColor colorForString(std::string_view text);
    static CGRect rectFromString(std::string_view text);

private:
    ZRUCInterfaceConfig() = default;
    Value valueForKey(std::string_view key) const;

    mutable std::mutex m_mutex;
    Value m_interfaceConfig;
    bool m_loaded = false;
};

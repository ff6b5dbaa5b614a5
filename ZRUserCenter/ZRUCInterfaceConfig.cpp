/*
 * Reads the interface settings once from the resource bundle and turns their texts into colours,
 * rectangles, insets and numbers. The static getters go through the shared instance, whose mutex
 * guards the loaded dictionary. They do not load the file themselves, so initInterfaceConfig has
 * to run before them.
 */
#include "ZRUserCenter/ZRUCInterfaceConfig.h"

#include "ZRUserCenter/ZRUCUtil.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/TextUtil.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The first four numbers of a comma-separated text; nothing with fewer.
std::optional<std::array<double, 4>> fourNumbers(std::string_view text)
{
    // Full-width commas count as plain ones, and numbers after the fourth are ignored: "1，2,
    // 3,4,5" gives 1, 2, 3 and 4.
    auto parts = TextUtil::componentsSeparatedByString(TextUtil::replaceOccurrences(text, "，", ","), ",");
    if (parts.size() < 4)
        return std::nullopt;
    std::array<double, 4> numbers {};
    for (size_t i = 0; i < 4; ++i)
        numbers[i] = Value(TextUtil::trimWhitespaceAndNewlines(parts[i])).doubleValue();
    return numbers;
}

// Accepts both fractions and the 0 to 255 scale. 0.5 stays 0.5, 51 becomes 0.2, and 300 becomes
// about 1.18 and is cut to 1. Exactly 1 is taken as full strength, not as 1/255.
double colourComponent(double value)
{
    if (value < 0)
        return 0;
    if (value > 1)
        value /= 255;
    return std::min(value, 1.0);
}

}

ZRUCInterfaceConfig& ZRUCInterfaceConfig::sharedInstance()
{
    static ZRUCInterfaceConfig instance;
    return instance;
}

void ZRUCInterfaceConfig::initInterfaceConfig()
{
    std::lock_guard lock(m_mutex);
    if (m_loaded)
        return;
    // Set before the file is read, so a missing or unreadable file is not tried again on later
    // calls.
    m_loaded = true;
    auto bundle = ZRUCUtil::bundleForResource();
    if (!bundle)
        return;
    auto path = bundle->pathForResource_ofType("InterfaceConfig", "plist");
    if (!path)
        return;
    auto text = FileSystem::readTextFile(*path);
    if (!text)
        return;
    auto list = JSON::parseOrNull(*text);
    if (list.isDictionary())
        m_interfaceConfig = std::move(list);
}

Value ZRUCInterfaceConfig::interfaceConfig() const
{
    std::lock_guard lock(m_mutex);
    return m_interfaceConfig;
}

// Returns its own Value, so callers do their conversions after the lock is released.
Value ZRUCInterfaceConfig::valueForKey(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    return m_interfaceConfig[key];
}

UIColor ZRUCInterfaceConfig::colorForKey(std::string_view key)
{
    return colorForString(sharedInstance().valueForKey(key).stringValue());
}

CGRect ZRUCInterfaceConfig::frameForKey(std::string_view key)
{
    return rectFromString(sharedInstance().valueForKey(key).stringValue());
}

UIEdgeInsets ZRUCInterfaceConfig::edgeInsetsForKey(std::string_view key)
{
    auto numbers = fourNumbers(sharedInstance().valueForKey(key).stringValue());
    // A text with fewer than four parts gives zero insets.
    if (!numbers)
        return {};
    return UIEdgeInsets { (*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3] };
}

float ZRUCInterfaceConfig::fontSizeForKey(std::string_view key)
{
    return sharedInstance().valueForKey(key).floatValue();
}

double ZRUCInterfaceConfig::doubleValueForKey(std::string_view key)
{
    return sharedInstance().valueForKey(key).doubleValue();
}

Value ZRUCInterfaceConfig::stringValueForKey(std::string_view key)
{
    return sharedInstance().valueForKey(key);
}

UIColor ZRUCInterfaceConfig::colorForString(std::string_view text)
{
    auto numbers = fourNumbers(text);
    if (!numbers)
        return UIColor::clearColor();
    auto [red, green, blue, alpha] = *numbers;
    // Alpha is only clamped, never divided by 255, so it must be written as a fraction: 0.5 is
    // half clear, while 128 becomes fully opaque.
    return UIColor(colourComponent(red), colourComponent(green), colourComponent(blue), std::clamp(alpha, 0.0, 1.0));
}

CGRect ZRUCInterfaceConfig::rectFromString(std::string_view text)
{
    auto numbers = fourNumbers(text);
    if (!numbers)
        return {};
    // The numbers are x, y, width and height, in that order.
    return CGRectMake((*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]);
}

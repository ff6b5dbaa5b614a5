#pragma once

#include <functional>

class AppProperty;
class AppPropertyList;

// Applies the server's app properties to the settings hub and tells the
// screens: what the application delegate does with the reply of its
// app-properties request.
//
//     AppPropertyApplier::applyAppProperties(*result.modelAs<AppPropertyList>());
//     AppPropertyApplier::postSettingsNotifications(refreshTopScreen);
class AppPropertyApplier {
public:
    AppPropertyApplier() = delete;

    // Posted, in this order, once a reply has been applied.
    static constexpr const char* refreshAfterConfigRequestNotification = "refreshAfterConfigRequest";
    static constexpr const char* headPageReloadNotification = "HeadPageReloadWithSettingFinished";
    static constexpr const char* configurationItemNotification = "ConfigurationItem_IOS_V3.1";

    // Each property whose key the hub knows is converted and stored; a
    // property the reply leaves out keeps its stored value.
    static void applyAppProperties(const AppPropertyList& properties);
    static void applyAppProperty(const AppProperty& property);
    // Runs `refreshTopScreen` (the screen on top refreshing itself, when it
    // can), then posts the three notifications, without an object.
    static void postSettingsNotifications(const std::function<void()>& refreshTopScreen);
};

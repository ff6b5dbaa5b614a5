#pragma once

// Names of the application's life-cycle notifications that the foundation's
// caches listen to (posted by the application object on the main thread).
inline constexpr const char* kApplicationMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";
inline constexpr const char* kApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";

#pragma once

// Hands each feature's screens, tab screens and services to the shell's
// registries and hooks (RouteScreenRegistry, TabScreenRegistry,
// FeatureHooks). orvik calls it once, before the application delegate
// launches. Main thread.
void registerFeatures();

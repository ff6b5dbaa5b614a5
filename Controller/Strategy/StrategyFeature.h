#pragma once

// Hands the strategy zone's screens to the router and the strategy tab to
// the tab bar. Main thread, at start-up.
void registerStrategyFeature();

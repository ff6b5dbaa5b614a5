#pragma once

// Hands the mobile-game library's screens and services to the shell: the
// App Store sheet, the screens the router opens and the game tab.
void registerGameFeature();

#pragma once

// Installs the search screens: every search button opens the search screen
// on its hot words.
void registerSearchFeature();

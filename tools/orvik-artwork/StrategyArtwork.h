#pragma once

#include <string>

// The pictures of the strategy screens: menu grid buttons and bubbles, the
// zone bar's icons, the subscription tiles, the list rows' buttons and
// marks, the first-use overlays and the strategy tab's guide.
bool drawStrategyPictures(const std::string& folder);

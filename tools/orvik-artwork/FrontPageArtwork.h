#pragma once

#include <string>

// The pictures of the front page's older screens: the flat placeholder of
// the stacked ad pictures, the eight built-in entry icons, and the plain
// activity page's loading and failure frames and refresh button.
bool drawFrontPagePictures(const std::string& folder);

#pragma once

#include <string>

// The pictures of the front page's older cells: the flat placeholder of the
// stacked ad pictures and the eight built-in entry icons.
bool drawFrontPagePictures(const std::string& folder);

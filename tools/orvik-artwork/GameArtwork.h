#pragma once

#include <string>

// The pictures of the game lists and library: the rank corner ribbons, the
// gift, live and promotion marks of a row, its download and subscribe
// button frames, the top-three mark, the game icon and screenshot
// placeholders, the library's search button and the find-games arrow.
bool drawGamePictures(const std::string& folder);

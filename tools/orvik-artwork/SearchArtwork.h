#pragma once

#include <string>

// The pictures of the search screens: the category buttons of the results
// screen (plain and selected), the magnifiers of the search box, its
// history rows and the game bars' search fields, the strategy badge of game
// rows, the icon placeholder and the gift-box button.
bool drawSearchPictures(const std::string& folder);

#pragma once

#include <string>

// The pictures of the live screens: the live list's placeholder and marks,
// the live room's follow buttons, the anchor's portrait and the player
// view's lock, play and slider controls.
bool drawLivePictures(const std::string& folder);

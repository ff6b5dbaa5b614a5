#pragma once

#include <string>

// The pictures of the PC-game pages: the subscribe button's two faces, the
// large and the picture-grid placeholders and the ad badge of list ads.
bool drawPCGamePictures(const std::string& folder);

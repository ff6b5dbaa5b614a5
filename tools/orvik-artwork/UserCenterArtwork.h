#pragma once

#include <string>

// The user centre's pictures: back button, row icons, message box icons,
// the captcha reload picture and the default head.
bool drawUserCenterPictures(const std::string& folder);

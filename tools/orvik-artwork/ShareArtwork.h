#pragma once

#include <string>

// The pictures of the shell's ads and share screens: the platform buttons
// of the share sheet and the older picker (coloured when the platform can
// take a share, grey otherwise), the post editor's send button, the alert
// ad's placeholder and close control, the promotion cards' marks and the
// app icon attached to shares without a picture of their own.
bool drawSharePictures(const std::string& folder);

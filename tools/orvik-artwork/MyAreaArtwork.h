#pragma once

#include <string>

// The pictures of the my area: the personal centre's header, bar buttons
// and entry icons, the message centre's read marks and edit buttons, the
// feedback bubbles and the recommended-app placeholder.
bool drawMyAreaPictures(const std::string& folder);

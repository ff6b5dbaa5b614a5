#pragma once

#include <string>

// The pictures the screens ask for by name that no area draws on its own:
// the front page's bar buttons, logo, separators and entry buttons; the
// game home, game detail and server list's buttons, icons, backgrounds
// and placeholders; the gift centre's column icons, tags, result pictures
// and loading frames; the web toolbar; stars, play marks and the small
// marks of list rows.
bool drawBundlePictures(const std::string& folder);

#pragma once

#include <string>

// The pictures of the video player's controls: play and pause, lock,
// favourite, download, full screen, back, replay and next, the seek
// directions and the slider thumb; the download screen's state badges,
// edit buttons and cover placeholder.
bool drawVideoPictures(const std::string& folder);

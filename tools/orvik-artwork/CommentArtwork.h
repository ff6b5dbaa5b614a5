#pragma once

#include <string>

// The pictures of the comment input and of the comment service's sign-in
// screen: the comment bar's background, the sign-in bar and its back
// button.
bool drawCommentPictures(const std::string& folder);

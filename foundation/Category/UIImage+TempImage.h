#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>

class UIImage;

// The grey placeholder of picture lists and viewers: twice `size` in pixels
// at scale 1, filled with "#f0f0f0", the bundle picture "placeholder-logo"
// at its own size in the middle.
std::shared_ptr<UIImage> placeholderImageWithSize(CGSize size);

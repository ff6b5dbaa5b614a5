#pragma once

#include <memory>

class UIImage;
class UIView;

// A coarse snapshot of a view (drawn at scale 1, kept as a JPEG of quality
// 0.1): the blurred background of the slide-out menus.
std::shared_ptr<UIImage> imageFromView(UIView& view);
// The picture's bitmap turned by an orientation (1 upside down, 2 left,
// 3 right, anything else as it is) onto a canvas of its size in points at
// scale 1, the sides swapped for 2 and 3.
std::shared_ptr<UIImage> image_rotation(const std::shared_ptr<UIImage>& image, long orientation);

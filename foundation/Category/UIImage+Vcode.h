#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIColor.h"

#include <memory>

class UIImage;
class UIView;

// Simple generated pictures (the captcha tiles are composed with them). All
// drawn at scale 1 with an alpha channel; nullptr when nothing can be drawn.

// The view drawn into a picture of its frame's size, cut to `rect`.
std::shared_ptr<UIImage> imageWithView_andFrame(UIView& view, const CGRect& rect);
std::shared_ptr<UIImage> imageWithColor_andSize(const UIColor& color, CGSize size);
// The background over its whole size with the foreground stretched over it.
std::shared_ptr<UIImage> imageWithForegroundImage_andBackgroupImage(const std::shared_ptr<UIImage>& foreground,
    const std::shared_ptr<UIImage>& background);

#pragma once

#include "platform/ui/CGGeometry.h"

#include <memory>

class UIImage;

// The picture drawn into `size` points (at scale 1) and blurred with a
// radius in points: three box passes each way, close to a Gaussian blur.
// Nothing for no picture or an empty size. The blurred headers of the game,
// gift and PC-game screens are made with it. The last two blurs are kept:
// the same picture blurred again at the same size and radius gives the
// kept one.
std::shared_ptr<UIImage> blurredImage(const std::shared_ptr<UIImage>& image, CGSize size, CGFloat radius);

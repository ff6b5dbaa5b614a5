#pragma once

#include "platform/ui/ImageCropperViewController.h"

#include <cstdint>
#include <memory>

class UIImage;

// The cropper as the user-centre library opens it from a screen of its own:
// the cropper's own initialisation, then `type` becomes the library's
// presentation type (0 pushed, 1 presented), which decides how its screens
// close.
std::shared_ptr<ImageCropperViewController> initWithPresentType(int32_t type, std::shared_ptr<UIImage> image, CGRect cropFrame, double limitScaleRatio);

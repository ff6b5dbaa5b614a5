/*
 * Makes a low-quality snapshot of a view and turned copies of pictures, both by way of the drawing
 * helpers of the neighbouring image categories.
 */
#include "foundation/Category/UIImage+ImageEffects.h"

#include "foundation/Category/UIImage+Extension.h"
#include "foundation/Category/UIImage+Vcode.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

std::shared_ptr<UIImage> imageFromView(UIView& view)
{
    // The zero origin takes in the whole view, wherever it sits in its parent.
    auto snapshot = imageWithView_andFrame(view, { { 0, 0 }, view.frame().size });
    auto jpeg = UIImageJPEGRepresentation(snapshot, 0.1);
    return jpeg.empty() ? nullptr : UIImage::imageWithData(jpeg);
}

std::shared_ptr<UIImage> image_rotation(const std::shared_ptr<UIImage>& image, long orientation)
{
    if (!image || !image->CGImage())
        return nullptr;
    UIImageOrientation turn = UIImageOrientation::Up;
    if (orientation == 1)
        turn = UIImageOrientation::Down;
    else if (orientation == 2)
        turn = UIImageOrientation::Left;
    else if (orientation == 3)
        turn = UIImageOrientation::Right;
    // The new orientation replaces the picture's own. A 200 x 100 bitmap at scale 2 turned left
    // measures 50 x 100 points, which becomes the canvas in pixels.
    auto turned = UIImage::imageWithCGImage_scale_orientation(image->CGImage(), image->scale(), turn);
    return scaleToSize_size(turned, turned->size());
}

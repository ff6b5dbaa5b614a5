/*
 * Builds the cropper and hands the presentation type to the shared ZRUCManager, so the type is not
 * tied to the returned object.
 */
#include "ZRUserCenter/Interface/ViewController/ImageCropperViewController+PresentType.h"

#include "ZRUserCenter/ZRUCManager.h"

std::shared_ptr<ImageCropperViewController> initWithPresentType(int32_t type, std::shared_ptr<UIImage> image, CGRect cropFrame, double limitScaleRatio)
{
    auto cropper = std::make_shared<ImageCropperViewController>(std::move(image), cropFrame, limitScaleRatio);
    ZRUCManager::sharedInstance().setPresentationType(type);
    return cropper;
}

/*
 * Makes pictures from bytes, turning GIFs of several frames into animated pictures. Both GIF
 * readers go through animatedImage and differ only in the function they pass for a frame's time:
 * one takes the plain delay, the other the corrected time that the bundle lookup also uses.
 */
#include "foundation/imageloader/UIImage+GIF.h"

#include "foundation/imageloader/NSData+GIF.h"
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/NSBundle.h"
#include "platform/ui/CGImageSource.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

#include <functional>

namespace {

constexpr double kDefaultFrameDuration = 0.1;
constexpr double kShortestFrameDuration = 0.011;

using FrameDuration = std::function<double(size_t index, const CGImageSource& source)>;

std::shared_ptr<UIImage> plainImage(const CGImageSource& source)
{
    return UIImage::imageWithCGImage(source.createImageAtIndex(0));
}

// Only the sum of the frame times reaches the picture: frames of 0.1 s and 0.3 s give one duration
// of 0.4 s for the two.
std::shared_ptr<UIImage> animatedImage(ByteView data, const FrameDuration& frameDuration)
{
    if (data.empty())
        return nullptr;
    auto source = CGImageSource::createWithData(data.data(), data.size());
    if (!source)
        return nullptr;
    if (source->count() < 2)
        return plainImage(*source);

    CGFloat screenScale = UIScreen::mainScreen().scale();
    std::vector<std::shared_ptr<UIImage>> frames;
    double total = 0;
    for (size_t index = 0; index < source->count(); ++index) {
        frames.push_back(UIImage::imageWithCGImage_scale_orientation(source->createImageAtIndex(index), screenScale, UIImageOrientation::Up));
        total += frameDuration(index, *source);
    }
    // Serves AnimatedGIFWithData, whose missing delays count 0: three such frames last 0.3 s.
    // Times from kv_frameDurationAtIndex_source are raised above 0 beforehand.
    if (total == 0)
        total = static_cast<double>(frames.size()) * kDefaultFrameDuration;
    return UIImage::animatedImageWithImages_duration(std::move(frames), total);
}

}

std::shared_ptr<UIImage> kv_ImageWithData(ByteView data)
{
    // Data that merely begins with the GIF byte does not come back to the plain path: if no source
    // can be made of it, the result is nullptr.
    if (isDataForGIF(data))
        return AnimatedGIFWithData(data);
    return UIImage::imageWithData(data.data(), data.size());
}

std::shared_ptr<UIImage> AnimatedGIFWithData(ByteView data)
{
    return animatedImage(data, [](size_t index, const CGImageSource& source) {
        return source.gifDelayTimeAtIndex(index).value_or(0);
    });
}

std::shared_ptr<UIImage> kv_animatedGIFWithData(ByteView data)
{
    return animatedImage(data, [](size_t index, const CGImageSource& source) {
        return static_cast<double>(kv_frameDurationAtIndex_source(index, source));
    });
}

float kv_frameDurationAtIndex_source(size_t index, const CGImageSource& source)
{
    // An unclamped delay of 0 is still a value, so it wins over the other delay and is then raised
    // to 0.1 s below.
    double duration = source.gifUnclampedDelayTimeAtIndex(index)
                          .value_or(source.gifDelayTimeAtIndex(index).value_or(kDefaultFrameDuration));
    // A delay of 0.01 s becomes 0.1 s, while 0.02 s stays as it is.
    if (duration < kShortestFrameDuration)
        duration = kDefaultFrameDuration;
    return static_cast<float>(duration);
}

std::shared_ptr<UIImage> kv_animatedGIFNamed(const std::string& name)
{
    auto path = NSBundle::mainBundle()->pathForResource_ofType(name, "gif");
    auto data = path ? FileSystem::readFile(*path) : std::nullopt;
    // A missing file and an unreadable one both fall back to the named picture; a file that reads
    // but holds no picture does not.
    if (!data)
        return UIImage::imageNamed(name);
    return kv_animatedGIFWithData(*data);
}

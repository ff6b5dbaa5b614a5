#include "foundation/Category/UIImage+Blur.h"

#include "platform/ui/CGImage.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kPasses = 3;
constexpr int kChannels = 4;

// One box pass along rows (or, with `vertical`, along columns) with a
// running sum, so that the cost does not grow with the radius.
void boxPass(uint8_t* data, int width, int height, int stride, int radius, bool vertical)
{
    int lines = vertical ? width : height;
    int length = vertical ? height : width;
    int step = vertical ? stride : kChannels;
    std::vector<uint8_t> line(static_cast<size_t>(length) * kChannels);
    int window = 2 * radius + 1;
    for (int lineIndex = 0; lineIndex < lines; ++lineIndex) {
        uint8_t* start = vertical ? data + lineIndex * kChannels : data + lineIndex * stride;
        for (int i = 0; i < length; ++i)
            std::copy_n(start + i * step, kChannels, line.begin() + i * kChannels);
        for (int channel = 0; channel < kChannels; ++channel) {
            auto at = [&](int i) { return static_cast<int>(line[std::clamp(i, 0, length - 1) * kChannels + channel]); };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += at(i);
            for (int i = 0; i < length; ++i) {
                start[i * step + channel] = static_cast<uint8_t>(sum / window);
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    }
}

} // namespace

std::shared_ptr<UIImage> blurredImage(const std::shared_ptr<UIImage>& image, CGSize size, CGFloat radius)
{
    if (!image || size.width < 1 || size.height < 1)
        return nullptr;
    UIGraphicsBeginImageContextWithOptions(size, false, 1);
    image->drawInRect(CGRectMake(0, 0, size.width, size.height));
    auto drawn = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    if (!drawn || !drawn->CGImage())
        return nullptr;
    CGImage& bitmap = *drawn->CGImage();
    int boxRadius = std::max(1, static_cast<int>(radius / 2));
    uint8_t* data = bitmap.mutableData();
    for (int pass = 0; pass < kPasses; ++pass) {
        boxPass(data, bitmap.width(), bitmap.height(), bitmap.bytesPerRow(), boxRadius, false);
        boxPass(data, bitmap.width(), bitmap.height(), bitmap.bytesPerRow(), boxRadius, true);
    }
    bitmap.markDirty();
    return drawn;
}

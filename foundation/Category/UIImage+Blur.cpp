#include "foundation/Category/UIImage+Blur.h"

#include "platform/ui/CGImage.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kPasses = 3;
constexpr int kChannels = 4;
// The game home's header blurs the featured game's icon each time it comes
// back into view, twice (the carousel's page and the copy it wraps
// around to): the same picture, at the same size.
constexpr size_t kKeptBlurs = 2;

struct KeptBlur {
    std::weak_ptr<UIImage> source;
    CGSize size;
    CGFloat radius;
    std::shared_ptr<UIImage> blurred;
};

// `average[sum]` is sum / window for every sum of a window of bytes:
// looked up rather than divided for each byte.
std::vector<uint8_t> averages(int window)
{
    std::vector<uint8_t> average(static_cast<size_t>(255 * window + 1));
    for (size_t sum = 0; sum < average.size(); ++sum)
        average[sum] = static_cast<uint8_t>(static_cast<int>(sum) / window);
    return average;
}

// One box pass along each row, with a running sum, so that the cost does
// not grow with the radius. Each row is copied out with its end pixels
// repeated `radius + 1` times on either side, so that the sums need no
// bounds checks.
void horizontalPass(uint8_t* data, int width, int height, int stride, int radius)
{
    std::vector<uint8_t> average = averages(2 * radius + 1);
    int margin = radius + 1;
    std::vector<uint8_t> padded(static_cast<size_t>(width + 2 * margin) * kChannels);
    // at[i * kChannels + channel] is the channel of the row's pixel i.
    const uint8_t* at = padded.data() + static_cast<size_t>(margin) * kChannels;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = data + static_cast<size_t>(y) * stride;
        for (int i = -margin; i < width + margin; ++i)
            std::copy_n(row + std::clamp(i, 0, width - 1) * kChannels, kChannels, padded.begin() + (i + margin) * kChannels);
        int sums[kChannels] = {};
        for (int i = -radius; i <= radius; ++i) {
            for (int channel = 0; channel < kChannels; ++channel)
                sums[channel] += at[i * kChannels + channel];
        }
        for (int i = 0; i < width; ++i) {
            const uint8_t* entering = at + (i + radius + 1) * kChannels;
            const uint8_t* leaving = at + (i - radius) * kChannels;
            for (int channel = 0; channel < kChannels; ++channel) {
                row[i * kChannels + channel] = average[sums[channel]];
                sums[channel] += entering[channel] - leaving[channel];
            }
        }
    }
}

// The same down each column, taken a row at a time for every column at
// once (row by row through memory rather than a column's bytes a row
// apart), from a copy of the rows, as the pass overwrites them.
void verticalPass(uint8_t* data, int width, int height, int stride, int radius)
{
    std::vector<uint8_t> average = averages(2 * radius + 1);
    std::vector<uint8_t> source(data, data + static_cast<size_t>(height) * stride);
    auto row = [&](int y) { return source.data() + static_cast<size_t>(std::clamp(y, 0, height - 1)) * stride; };
    size_t rowBytes = static_cast<size_t>(width) * kChannels;
    std::vector<int> sums(rowBytes, 0);
    for (int y = -radius; y <= radius; ++y) {
        const uint8_t* in = row(y);
        for (size_t i = 0; i < rowBytes; ++i)
            sums[i] += in[i];
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* out = data + static_cast<size_t>(y) * stride;
        const uint8_t* entering = row(y + radius + 1);
        const uint8_t* leaving = row(y - radius);
        for (size_t i = 0; i < rowBytes; ++i) {
            out[i] = average[sums[i]];
            sums[i] += entering[i] - leaving[i];
        }
    }
}

// Pictures are not changed once made, so a blur of the same picture at the
// same size and radius is the one made last time.
struct KeptBlurs {
    std::mutex mutex;
    std::deque<KeptBlur> blurs;

    static KeptBlurs& shared()
    {
        static KeptBlurs kept;
        return kept;
    }

    std::shared_ptr<UIImage> find(const std::shared_ptr<UIImage>& image, CGSize size, CGFloat radius)
    {
        std::lock_guard lock(mutex);
        for (const KeptBlur& blur : blurs) {
            if (blur.source.lock() == image && CGSizeEqualToSize(blur.size, size) && blur.radius == radius)
                return blur.blurred;
        }
        return nullptr;
    }

    void keep(const std::shared_ptr<UIImage>& image, CGSize size, CGFloat radius, const std::shared_ptr<UIImage>& blurred)
    {
        std::lock_guard lock(mutex);
        blurs.push_front({ image, size, radius, blurred });
        if (blurs.size() > kKeptBlurs)
            blurs.pop_back();
    }
};

std::shared_ptr<UIImage> drawBlurred(const std::shared_ptr<UIImage>& image, CGSize size, CGFloat radius)
{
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
        horizontalPass(data, bitmap.width(), bitmap.height(), bitmap.bytesPerRow(), boxRadius);
        verticalPass(data, bitmap.width(), bitmap.height(), bitmap.bytesPerRow(), boxRadius);
    }
    bitmap.markDirty();
    return drawn;
}

} // namespace

std::shared_ptr<UIImage> blurredImage(const std::shared_ptr<UIImage>& image, CGSize size, CGFloat radius)
{
    if (!image || size.width < 1 || size.height < 1)
        return nullptr;
    KeptBlurs& kept = KeptBlurs::shared();
    if (auto blurred = kept.find(image, size, radius))
        return blurred;
    auto blurred = drawBlurred(image, size, radius);
    if (blurred)
        kept.keep(image, size, radius, blurred);
    return blurred;
}

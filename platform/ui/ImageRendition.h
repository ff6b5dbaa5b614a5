#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/CGImage.h"

#include <functional>
#include <memory>
#include <mutex>

class CGContext;

// A picture's last drawing at one size in pixels, kept so that drawing it
// again at that size copies pixels instead of scaling the picture (or
// assembling its nine-patch) once more, which for a shrunk photo costs a
// filter pass over every source pixel, in every frame that shows it. Each picture keeps
// one, any thread may ask for it; a copy starts empty, as a copied picture
// may draw differently.
class ImageRendition {
public:
    // A drawing larger than this many pixels is not kept.
    static constexpr long kMaxPixels = 512 * 512;

    ImageRendition() = default;
    ImageRendition(const ImageRendition&) { }
    ImageRendition& operator=(const ImageRendition&) { return *this; }

    // The kept drawing for `pixelSize` (a plain bitmap of that size rounded
    // up), made first by `draw`, which gets a transparent context whose user
    // space spans `pointSize`; nullptr for a size out of range.
    std::shared_ptr<CGImage> bitmap(CGSize pixelSize, CGSize pointSize, const std::function<void(CGContext&)>& draw);

private:
    std::mutex m_lock;
    std::shared_ptr<CGImage> m_bitmap;
    CGSize m_pixelSize;
};

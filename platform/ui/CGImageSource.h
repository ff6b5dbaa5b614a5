#pragma once

#include "platform/ui/CGImage.h"
#include "platform/ui/ImageDecoder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The frames of an image file and their properties, decoded at once: a
// PNG or JPEG has one frame, a GIF one per frame. For GIF frames the delay
// is the file's own value in seconds, unclamped in both properties; the
// caller applies its own rule for missing or tiny delays.
class CGImageSource {
public:
    // nullptr when the data is no readable PNG, JPEG or GIF.
    static std::shared_ptr<CGImageSource> createWithData(const uint8_t* data, size_t size);
    static std::shared_ptr<CGImageSource> createWithData(const std::vector<uint8_t>& data)
    {
        return createWithData(data.data(), data.size());
    }
    static std::shared_ptr<CGImageSource> createWithFile(const std::string& path);

    explicit CGImageSource(std::vector<ImageDecoder::Frame> frames, ImageDecoder::Format format);

    size_t count() const { return m_frames.size(); }
    ImageDecoder::Format format() const { return m_format; }
    std::shared_ptr<CGImage> createImageAtIndex(size_t index) const;
    std::optional<double> gifDelayTimeAtIndex(size_t index) const;
    std::optional<double> gifUnclampedDelayTimeAtIndex(size_t index) const { return gifDelayTimeAtIndex(index); }

private:
    std::vector<ImageDecoder::Frame> m_frames;
    ImageDecoder::Format m_format;
};

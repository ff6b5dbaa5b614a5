/*
 * Decodes image bytes up front and then answers by frame index from the stored list. Both
 * factories end in the same decode step and give nullptr when it yields no frames, so a source
 * they return has at least one.
 */
#include "platform/ui/CGImageSource.h"

#include "platform/foundation/FileSystem.h"

std::shared_ptr<CGImageSource> CGImageSource::createWithData(const uint8_t* data, size_t size)
{
    auto frames = ImageDecoder::decode(data, size);
    if (frames.empty())
        return nullptr;
    return std::make_shared<CGImageSource>(std::move(frames), ImageDecoder::sniff(data, size));
}

std::shared_ptr<CGImageSource> CGImageSource::createWithFile(const std::string& path)
{
    auto bytes = FileSystem::readFile(path);
    if (!bytes)
        return nullptr;
    return createWithData(bytes->data(), bytes->size());
}

CGImageSource::CGImageSource(std::vector<ImageDecoder::Frame> frames, ImageDecoder::Format format)
    : m_frames(std::move(frames))
    , m_format(format)
{
}

std::shared_ptr<CGImage> CGImageSource::createImageAtIndex(size_t index) const
{
    if (index >= m_frames.size())
        return nullptr;
    return m_frames[index].image;
}

// An index past the end gives no value, which differs from a delay of zero.
std::optional<double> CGImageSource::gifDelayTimeAtIndex(size_t index) const
{
    if (index >= m_frames.size())
        return std::nullopt;
    return m_frames[index].delay;
}

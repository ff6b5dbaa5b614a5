/*
 * Turns pictures, or the bytes behind them, into decoded ones on a background queue and gives each
 * to its delegate on the main thread. Both entry points share one path, and the caller's userInfo
 * travels along to tell answers apart.
 */
#include "foundation/imageloader/KVWebImageDecoder.h"

#include "foundation/imageloader/UIImage+ForceDecode.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/UIImage.h"

KVWebImageDecoder& KVWebImageDecoder::sharedImageDecoder()
{
    // Never destroyed: decodings may still run at exit.
    static auto* shared = new KVWebImageDecoder;
    return *shared;
}

KVWebImageDecoder::KVWebImageDecoder() = default;

void KVWebImageDecoder::decodeImage_withDelegate_userInfo(std::shared_ptr<UIImage> image, std::weak_ptr<KVWebImageDecoderDelegate> delegate, Value userInfo)
{
    // A ready picture becomes a maker that merely returns it.
    decodeImageMadeBy_withDelegate_userInfo([image = std::move(image)] { return image; }, std::move(delegate), std::move(userInfo));
}

void KVWebImageDecoder::decodeImageMadeBy_withDelegate_userInfo(ImageMaker makeImage, std::weak_ptr<KVWebImageDecoderDelegate> delegate, Value userInfo)
{
    m_imageDecodingQueue.addOperationWithBlock([this, makeImage = std::move(makeImage), delegate = std::move(delegate), userInfo = std::move(userInfo)](Operation&) {
        auto image = makeImage();
        if (image && !image->isAnimated()) {
            // If the forced decoding gives nothing, the picture stays as made.
            if (auto decoded = decodedImageWithImage(image))
                image = std::move(decoded);
        }
        RunLoop::main().post([this, image = std::move(image), delegate, userInfo] {
            // The delegate is held weakly, so one that has gone is skipped.
            if (auto listener = delegate.lock())
                listener->imageDecoder_didFinishDecodingImage_userInfo(*this, image, userInfo);
        });
    });
}

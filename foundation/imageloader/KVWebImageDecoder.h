#pragma once

#include "foundation/imageloader/KVWebImageDecoderDelegate.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <memory>

class UIImage;

// Decodes pictures on a background queue (several at once) and hands them
// back on the main thread, in the order the decodings end. A still picture
// comes back as its forced-decoded copy, an animated one unchanged; a
// decoding without a picture is answered too, so the delegate always hears
// the end.
class KVWebImageDecoder {
public:
    using ImageMaker = std::function<std::shared_ptr<UIImage>()>;

    static KVWebImageDecoder& sharedImageDecoder();

    void decodeImage_withDelegate_userInfo(std::shared_ptr<UIImage> image, std::weak_ptr<KVWebImageDecoderDelegate> delegate, Value userInfo);
    // The same for a picture that `makeImage` first makes from bytes on the
    // decoding queue. Our pictures are decoded as they are made (the
    // platform's decode lazily), so bytes are turned into pictures here,
    // off the main thread, rather than by the caller.
    void decodeImageMadeBy_withDelegate_userInfo(ImageMaker makeImage, std::weak_ptr<KVWebImageDecoderDelegate> delegate, Value userInfo);

private:
    KVWebImageDecoder();

    OperationQueue m_imageDecodingQueue;
};

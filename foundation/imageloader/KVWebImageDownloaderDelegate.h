#pragma once

#include "platform/foundation/NSError.h"

#include <memory>
#include <optional>

class KVWebImageDownloader;
class UIImage;

// What a download tells its delegate, on the main thread.
class KVWebImageDownloaderDelegate {
public:
    virtual ~KVWebImageDownloaderDelegate() = default;

    // The transfer ended well; decoding follows.
    virtual void imageDownloaderDidFinish(KVWebImageDownloader&) { }
    virtual void imageDownloader_didUpdatePartialImage(KVWebImageDownloader&, const std::shared_ptr<UIImage>&) { }
    // nullptr when the bytes were no picture.
    virtual void imageDownloader_didFinishWithImage(KVWebImageDownloader&, const std::shared_ptr<UIImage>&) { }
    // No error when no transfer could be made at all.
    virtual void imageDownloader_didFailWithError(KVWebImageDownloader&, const std::optional<NSError>&) { }
};

#pragma once

#include "platform/foundation/Value.h"

#include <memory>

class KVWebImageDecoder;
class UIImage;

// The answer of one decoding, on the main thread: the picture (nullptr when
// there was none) and the object given with the decoding.
class KVWebImageDecoderDelegate {
public:
    virtual ~KVWebImageDecoderDelegate() = default;

    virtual void imageDecoder_didFinishDecodingImage_userInfo(KVWebImageDecoder&, const std::shared_ptr<UIImage>& /*image*/,
        const Value& /*userInfo*/) { }
};

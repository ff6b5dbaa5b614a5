#pragma once

#include "platform/foundation/NSError.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class KVWebImageManager;
class UIImage;

// What the image manager tells a requester, on the main thread (or at once
// for a memory hit). Every method is optional; for one event the shorter
// forms are called first. `userInfo` is the requester's own object, null
// when it gave none.
class KVWebImageManagerDelegate {
public:
    virtual ~KVWebImageManagerDelegate() = default;

    virtual void webImageManager_didProgressWithPartialImage_forURL_userInfo(KVWebImageManager&, const std::shared_ptr<UIImage>&,
        const std::string& /*url*/, const Value& /*userInfo*/) { }
    virtual void webImageManager_didProgressWithPartialImage_forURL(KVWebImageManager&, const std::shared_ptr<UIImage>&, const std::string& /*url*/) { }

    virtual void webImageManager_didFinishWithImage_forURL_userInfo(KVWebImageManager&, const std::shared_ptr<UIImage>&,
        const std::string& /*url*/, const Value& /*userInfo*/) { }
    virtual void webImageManager_didFinishWithImage_forURL(KVWebImageManager&, const std::shared_ptr<UIImage>&, const std::string& /*url*/) { }
    virtual void webImageManager_didFinishWithImage(KVWebImageManager&, const std::shared_ptr<UIImage>&) { }

    // No error when the bytes were no picture.
    virtual void webImageManager_didFailWithError_forURL_userInfo(KVWebImageManager&, const std::optional<NSError>&,
        const std::string& /*url*/, const Value& /*userInfo*/) { }
    virtual void webImageManager_didFailWithError_forURL(KVWebImageManager&, const std::optional<NSError>&, const std::string& /*url*/) { }
    virtual void webImageManager_didFailWithError(KVWebImageManager&, const std::optional<NSError>&) { }
};

#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <memory>
#include <optional>
#include <vector>

class Advertisement;

// The app-wide ad list of the content API (silent, archived for good).
// A reply with ads replaces the archive, and the pictures of earlier ads
// that the new list no longer holds leave the permanent picture store.
// The delegate hears the new list as a model (an AdvertisementList), or
// nothing when ads are off or the list is empty.
class AdvertisingRequest : public RequestBase {
public:
    AdvertisingRequest();

    void requestAdvertisement();
    RequestResult handleRequestSuccess_result(RequestHelper& request, const Value& result) override;
    // The archived reply's ads; a stored text is read as JSON first.
    std::vector<std::shared_ptr<Advertisement>> getCachedAdvertisementList() const;
    static std::vector<std::shared_ptr<Advertisement>> getResultObjectFromJsonDic(const Value& list);
};

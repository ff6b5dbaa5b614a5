#pragma once

#include "foundation/Protocol/RequestBase.h"

#include <cstdint>

// The pictures of one strategy picture group by its id, for the picture
// viewer opened from the search results. The delegate gets the whole answer
// as the result's value; a failure shows no toast.
class SearchPhotosRequest : public RequestBase {
public:
    SearchPhotosRequest();

    // Nothing for an id of 0 or less.
    void fetchPhotosWithImgGrpId(int32_t groupId);
};

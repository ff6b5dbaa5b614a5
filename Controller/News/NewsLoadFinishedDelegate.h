#pragma once

#include <cstdint>

// Told by the article screen after each article it fetched, so that the
// list it was opened from can mark the item read.
class NewsLoadFinishedDelegate {
public:
    virtual ~NewsLoadFinishedDelegate() = default;
    virtual void newsLoadFinished(int64_t newsId) = 0;
};

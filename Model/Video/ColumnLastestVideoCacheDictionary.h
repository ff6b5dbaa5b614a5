#pragma once

#include "foundation/NSCacheMutableDicionary.h"

#include <string>

// The newest videos of each column, kept in a file of their own in Caches.
class ColumnLastestVideoCacheDictionary : public NSCacheMutableDicionary {
public:
    static constexpr const char* fileName = "ColumnLastestVideoCacheDictionary.cache";

    std::string cachePath() const override;
};

/*
 * Places this cache's file directly in the Caches directory.
 */
#include "Model/Video/ColumnLastestVideoCacheDictionary.h"

#include "platform/foundation/Sandbox.h"

std::string ColumnLastestVideoCacheDictionary::cachePath() const
{
    return Sandbox::cachesDirectory() + "/" + fileName;
}

/*
 * Takes data for a GIF by its first byte, after an emptiness check that keeps the read in bounds.
 */
#include "foundation/imageloader/NSData+GIF.h"

bool isDataForGIF(ByteView data)
{
    return !data.empty() && data.data()[0] == 0x47;
}

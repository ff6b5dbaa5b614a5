#pragma once

#include "platform/foundation/ByteView.h"

// Whether bytes are taken for a GIF: only the first byte is looked at (the
// "G" of the signature), so the test costs nothing; empty data is no GIF.
bool isDataForGIF(ByteView data);

#pragma once

#include "platform/foundation/ByteView.h"

#include <cstddef>
#include <memory>
#include <string>

class CGImageSource;
class UIImage;

// Pictures from bytes as the image loader reads them, and animated GIFs.
// Safe on any thread. Bytes that are no picture give nullptr.

// Bytes that pass isDataForGIF go to AnimatedGIFWithData, others make a
// plain picture.
std::shared_ptr<UIImage> kv_ImageWithData(ByteView data);
// A GIF of two frames or more becomes an animated picture whose frames are
// at the screen's scale and which lasts the sum of the frame delays (0.1 s a
// frame when they add up to 0); anything else a plain picture.
std::shared_ptr<UIImage> AnimatedGIFWithData(ByteView data);
// The same with each frame lasting kv_frameDurationAtIndex_source.
std::shared_ptr<UIImage> kv_animatedGIFWithData(ByteView data);
// A frame's time: its unclamped delay, else its delay, else 0.1 s; times
// below 0.011 s count as 0.1 s, as browsers play them.
float kv_frameDurationAtIndex_source(size_t index, const CGImageSource& source);
// The bundle's "name.gif" through kv_animatedGIFWithData; without such a
// file, the bundle picture of that name.
std::shared_ptr<UIImage> kv_animatedGIFNamed(const std::string& name);

#pragma once

#include "platform/foundation/URL.h"

#include <functional>
#include <memory>
#include <vector>

class UIImage;
class UIImageView;

// Plays the frames of a GIF file on an image view as a key-frame animation
// of its "contents" under the key "gifAnimation" (discrete, for `repeatCount`
// rounds), showing the last frame as the view's image. A file of one frame
// or none, or one that cannot be read, plays nothing. The finish block,
// kept with the view in place of an earlier one, runs once when the
// animation stops. Main thread.
void startGifWithPath_repeatCount(UIImageView& view, const URL& fileURL, int repeatCount);
void startGifWithPath_repeatCount_finishBlock(UIImageView& view, const URL& fileURL, int repeatCount, std::function<void()> finishBlock);
// The file's frames, each frame's start as a share of the whole (the first
// 0) and the total time. Frames without a delay count 0; a file whose
// delays add up to 0 plays 0.1 s a frame.
void getFrameInfo_setKeyFrames_keyTimes_totalTime(const URL& fileURL, std::vector<std::shared_ptr<UIImage>>& frames, std::vector<double>& keyTimes,
    double& totalTime);
// The animation's end: it is removed and the kept finish block runs once.
void animationDidStop_finished(UIImageView& view, bool finished);

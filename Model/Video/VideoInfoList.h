/*
 * Ties the list to its element type: elementClass names VideoInfo, while modelClass gives the
 * list's own description.
 */
#pragma once

#include "Model/Video/VideoInfo.h"
#include "foundation/Model/ModelList.h"

// The playable streams of a video.
class VideoInfoList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override { return VideoInfo::classInfo(); }
};

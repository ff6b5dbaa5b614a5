/*
 * Ties the list to its element type: elementClass names Video, while modelClass gives the list's
 * own description.
 */
#pragma once

#include "Model/Video/Video.h"
#include "foundation/Model/ModelList.h"

// A list of videos.
class VideoList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override { return Video::classInfo(); }
};

/*
 * Ties the list to its element type: elementClass names Vloger, while modelClass gives the list's
 * own description.
 */
#pragma once

#include "Model/Video/Vloger.h"
#include "foundation/Model/ModelList.h"

// A list of video authors.
class VlogerList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override { return Vloger::classInfo(); }
};

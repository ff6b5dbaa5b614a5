#pragma once

#include "foundation/Model/ModelList.h"

// The version records of a version-check reply.
class VersionList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};

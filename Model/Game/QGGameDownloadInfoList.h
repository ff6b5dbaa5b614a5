#pragma once

#include "foundation/Model/ModelList.h"

// The download packages of a game.
class QGGameDownloadInfoList : public ModelList {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelClass& elementClass() const override;
};

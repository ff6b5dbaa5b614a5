#pragma once

#include "foundation/Model/ModelBase.h"

#include <string>

// One playable stream of a video: the address of its playlist and its
// definition code ("1" standard, "2" high, "4" super).
class VideoInfo : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }

    // The stored code when it is one of the three; otherwise the code the
    // address's name carries.
    std::string quality() const;

    std::string url;
    // As the server sent it.
    std::string storedQuality;
};

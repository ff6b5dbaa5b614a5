#pragma once

#include "foundation/Model/ModelBase.h"

#include <cstdint>
#include <string>

// A recommended app or game: its name, picture and App Store or download
// address (whose query may carry "id" and "type"). JSON "id", "pic" and
// "ts" fill appID, img and vts.
class App : public ModelBase {
public:
    static const ModelClass& classInfo();
    const ModelClass& modelClass() const override { return classInfo(); }
    const ModelKeyMap* dictionaryMap() const override;

    int32_t appID = 0;
    int32_t updateMark = 0;
    std::string name;
    std::string img;
    std::string url;
    std::string info;
    double vts = 0;
};

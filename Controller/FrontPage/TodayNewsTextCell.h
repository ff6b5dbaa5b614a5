#pragma once

#include "Controller/FrontPage/TodayNewsCell.h"

// A news row of the front page for an item without a picture.
class TodayNewsTextCell : public TodayNewsCell {
public:
    static constexpr const char* kReuseIdentifier = "TodayNewsTextCell";

    TodayNewsTextCell()
        : TodayNewsCell(kReuseIdentifier, false)
    {
    }
};

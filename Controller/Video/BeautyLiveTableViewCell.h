#pragma once

#include "Controller/Video/LiveItemsTableViewCell.h"

// The live room's row of show rooms.
class BeautyLiveTableViewCell : public LiveItemsTableViewCell {
public:
    static constexpr const char* reuseIdentifier = "BeautyLiveTableViewCell";

    BeautyLiveTableViewCell()
        : LiveItemsTableViewCell(reuseIdentifier)
    {
    }
};

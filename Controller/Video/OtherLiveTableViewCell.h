#pragma once

#include "Controller/Video/LiveItemsTableViewCell.h"

// The live room's row of other rooms.
class OtherLiveTableViewCell : public LiveItemsTableViewCell {
public:
    static constexpr const char* reuseIdentifier = "OtherLiveTableViewCell";

    OtherLiveTableViewCell()
        : LiveItemsTableViewCell(reuseIdentifier)
    {
    }
};

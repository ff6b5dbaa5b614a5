#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/UIColor.h"

#include <optional>
#include <string>

class ZRColumnControl;

// One column of the strip: its title and, optionally, the colour its title
// takes when selected.
struct ZRColumnControlItem {
    std::string name;
    std::optional<UIColor> color;
};

class ZRColumnControlDataSource : public virtual NSObjectProtocol {
public:
    virtual long numberOfItemsForColumnControl(ZRColumnControl& control) = 0;
    virtual ZRColumnControlItem columnControl_itemDataAtIndex(ZRColumnControl& control, long index) = 0;
};

#pragma once

#include "platform/foundation/NSObjectProtocol.h"

#include <memory>
#include <vector>

class ModelBase;

using ColumnItems = std::vector<std::shared_ptr<ModelBase>>;

// What the column editor tells the bar that opened it.
class ColumnEditViewDelegate : public virtual NSObjectProtocol {
public:
    // The editor closed after changes: the new subscribed and available lists.
    virtual void subscribedItemChanged_withAvailableColumns(const ColumnItems& subscribed, const ColumnItems& available) = 0;
    // Whether a subscribed column is no longer offered (a tap then drops it).
    virtual bool isItemDisable(const ModelBase& column) = 0;
    virtual void editFinished() = 0;
};

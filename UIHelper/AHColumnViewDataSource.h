#pragma once

#include "platform/foundation/NSObjectProtocol.h"

#include <memory>

class AHColumnView;
class AHColumnViewCell;

class AHColumnViewDataSource : public virtual NSObjectProtocol {
public:
    // Asked on every layout pass: keep it cheap.
    virtual long numberOfColumns(AHColumnView& pager) = 0;
    // The page for a column, new or dequeued.
    virtual std::shared_ptr<AHColumnViewCell> columnView_cellForColumnAtIndex(AHColumnView& pager, long index) = 0;
};

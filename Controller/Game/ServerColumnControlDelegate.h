#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/foundation/Value.h"

// What a column tab strip tells its owner; its tabs are dictionaries (a
// column's "name", or a picture tab's "image" and "image_s").
class ServerColumnControlDelegate : public virtual NSObjectProtocol {
public:
    virtual void subscribedItemChanged(const Array&) { }
    virtual bool isItemDisable(const Value&) { return false; }
    virtual void didSelectedItemAtIndex_inSubscribedColumns(long, const Array&) { }
    virtual void dicConfirmBtnClicked() { }
    virtual void didSelectFinished() { }
};

// The picture tabs of a category's game list tell their owner the same.
using ClassifyColumnControlDelegate = ServerColumnControlDelegate;

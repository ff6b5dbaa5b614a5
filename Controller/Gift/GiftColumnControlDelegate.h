#pragma once

#include "platform/foundation/Value.h"

class GiftColumnControl;

// The owner of a column bar.
class GiftColumnControlDelegate {
public:
    virtual ~GiftColumnControlDelegate() = default;
    virtual void didSelectedItemAtIndex_inSubscribedColumns(long, const Array&) { }
};

#pragma once

#include "platform/foundation/NSObjectProtocol.h"

class PTRLoadMoreTableFooterView;

class PTRLoadMoreTableFooterDelegate : public virtual NSObjectProtocol {
public:
    // A load-more was started by letting go of the list far enough up.
    virtual void loadMoreTableFooterDidTriggerLoadMore(PTRLoadMoreTableFooterView& footer) = 0;
};

#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/NSObjectProtocol.h"

#include <optional>

class PTRRefreshTableHeaderView;

class PTRRefreshTableHeaderDelegate : public virtual NSObjectProtocol {
public:
    // A refresh was started by letting go of the list far enough down.
    virtual void ptrRefreshTableHeaderDidTriggerRefresh(PTRRefreshTableHeaderView& header) = 0;
    // Optional: the last refresh date (this header shows none and never asks).
    virtual std::optional<Date> ptrRefreshTableHeaderDataSourceLastUpdated(PTRRefreshTableHeaderView&) { return std::nullopt; }
};

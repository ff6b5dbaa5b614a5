#pragma once

#include "platform/foundation/NSObjectProtocol.h"

class LoadingView;

// Hears the retry page of a LoadingView being tapped.
class LoadingViewDelegate : public virtual NSObjectProtocol {
public:
    // Optional: a delegate that does not answer it ignores the tap.
    virtual void refreshButtonClicked(LoadingView&) { }
};

#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/CGGeometry.h"

// A view inside a row of an outer list that the list lays out by hand.
class CustomCollectionViewLayoutSubviews : public virtual NSObjectProtocol {
public:
    // The part of the view that is visible, in its own coordinates.
    virtual void customLayoutSubviewsWithRect(const CGRect& visibleRect) = 0;
};

#pragma once

#include "platform/foundation/NSObjectProtocol.h"

class SKStoreProductViewController;

// Told when the user is done with a product sheet; the presenter then
// dismisses it.
class SKStoreProductViewControllerDelegate : public virtual NSObjectProtocol {
public:
    virtual void productViewControllerDidFinish(SKStoreProductViewController&) { }
};

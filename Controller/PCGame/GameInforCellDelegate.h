#pragma once

#include "platform/foundation/NSObjectProtocol.h"

// Hears the detail page's introduction fold and unfold.
class GameInforCellDelegate : public virtual NSObjectProtocol {
public:
    virtual void refreshTableViewControllers(bool unfolded) = 0;
};

#pragma once

#include "UIHelper/ColumnEditViewDelegate.h"

// What the column bar tells its screen; every method optional, asked with
// respondsToSelector first.
class ColumnControlDelegate : public virtual NSObjectProtocol {
public:
    // After every selection, by a tap or by code.
    virtual void didSelectedItemAtIndex_inSubscribedColumns(long, const ColumnItems&) { }
    // The edit button was tapped; the editor opens next.
    virtual void dicConfirmBtnClicked() { }
    virtual bool isItemDisable(const ModelBase&) { return false; }
    // The user closed the editor.
    virtual void didSelectFinished() { }
    // The editor closed with changes; the bar has already rebuilt itself.
    virtual void subscribedItemChanged(const ColumnItems&) { }
};

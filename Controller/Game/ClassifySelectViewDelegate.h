#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/foundation/Value.h"
#include "platform/ui/NSIndexPath.h"

#include <string>

class ClassifySelectView;

// Where a filter panel gets its sections, rows and titles, and whom it
// tells a choice. Missing answers count as none.
class ClassifySelectViewDelegate : public virtual NSObjectProtocol {
public:
    virtual long numberOfSectionsInClassifySelectView() { return 0; }
    virtual long numberOfRowsInSection(long) { return 0; }
    virtual std::string titleForRowAtIndexPath(const NSIndexPath&) { return {}; }
    // The title just chosen, or after a rebuild every selected title joined
    // by "_".
    virtual void selectRowAtWord(const std::string&) { }
    virtual void selectRowAtIndexPath_selectArray(const NSIndexPath&, const Array&) { }
};

// Told when a filter panel opens or closes.
class ClassifySelectViewShowDelegate : public virtual NSObjectProtocol {
public:
    virtual void selectView_showOrHide(ClassifySelectView&, bool) { }
};

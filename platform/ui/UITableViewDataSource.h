#pragma once

#include "platform/foundation/NSObjectProtocol.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <string>

class UITableView;

// Where a table gets its rows. The first two methods are required; the
// others default to the platform's answers when not implemented: one
// section, no titles, every row editable.
//
// Swipe-to-delete and the delete control are offered only when the data
// source implements tableView_commitEditingStyle_forRowAtIndexPath and says
// so through respondsToSelector("tableView_commitEditingStyle_forRowAtIndexPath").
class UITableViewDataSource : public virtual NSObjectProtocol {
public:
    virtual long tableView_numberOfRowsInSection(UITableView& tableView, long section) = 0;
    // Usually a cell from tableView.dequeueReusableCellWithIdentifier.
    virtual std::shared_ptr<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) = 0;

    virtual long numberOfSectionsInTableView(UITableView&) { return 1; }
    // An empty title means none.
    virtual std::string tableView_titleForHeaderInSection(UITableView&, long) { return {}; }
    virtual std::string tableView_titleForFooterInSection(UITableView&, long) { return {}; }
    virtual bool tableView_canEditRowAtIndexPath(UITableView&, const NSIndexPath&) { return true; }
    virtual void tableView_commitEditingStyle_forRowAtIndexPath(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) { }
};

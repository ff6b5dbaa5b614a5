#pragma once

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UIScrollViewDelegate.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class UITableView;

// The height a delegate answers when it leaves the choice to the table
// (also what the default bodies answer): rowHeight, or the section header
// and footer heights.
constexpr CGFloat UITableViewAutomaticDimension = -1;

// A table's delegate: its scroll view's delegate plus the table's own
// calls, all optional.
//
// Selection by a tap, in order: willSelectRowAtIndexPath (answering another
// row selects that one, nothing selects nothing), then for the row selected
// before (single selection) willDeselect and didDeselect, then
// didSelectRowAtIndexPath. A tap on a selected row of a multiple selection
// deselects it (willDeselect, didDeselect). Selecting or deselecting from
// code calls none of these.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    virtual CGFloat tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return UITableViewAutomaticDimension; }
    virtual CGFloat tableView_heightForHeaderInSection(UITableView&, long) { return UITableViewAutomaticDimension; }
    virtual CGFloat tableView_heightForFooterInSection(UITableView&, long) { return UITableViewAutomaticDimension; }
    // Asked each time the section's header (footer) comes into view; none
    // means the title's header, if the data source gives a title.
    virtual std::shared_ptr<UIView> tableView_viewForHeaderInSection(UITableView&, long) { return nullptr; }
    virtual std::shared_ptr<UIView> tableView_viewForFooterInSection(UITableView&, long) { return nullptr; }

    virtual void tableView_willDisplayCell_forRowAtIndexPath(UITableView&, UITableViewCell&, const NSIndexPath&) { }
    virtual void tableView_didEndDisplayingCell_forRowAtIndexPath(UITableView&, UITableViewCell&, const NSIndexPath&) { }

    virtual bool tableView_shouldHighlightRowAtIndexPath(UITableView&, const NSIndexPath&) { return true; }
    virtual void tableView_didHighlightRowAtIndexPath(UITableView&, const NSIndexPath&) { }
    virtual void tableView_didUnhighlightRowAtIndexPath(UITableView&, const NSIndexPath&) { }
    virtual std::optional<NSIndexPath> tableView_willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) { return indexPath; }
    virtual std::optional<NSIndexPath> tableView_willDeselectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) { return indexPath; }
    virtual void tableView_didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) { }
    virtual void tableView_didDeselectRowAtIndexPath(UITableView&, const NSIndexPath&) { }
    // Screens call this one themselves from their rows' buttons.
    virtual void tableView_accessoryButtonTappedForRowWithIndexPath(UITableView&, const NSIndexPath&) { }

    virtual UITableViewCellEditingStyle tableView_editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&)
    {
        return UITableViewCellEditingStyle::Delete;
    }
    virtual std::string tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) { return "Delete"; }
    // Around a row's swipe-to-delete.
    virtual void tableView_willBeginEditingRowAtIndexPath(UITableView&, const NSIndexPath&) { }
    virtual void tableView_didEndEditingRowAtIndexPath(UITableView&, const std::optional<NSIndexPath>&) { }
};

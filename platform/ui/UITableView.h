#pragma once

#include "platform/ui/IndexPathMap.h"
#include "platform/ui/ListTouchTracker.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/ReuseQueue.h"
#include "platform/ui/TableGeometry.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITableViewHeaderFooterView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class UIPanGestureRecognizer;

enum class UITableViewStyle : long {
    Plain,
    Grouped,
};

enum class UITableViewScrollPosition : long {
    None,
    Top,
    Middle,
    Bottom,
};

enum class UITableViewRowAnimation : long {
    Fade,
    Right,
    Left,
    Top,
    Bottom,
    None,
    Middle,
    Automatic = 100,
};

// A vertical list of sections of rows, with cells from a data source.
//
// Data. The table asks for the number of sections and rows and for every
// row's height when it first lays out, on reloadData and after updates;
// contentSize follows at once. It asks for a cell only when its row comes
// into view, and parks cells that leave the view by reuse identifier for
// dequeueReusableCellWithIdentifier, so a long table holds only the cells
// on screen (and calls prepareForReuse on each as it hands it out again).
//
// Heights. A row is the delegate's height or rowHeight (44). A section
// header is the delegate's height, else sectionHeaderHeight when the
// section has a title, else 0 (a header view needs the delegate's height) (grouped tables keep a gap
// of sectionHeaderHeight between sections: plain 22, grouped 10, or 38 with
// a title); footers likewise (plain 22, grouped 10). tableHeaderView and
// tableFooterView keep their heights and take the table's width.
//
// Plain tables keep the header of the section at the top of the visible
// area (below contentInset.top) until the next section pushes it away, and
// the footer at the bottom; grouped tables scroll both with the rows.
//
// Touch. A finger on a row highlights it once it has stayed 0.15 s
// (unless the delegate says no), a quick tap at its lift; the lift selects
// the row (see UITableViewDelegate for the calls); a drag (or a finger
// that moves 10 points) before then leaves the row alone, a later one
// cancels the highlight; a touch that stops the table's
// scrolling selects nothing. A leftward swipe on an editable row, outside
// editing mode, slides it open on a delete button when the data source
// commits edits (see UITableViewDataSource); a tap on the button commits
// the delete, any other touch or a scroll closes it. In editing mode rows
// show their editing control (delete, insert, or a selection circle with
// allowsMultipleSelectionDuringEditing); the delete control opens the same
// button.
//
// Updates. insert/delete/reload of rows and sections, alone or between
// beginUpdates and endUpdates, check the data source's new counts against
// the changes (a mismatch reloads all, with an error in the log, where the
// platform would stop the program), keep the cells and selection of the
// rows that stay, and move the cells to their new places (animated in a
// window unless the animation is None).
class UITableView : public UIScrollView {
public:
    static constexpr CGFloat kDefaultRowHeight = 44;

    explicit UITableView(const CGRect& frame = CGRectZero, UITableViewStyle style = UITableViewStyle::Plain);
    ~UITableView() override;

    UITableViewStyle style() const { return m_style; }

    std::shared_ptr<UITableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<UITableViewDataSource> dataSource);
    // The scroll view's delegate, seen as a table delegate (nothing when it
    // is a plain scroll view delegate).
    std::shared_ptr<UITableViewDelegate> tableDelegate() const { return m_tableDelegate.lock(); }

    CGFloat rowHeight() const { return m_rowHeight; }
    void setRowHeight(CGFloat height);
    CGFloat sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(CGFloat height);

    const std::shared_ptr<UIView>& tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(const std::shared_ptr<UIView>& view);
    const std::shared_ptr<UIView>& tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(const std::shared_ptr<UIView>& view);

    UITableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style);
    const UIColor& separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const UIColor& color);
    UIEdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const UIEdgeInsets& insets);

    // Cells and header views.
    template<typename Cell>
    void registerClass_forCellReuseIdentifier(const std::string& identifier)
    {
        m_cells.registerFactory(identifier, [](const std::string& id) { return std::make_shared<Cell>(UITableViewCellStyle::Default, id); });
    }
    template<typename View>
    void registerClass_forHeaderFooterViewReuseIdentifier(const std::string& identifier)
    {
        m_headerFooters.registerFactory(identifier, [](const std::string& id) { return std::make_shared<View>(id); });
    }
    // A parked cell, else a new one of the registered class, else nothing.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // The same, never nothing (an unregistered identifier gets a default
    // cell and an error in the log).
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier_forIndexPath(const std::string& identifier, const NSIndexPath& indexPath);
    std::shared_ptr<UITableViewHeaderFooterView> dequeueReusableHeaderFooterViewWithIdentifier(const std::string& identifier);

    // Data.
    virtual void reloadData();
    long numberOfSections();
    long numberOfRowsInSection(long section);
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths_withRowAnimation(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation);
    void deleteRowsAtIndexPaths_withRowAnimation(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation);
    void reloadRowsAtIndexPaths_withRowAnimation(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation);
    void insertSections_withRowAnimation(const std::vector<long>& sections, UITableViewRowAnimation animation);
    void deleteSections_withRowAnimation(const std::vector<long>& sections, UITableViewRowAnimation animation);
    void reloadSections_withRowAnimation(const std::vector<long>& sections, UITableViewRowAnimation animation);

    // Geometry, in the table's content coordinates.
    CGRect rectForSection(long section);
    CGRect rectForHeaderInSection(long section);
    CGRect rectForFooterInSection(long section);
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath);
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point);
    std::vector<NSIndexPath> indexPathsForRowsInRect(const CGRect& rect);

    // What is on screen (brought up to date first).
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells();
    std::vector<NSIndexPath> indexPathsForVisibleRows();
    // Only for a row in view.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath);
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell);
    UIView* headerViewForSection(long section);
    UIView* footerViewForSection(long section);

    void scrollToRowAtIndexPath_atScrollPosition_animated(const NSIndexPath& indexPath, UITableViewScrollPosition position, bool animated);

    // Selection.
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows);
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    bool allowsSelectionDuringEditing() const { return m_allowsSelectionDuringEditing; }
    void setAllowsSelectionDuringEditing(bool allows) { m_allowsSelectionDuringEditing = allows; }
    bool allowsMultipleSelectionDuringEditing() const { return m_allowsMultipleSelectionDuringEditing; }
    void setAllowsMultipleSelectionDuringEditing(bool allows);
    std::optional<NSIndexPath> indexPathForSelectedRow() const;
    std::vector<NSIndexPath> indexPathsForSelectedRows() const;
    // Nothing deselects every row.
    void selectRowAtIndexPath_animated_scrollPosition(const std::optional<NSIndexPath>& indexPath, bool animated,
        UITableViewScrollPosition position);
    void deselectRowAtIndexPath_animated(const NSIndexPath& indexPath, bool animated);

    // Editing. Changing the mode clears the selection.
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing) { setEditing_animated(editing, false); }
    virtual void setEditing_animated(bool editing, bool animated);

    void layoutSubviews() override;
    void setFrame(const CGRect& frame) override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent* event) override;

    // Called by the cells' editing controls and delete buttons.
    void editingControlTapped(UITableViewCell& cell);
    void deleteConfirmationTapped(UITableViewCell& cell);

protected:
    void delegateDidChange() override;

private:
    void loadIfNeeded();
    void loadGeometry();
    TableGeometry::SectionSizes sectionSizes(UITableViewDataSource* dataSource, UITableViewDelegate* delegate, long section);
    CGFloat defaultHeaderHeight(bool hasContent, bool header) const;
    void updateContentSize();
    void discardVisibleViews();
    void discardSectionViews();
    void enqueueCell(const NSIndexPath& path, const std::shared_ptr<UITableViewCell>& cell);
    std::shared_ptr<UITableViewCell> makeCell(const NSIndexPath& path);
    void configureCell(UITableViewCell& cell, const NSIndexPath& path);
    UITableViewCell::EditingControl editingControlFor(const NSIndexPath& path);
    void layoutCells();
    void layoutSectionViews();
    std::shared_ptr<UIView> makeSectionView(long section, bool header);
    CGRect sectionViewFrame(long section, bool header) const;
    void layoutTableHeaderAndFooter();

    void applyUpdates(const IndexPathMap::Updates& updates, UITableViewRowAnimation animation);
    void queueUpdate(const std::function<void(IndexPathMap::Updates&)>& change, UITableViewRowAnimation animation);

    bool selectsOnTap() const;
    bool multipleSelectionNow() const;
    void selectByTap(const NSIndexPath& path);
    void deselectByTap(const NSIndexPath& path);
    void setRowSelected(const NSIndexPath& path, bool selected, bool animated);
    void highlightRow(const NSIndexPath& path);
    void unhighlight();

    bool offersSwipeDelete(const NSIndexPath& path);
    void handleSwipe();
    void openDeleteConfirmation(const NSIndexPath& path);
    void closeDeleteConfirmation();
    UITableViewCell* swipedCell();

    UITableViewStyle m_style;
    std::weak_ptr<UITableViewDataSource> m_dataSource;
    std::weak_ptr<UITableViewDelegate> m_tableDelegate;
    CGFloat m_rowHeight { kDefaultRowHeight };
    CGFloat m_sectionHeaderHeight;
    CGFloat m_sectionFooterHeight;
    std::shared_ptr<UIView> m_tableHeaderView;
    std::shared_ptr<UIView> m_tableFooterView;
    UITableViewCellSeparatorStyle m_separatorStyle { UITableViewCellSeparatorStyle::SingleLine };
    UIColor m_separatorColor;
    UIEdgeInsets m_separatorInset { 0, UITableViewCell::kMargin, 0, 0 };

    bool m_loaded { false };
    bool m_layingOut { false };
    TableGeometry m_geometry;
    // Titles of the sections that have one, for the headers the table makes.
    std::map<long, std::string> m_headerTitles;
    std::map<long, std::string> m_footerTitles;
    ReuseQueue<UITableViewCell> m_cells;
    ReuseQueue<UITableViewHeaderFooterView> m_headerFooters;
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> m_visibleCells;
    std::map<long, std::shared_ptr<UIView>> m_visibleHeaders;
    std::map<long, std::shared_ptr<UIView>> m_visibleFooters;

    int m_updateDepth { 0 };
    IndexPathMap::Updates m_pendingUpdates;
    UITableViewRowAnimation m_pendingAnimation { UITableViewRowAnimation::None };

    bool m_allowsSelection { true };
    bool m_allowsMultipleSelection { false };
    bool m_allowsSelectionDuringEditing { false };
    bool m_allowsMultipleSelectionDuringEditing { false };
    std::set<NSIndexPath> m_selected;
    ListTouchTracker m_touch;
    std::optional<NSIndexPath> m_highlighted;
    bool m_editing { false };

    std::shared_ptr<UIPanGestureRecognizer> m_swipe;
    std::optional<NSIndexPath> m_swipeCandidate;
    std::optional<NSIndexPath> m_swipedRow;
    bool m_swipeOpen { false };
};

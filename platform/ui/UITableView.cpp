/*
 * Shows the rows and sections of a data source while keeping cells just for the part inside the
 * bounds. reloadData collects counts, heights and titles into m_geometry, and layoutSubviews asks
 * that for the visible rows, parks cells that left in reuse queues and makes the missing ones.
 * Inserts and deletes are gathered in m_pendingUpdates and applied by mapping old index paths to
 * new ones, so cells and selection survive. Touches lead to highlighting and then selection, while
 * a second pan recognizer slides one row open for deletion. m_loaded tells whether the geometry is
 * built; queries build it on demand.
 */
#include "platform/ui/UITableView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITouch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kPlainSectionHeight = 22;
constexpr CGFloat kGroupedSectionGap = 10;
// A lower limit for titled sections in the grouped style, applied in defaultHeaderHeight.
constexpr CGFloat kGroupedTitleHeight = 38;
// The identifier of the headers the table makes for titles.
const std::string kTitleViewIdentifier = "UITableView.title";

const UIColor kSeparatorGrey(200 / 255.0, 199 / 255.0, 204 / 255.0, 1);

// Zero is a real answer and stays zero; negative, infinite and NaN heights give the fallback.
CGFloat heightOr(CGFloat answer, CGFloat fallback)
{
    return answer >= 0 && std::isfinite(answer) ? answer : fallback;
}

}

UITableView::UITableView(const CGRect& frame, UITableViewStyle style)
    : UIScrollView(frame)
    , m_style(style)
    , m_sectionHeaderHeight(style == UITableViewStyle::Plain ? kPlainSectionHeight : kGroupedSectionGap)
    , m_sectionFooterHeight(style == UITableViewStyle::Plain ? kPlainSectionHeight : kGroupedSectionGap)
    , m_separatorColor(kSeparatorGrey)
{
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == UITableViewStyle::Plain ? UIColor::whiteColor() : UIColor::groupTableViewBackgroundColor());
    // A recognizer of its own, next to the scroll view's pan; gestureRecognizerShouldBegin lets it
    // start just for leftward drags on a row that can be deleted.
    m_swipe = std::make_shared<UIPanGestureRecognizer>([this](UIGestureRecognizer&) { handleSwipe(); });
    addGestureRecognizer(m_swipe);
    // Starting to scroll closes a row that stands open on its delete button.
    panGestureRecognizer()->addTarget([this](UIGestureRecognizer& pan) {
        if (pan.state() == UIGestureRecognizerState::Began)
            closeDeleteConfirmation();
    }, this);
}

UITableView::~UITableView() = default;

void UITableView::setDataSource(std::weak_ptr<UITableViewDataSource> dataSource)
{
    m_dataSource = std::move(dataSource);
    // Nothing is asked of the new source here. The next layout or query finds m_loaded false and
    // reloads, which also parks the cells of the old source.
    m_loaded = false;
    setNeedsLayout();
}

void UITableView::delegateDidChange()
{
    // The cast gives null for a delegate that handles scrolling alone, and the table then uses its
    // own default heights, styles and answers.
    m_tableDelegate = std::dynamic_pointer_cast<UITableViewDelegate>(delegate());
}

// Settings ----------------------------------------------------------------

void UITableView::setRowHeight(CGFloat height)
{
    m_rowHeight = std::max(0.0, height);
    // Before the first load there is nothing to rebuild, as loadGeometry will read the new height
    // anyway. A reload also drops the selection.
    if (m_loaded)
        reloadData();
}

void UITableView::setSectionHeaderHeight(CGFloat height)
{
    m_sectionHeaderHeight = std::max(0.0, height);
    if (m_loaded)
        reloadData();
}

void UITableView::setSectionFooterHeight(CGFloat height)
{
    m_sectionFooterHeight = std::max(0.0, height);
    if (m_loaded)
        reloadData();
}

void UITableView::setTableHeaderView(const std::shared_ptr<UIView>& view)
{
    if (m_tableHeaderView)
        m_tableHeaderView->removeFromSuperview();
    m_tableHeaderView = view;
    if (view)
        addSubview(view);
    // The height comes from the view's own frame, while its width is replaced by the table's. The
    // geometry has to know it before the layout call below, because the footer's position depends
    // on everything above it.
    m_geometry.setTableHeaderHeight(view ? view->frame().size.height : 0);
    layoutTableHeaderAndFooter();
    updateContentSize();
    setNeedsLayout();
}

void UITableView::setTableFooterView(const std::shared_ptr<UIView>& view)
{
    if (m_tableFooterView)
        m_tableFooterView->removeFromSuperview();
    m_tableFooterView = view;
    if (view)
        addSubview(view);
    // Read from the frame as for the header; without a view the space shrinks to 0.
    m_geometry.setTableFooterHeight(view ? view->frame().size.height : 0);
    layoutTableHeaderAndFooter();
    updateContentSize();
    setNeedsLayout();
}

void UITableView::setSeparatorStyle(UITableViewCellSeparatorStyle style)
{
    m_separatorStyle = style;
    for (const auto& [path, cell] : m_visibleCells)
        cell->setSeparator(m_separatorStyle, m_separatorColor, m_separatorInset);
}

void UITableView::setSeparatorColor(const UIColor& color)
{
    m_separatorColor = color;
    // Passing the current style again pushes style, colour and inset to the visible cells in one
    // loop. Cells made later get them in configureCell.
    setSeparatorStyle(m_separatorStyle);
}

void UITableView::setSeparatorInset(const UIEdgeInsets& insets)
{
    m_separatorInset = insets;
    setSeparatorStyle(m_separatorStyle);
}

void UITableView::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    if (!allows)
        unhighlight();
}

void UITableView::setAllowsMultipleSelectionDuringEditing(bool allows)
{
    m_allowsMultipleSelectionDuringEditing = allows;
    if (m_editing)
        setNeedsLayout();
}

void UITableView::setFrame(const CGRect& frame)
{
    UIScrollView::setFrame(frame);
    // The content is as wide as the bounds, so it is computed after the base class has taken the
    // new frame.
    updateContentSize();
}

// Reuse -----------------------------------------------------------------

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    // A parked cell is preferred and is cleared through prepareForReuse; a new one needs no
    // clearing. The result can be null when nothing can be made for the identifier.
    if (auto cell = m_cells.dequeue(identifier)) {
        cell->prepareForReuse();
        return cell;
    }
    return m_cells.make(identifier);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier_forIndexPath(const std::string& identifier, const NSIndexPath&)
{
    // Unlike the variant without a path, this one does not return null: an unknown identifier is
    // logged and gets a plain default cell.
    if (auto cell = dequeueReusableCellWithIdentifier(identifier))
        return cell;
    Log::error("UITableView: no cell class registered for \"{}\"", identifier);
    return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, identifier);
}

std::shared_ptr<UITableViewHeaderFooterView> UITableView::dequeueReusableHeaderFooterViewWithIdentifier(const std::string& identifier)
{
    if (auto view = m_headerFooters.dequeue(identifier)) {
        view->prepareForReuse();
        return view;
    }
    return m_headerFooters.make(identifier);
}

void UITableView::enqueueCell(const NSIndexPath& path, const std::shared_ptr<UITableViewCell>& cell)
{
    cell->removeFromSuperview();
    // Without a superview the parked cell has no natural next responder, so the table is set as
    // one.
    cell->setDetachedNextResponder(sharedView());
    cell->setHighlighted(false);
    // An open delete button must not travel with the cell to the next row that uses it.
    if (cell->showingDeleteConfirmation() || cell->swipeOffset() > 0)
        cell->setDeleteConfirmation(false, {});
    // Told before the cell enters the queue, so the delegate sees it while it still belongs to
    // this row.
    if (auto delegate = tableDelegate())
        delegate->tableView_didEndDisplayingCell_forRowAtIndexPath(*this, *cell, path);
    m_cells.enqueue(cell, cell->reuseIdentifier());
}

void UITableView::discardVisibleViews()
{
    // The cells move to a local map first, because enqueueCell calls the delegate, which may ask
    // the table for cells in the middle of this loop. The clear is needed since a moved-from map
    // has no promised contents.
    auto cells = std::move(m_visibleCells);
    m_visibleCells.clear();
    // Parked last row first: the queue hands out the newest first, so rows
    // laid out again from the top get back the cells they had.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        enqueueCell(it->first, it->second);
    discardSectionViews();
}

void UITableView::discardSectionViews()
{
    for (auto* views : { &m_visibleHeaders, &m_visibleFooters }) {
        auto discarded = std::move(*views);
        views->clear();
        for (const auto& [section, view] : discarded) {
            view->removeFromSuperview();
            // Views of other classes that a delegate supplied have no reuse identifier, so they
            // are released instead of parked.
            if (auto reusable = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(view))
                m_headerFooters.enqueue(reusable, reusable->reuseIdentifier());
        }
    }
}

// Data ------------------------------------------------------------------

void UITableView::loadIfNeeded()
{
    if (!m_loaded)
        reloadData();
}

void UITableView::reloadData()
{
    // Closing and unhighlighting look up cells by their old paths, so both come before the cells
    // are discarded and the geometry is rebuilt.
    closeDeleteConfirmation();
    unhighlight();
    // After a reload the same index path may stand for different data, so no selection is carried
    // over. The delegate is not told.
    m_selected.clear();
    discardVisibleViews();
    loadGeometry();
    setNeedsLayout();
}

CGFloat UITableView::defaultHeaderHeight(bool hasTitle, bool header) const
{
    CGFloat height = header ? m_sectionHeaderHeight : m_sectionFooterHeight;
    // With the initial heights, a plain section gets 22 with a title and 0 without. A grouped one
    // gets max(10, 38) = 38 with a title and 10 without, which leaves a gap between sections.
    if (m_style == UITableViewStyle::Plain)
        return hasTitle ? height : 0;
    return hasTitle ? std::max(height, kGroupedTitleHeight) : height;
}

TableGeometry::SectionSizes UITableView::sectionSizes(UITableViewDataSource* dataSource, UITableViewDelegate* delegate, long section)
{
    TableGeometry::SectionSizes sizes;
    long rows = std::max(0L, dataSource->tableView_numberOfRowsInSection(*this, section));
    sizes.rows.reserve(static_cast<size_t>(rows));
    for (long row = 0; row < rows; ++row) {
        // Asked for every row at load time, not just the visible ones, so a slow answer here is
        // paid once per row of the table.
        CGFloat answer = delegate ? delegate->tableView_heightForRowAtIndexPath(*this, { section, row }) : UITableViewAutomaticDimension;
        sizes.rows.push_back(heightOr(answer, m_rowHeight));
    }
    std::string headerTitle = dataSource->tableView_titleForHeaderInSection(*this, section);
    std::string footerTitle = dataSource->tableView_titleForFooterInSection(*this, section);
    // Only titles with text are stored; makeSectionView takes a missing entry to mean no title.
    if (!headerTitle.empty())
        m_headerTitles[section] = headerTitle;
    if (!footerTitle.empty())
        m_footerTitles[section] = footerTitle;
    CGFloat header = delegate ? delegate->tableView_heightForHeaderInSection(*this, section) : UITableViewAutomaticDimension;
    CGFloat footer = delegate ? delegate->tableView_heightForFooterInSection(*this, section) : UITableViewAutomaticDimension;
    // A height of 0 from the delegate wins even over a title, and layoutSectionViews then shows no
    // header.
    sizes.header = heightOr(header, defaultHeaderHeight(!headerTitle.empty(), true));
    sizes.footer = heightOr(footer, defaultHeaderHeight(!footerTitle.empty(), false));
    return sizes;
}

void UITableView::loadGeometry()
{
    // Set before the data source is asked: if it calls numberOfSections or a similar query from
    // its answer, loadIfNeeded must not start another reload. Such a query sees the previous
    // geometry.
    m_loaded = true;
    m_headerTitles.clear();
    m_footerTitles.clear();
    std::vector<TableGeometry::SectionSizes> sections;
    if (auto dataSource = this->dataSource()) {
        auto delegate = tableDelegate();
        // A negative count is treated as none.
        long count = std::max(0L, dataSource->numberOfSectionsInTableView(*this));
        for (long section = 0; section < count; ++section)
            sections.push_back(sectionSizes(dataSource.get(), delegate.get(), section));
    }
    m_geometry.setSections(std::move(sections));
    updateContentSize();
}

void UITableView::updateContentSize()
{
    setContentSize({ bounds().size.width, m_geometry.contentHeight() });
}

long UITableView::numberOfSections()
{
    loadIfNeeded();
    return m_geometry.numberOfSections();
}

long UITableView::numberOfRowsInSection(long section)
{
    loadIfNeeded();
    return m_geometry.numberOfRows(section);
}

// Updates -----------------------------------------------------------------

void UITableView::beginUpdates()
{
    // Calls may nest; changes are applied when the outermost endUpdates brings the depth back to
    // 0.
    ++m_updateDepth;
}

void UITableView::endUpdates()
{
    // An end without a begin is ignored, which keeps the depth from going below zero.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth > 0)
        return;
    // The batch is taken out and the member emptied before applying, so changes queued by a
    // callback start a new batch and do not mix with this one.
    IndexPathMap::Updates updates = std::move(m_pendingUpdates);
    m_pendingUpdates = {};
    applyUpdates(updates, m_pendingAnimation);
}

void UITableView::queueUpdate(const std::function<void(IndexPathMap::Updates&)>& change, UITableViewRowAnimation animation)
{
    // Outside an update block the depth goes 0, 1, 0 and the change is applied at once. Inside one
    // it goes 1, 2, 1 and the change waits for the others.
    beginUpdates();
    change(m_pendingUpdates);
    // A batch has one animation: the last one queued applies to all of its changes.
    m_pendingAnimation = animation;
    endUpdates();
}

void UITableView::insertRowsAtIndexPaths_withRowAnimation(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation)
{
    queueUpdate([&](auto& updates) { updates.insertedRows.insert(updates.insertedRows.end(), paths.begin(), paths.end()); }, animation);
}

void UITableView::deleteRowsAtIndexPaths_withRowAnimation(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation)
{
    queueUpdate([&](auto& updates) { updates.deletedRows.insert(updates.deletedRows.end(), paths.begin(), paths.end()); }, animation);
}

void UITableView::reloadRowsAtIndexPaths_withRowAnimation(const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation)
{
    queueUpdate([&](auto& updates) { updates.reloadedRows.insert(updates.reloadedRows.end(), paths.begin(), paths.end()); }, animation);
}

void UITableView::insertSections_withRowAnimation(const std::vector<long>& sections, UITableViewRowAnimation animation)
{
    queueUpdate([&](auto& updates) { updates.insertedSections.insert(updates.insertedSections.end(), sections.begin(), sections.end()); },
        animation);
}

void UITableView::deleteSections_withRowAnimation(const std::vector<long>& sections, UITableViewRowAnimation animation)
{
    queueUpdate([&](auto& updates) { updates.deletedSections.insert(updates.deletedSections.end(), sections.begin(), sections.end()); },
        animation);
}

void UITableView::reloadSections_withRowAnimation(const std::vector<long>& sections, UITableViewRowAnimation animation)
{
    queueUpdate([&](auto& updates) { updates.reloadedSections.insert(updates.reloadedSections.end(), sections.begin(), sections.end()); },
        animation);
}

void UITableView::applyUpdates(const IndexPathMap::Updates& updates, UITableViewRowAnimation animation)
{
    // Without loaded geometry there are no old counts to map from, and a full load reads the
    // current data anyway.
    if (!m_loaded) {
        reloadData();
        return;
    }
    // m_geometry still holds the counts from before the change, and the data source must already
    // give those from after it. With 5 rows, 2 deleted and 1 inserted, it has to answer 4;
    // otherwise no map is made and the table reloads.
    std::vector<long> newCounts;
    if (auto dataSource = this->dataSource()) {
        long sections = std::max(0L, dataSource->numberOfSectionsInTableView(*this));
        for (long section = 0; section < sections; ++section)
            newCounts.push_back(std::max(0L, dataSource->tableView_numberOfRowsInSection(*this, section)));
    }
    auto map = IndexPathMap::make(m_geometry.rowCounts(), newCounts, updates);
    if (!map) {
        Log::error("UITableView: the data source's counts do not match the inserted and deleted rows; reloading");
        reloadData();
        return;
    }
    // m_swipedRow and m_highlighted hold old index paths, so both are settled while m_visibleCells
    // is still keyed the old way.
    closeDeleteConfirmation();
    unhighlight();

    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> kept;
    auto cells = std::move(m_visibleCells);
    m_visibleCells.clear();
    // A cell whose row has a new path is kept under it: after an insert at row 0, the cell of row
    // 3 is found under row 4. Cells of rows without a new path are parked.
    for (const auto& [path, cell] : cells) {
        if (auto moved = map->newIndexPath(path))
            kept[*moved] = cell;
        else
            enqueueCell(path, cell);
    }
    m_visibleCells = std::move(kept);
    std::set<NSIndexPath> selected;
    // Selected rows outside the visible part are mapped too, so the selection follows its data and
    // not its position.
    for (const NSIndexPath& path : m_selected) {
        if (auto moved = map->newIndexPath(path))
            selected.insert(*moved);
    }
    m_selected = std::move(selected);

    // Section views are keyed by section number, which may have shifted, so they are made afresh
    // by the next layout.
    discardSectionViews();
    // Must come after the map, which needs the old counts, and before moveCells, which needs the
    // new positions.
    loadGeometry();

    // Kept cells still have their old frames here, so setting the new ones inside the animation
    // block makes them slide. Cells for new rows come with the next layout.
    auto moveCells = [this] {
        for (const auto& [path, cell] : m_visibleCells)
            cell->setFrame(rectForRowAtIndexPath(path));
    };
    if (animation == UITableViewRowAnimation::None)
        moveCells();
    else
        UIView::animateWithDuration_animations(UIScrollView::kAnimationDuration, moveCells);
    for (const auto& [path, cell] : m_visibleCells)
        cell->setSelected_animated(m_selected.count(path) > 0, false);
    setNeedsLayout();
}

// Geometry ----------------------------------------------------------------

CGRect UITableView::rectForSection(long section)
{
    loadIfNeeded();
    if (section < 0 || section >= m_geometry.numberOfSections())
        return CGRectZero;
    CGFloat top = m_geometry.sectionTop(section);
    return CGRectMake(0, top, bounds().size.width, m_geometry.sectionBottom(section) - top);
}

CGRect UITableView::rectForHeaderInSection(long section)
{
    // Gives the header's resting place at the top of its section; a floating header may be drawn
    // lower, as sectionViewFrame works out.
    loadIfNeeded();
    if (section < 0 || section >= m_geometry.numberOfSections())
        return CGRectZero;
    return CGRectMake(0, m_geometry.sectionTop(section), bounds().size.width, m_geometry.headerHeight(section));
}

CGRect UITableView::rectForFooterInSection(long section)
{
    loadIfNeeded();
    if (section < 0 || section >= m_geometry.numberOfSections())
        return CGRectZero;
    CGFloat height = m_geometry.footerHeight(section);
    // The footer is the last part of a section, so its top is found by going back from the
    // section's bottom.
    return CGRectMake(0, m_geometry.sectionBottom(section) - height, bounds().size.width, height);
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath)
{
    loadIfNeeded();
    // An index path outside the table gives an empty rect instead of reaching into the geometry.
    if (!m_geometry.contains(indexPath))
        return CGRectZero;
    return CGRectMake(0, m_geometry.rowTop(indexPath), bounds().size.width, m_geometry.rowHeight(indexPath));
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point)
{
    loadIfNeeded();
    // The right edge itself is outside, so a point at x equal to the width hits no row.
    if (point.x < 0 || point.x >= bounds().size.width)
        return std::nullopt;
    return m_geometry.rowAt(point.y);
}

std::vector<NSIndexPath> UITableView::indexPathsForRowsInRect(const CGRect& rect)
{
    loadIfNeeded();
    return m_geometry.rowsIn(CGRectGetMinY(rect), CGRectGetMaxY(rect));
}

// Visible views -----------------------------------------------------------

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells()
{
    // Pending layout runs first, so that the answer fits the current scroll position and data.
    layoutIfNeeded();
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& [path, cell] : m_visibleCells)
        cells.push_back(cell);
    return cells;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows()
{
    layoutIfNeeded();
    std::vector<NSIndexPath> paths;
    for (const auto& [path, cell] : m_visibleCells)
        paths.push_back(path);
    return paths;
}

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath)
{
    layoutIfNeeded();
    auto found = m_visibleCells.find(indexPath);
    // Null means the row is not on screen now or does not exist; no cell is made for the question.
    return found == m_visibleCells.end() ? nullptr : found->second;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell)
{
    // Compares addresses, so a parked cell has no index path even if it showed a row a moment ago.
    for (const auto& [path, visible] : m_visibleCells) {
        if (visible.get() == &cell)
            return path;
    }
    return std::nullopt;
}

UIView* UITableView::headerViewForSection(long section)
{
    layoutIfNeeded();
    auto found = m_visibleHeaders.find(section);
    return found == m_visibleHeaders.end() ? nullptr : found->second.get();
}

UIView* UITableView::footerViewForSection(long section)
{
    layoutIfNeeded();
    auto found = m_visibleFooters.find(section);
    return found == m_visibleFooters.end() ? nullptr : found->second.get();
}

// Layout ------------------------------------------------------------------

void UITableView::layoutSubviews()
{
    // A data source that asks for visible cells while it makes one must not
    // start a second pass over the same rows.
    if (m_layingOut)
        return;
    m_layingOut = true;
    // The order matters: positions come from the geometry, cells are inserted at the back, and
    // section views are brought to the front after them.
    loadIfNeeded();
    layoutTableHeaderAndFooter();
    layoutCells();
    layoutSectionViews();
    UIScrollView::layoutSubviews();
    m_layingOut = false;
}

void UITableView::layoutTableHeaderAndFooter()
{
    CGFloat width = bounds().size.width;
    // Both views are stretched to the table's width but keep their own height.
    if (m_tableHeaderView)
        m_tableHeaderView->setFrame(CGRectMake(0, 0, width, m_tableHeaderView->frame().size.height));
    if (m_tableFooterView)
        m_tableFooterView->setFrame(CGRectMake(0, m_geometry.tableFooterTop(), width, m_tableFooterView->frame().size.height));
}

void UITableView::layoutCells()
{
    // The origin of a scroll view's bounds is its scroll offset, so the top and bottom of this
    // rect are content coordinates.
    CGRect visible = bounds();
    std::vector<NSIndexPath> wanted = m_geometry.rowsIn(CGRectGetMinY(visible), CGRectGetMaxY(visible));
    // Park the cells that left first, so that the new rows get them.
    for (auto it = m_visibleCells.begin(); it != m_visibleCells.end();) {
        // The binary search relies on rowsIn listing the rows in ascending order.
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        // Path and cell are copied out because erasing destroys the map entry, and enqueueCell
        // still needs both.
        auto [path, cell] = *it;
        it = m_visibleCells.erase(it);
        enqueueCell(path, cell);
    }
    for (const NSIndexPath& path : wanted) {
        auto found = m_visibleCells.find(path);
        if (found != m_visibleCells.end()) {
            // Cells that stay get their frame again, since the width or the heights above them may
            // have changed.
            found->second->setFrame(rectForRowAtIndexPath(path));
            continue;
        }
        // The right side runs first, so while makeCell calls the data source and the delegate,
        // this row has no entry in the map.
        m_visibleCells[path] = makeCell(path);
    }
}

std::shared_ptr<UITableViewCell> UITableView::makeCell(const NSIndexPath& path)
{
    auto dataSource = this->dataSource();
    std::shared_ptr<UITableViewCell> cell = dataSource ? dataSource->tableView_cellForRowAtIndexPath(*this, path) : nullptr;
    // An empty cell fills the gap, so the row keeps its place and later lookups still find
    // something.
    if (!cell) {
        Log::error("UITableView: the data source gave no cell for row {} of section {}", path.row(), path.section());
        cell = std::make_shared<UITableViewCell>();
    }
    // Done before the delegate hears of the cell, so whatever it changes in willDisplay stays in
    // force.
    configureCell(*cell, path);
    // Index 0 puts the cell behind headers, footers and other views on top of the table.
    insertSubview_atIndex(cell, 0);
    if (auto delegate = tableDelegate())
        delegate->tableView_willDisplayCell_forRowAtIndexPath(*this, *cell, path);
    return cell;
}

void UITableView::configureCell(UITableViewCell& cell, const NSIndexPath& path)
{
    // A reused cell arrives with the state of its former row, so each of these values is set
    // again, including those that are off.
    cell.setSeparator(m_separatorStyle, m_separatorColor, m_separatorInset);
    cell.setEditingControl(editingControlFor(path));
    cell.setEditing(m_editing);
    cell.setHighlighted(false);
    cell.setSelected(m_selected.count(path) > 0);
    cell.setFrame(rectForRowAtIndexPath(path));
    cell.setNeedsLayout();
}

UITableViewCell::EditingControl UITableView::editingControlFor(const NSIndexPath& path)
{
    if (!m_editing)
        return UITableViewCell::EditingControl::None;
    // Selection marks take precedence: neither the data source nor the delegate is asked about the
    // row.
    if (m_allowsMultipleSelectionDuringEditing)
        return UITableViewCell::EditingControl::Selection;
    auto dataSource = this->dataSource();
    bool commits = dataSource && dataSource->respondsToSelector("tableView_commitEditingStyle_forRowAtIndexPath");
    // Without a method to commit the edit a control would do nothing, so none is shown. That test
    // comes first, so the source is not asked about rows it could not change.
    if (!commits || !dataSource->tableView_canEditRowAtIndexPath(*this, path))
        return UITableViewCell::EditingControl::None;
    auto delegate = tableDelegate();
    // With no delegate, an editable row is one that can be deleted.
    auto style = delegate ? delegate->tableView_editingStyleForRowAtIndexPath(*this, path) : UITableViewCellEditingStyle::Delete;
    switch (style) {
    case UITableViewCellEditingStyle::Delete: return UITableViewCell::EditingControl::Delete;
    case UITableViewCellEditingStyle::Insert: return UITableViewCell::EditingControl::Insert;
    case UITableViewCellEditingStyle::None: return UITableViewCell::EditingControl::None;
    }
    return UITableViewCell::EditingControl::None;
}

CGRect UITableView::sectionViewFrame(long section, bool header) const
{
    CGRect visible = bounds();
    CGFloat width = visible.size.width;
    CGFloat headerHeight = m_geometry.headerHeight(section);
    CGFloat footerHeight = m_geometry.footerHeight(section);
    CGFloat top = m_geometry.sectionTop(section);
    CGFloat bottom = m_geometry.sectionBottom(section);
    bool floats = m_style == UITableViewStyle::Plain;
    if (header) {
        CGFloat y = top;
        if (floats) {
            CGFloat visibleTop = visible.origin.y + contentInset().top;
            // Take a section from 100 to 400 with a 22-point header and no footer. With the
            // visible top at 50 the header rests at 100; at 250 it sticks at 250; at 390 it stops
            // at 400 - 22 = 378 and is pushed out with its section.
            y = std::min(std::max(top, visibleTop), std::max(top, bottom - footerHeight - headerHeight));
        }
        return CGRectMake(0, y, width, headerHeight);
    }
    CGFloat y = bottom - footerHeight;
    if (floats) {
        CGFloat visibleBottom = CGRectGetMaxY(visible) - contentInset().bottom;
        // The mirror case for a 22-point footer in that section under a 22-point header: with the
        // visible bottom at 300 it sticks at 278. At 130 it would be at 108, but the header's
        // space holds it at 122.
        y = std::max(std::min(y, visibleBottom - footerHeight), top + headerHeight);
    }
    return CGRectMake(0, y, width, footerHeight);
}

void UITableView::layoutSectionViews()
{
    CGRect visible = bounds();
    std::vector<long> sections = m_geometry.sectionsIn(CGRectGetMinY(visible), CGRectGetMaxY(visible));
    for (bool header : { true, false }) {
        auto& views = header ? m_visibleHeaders : m_visibleFooters;
        std::map<long, std::shared_ptr<UIView>> shown;
        for (long section : sections) {
            CGFloat height = header ? m_geometry.headerHeight(section) : m_geometry.footerHeight(section);
            CGRect frame = sectionViewFrame(section, header);
            // The test uses the floated frame, because a section can be partly visible while its
            // header or footer is not.
            if (height <= 0 || !CGRectIntersectsRect(frame, visible))
                continue;
            auto found = views.find(section);
            std::shared_ptr<UIView> view = found != views.end() ? found->second : makeSectionView(section, header);
            // Views still in use are taken out of the old map, so what remains in it after the
            // loop has left the screen and is parked.
            if (found != views.end())
                views.erase(found);
            // With neither a delegate view nor a title the space stays empty; the height still
            // counts in the geometry.
            if (!view)
                continue;
            view->setFrame(frame);
            if (view->superview() != this)
                addSubview(view);
            shown[section] = view;
        }
        for (const auto& [section, view] : views) {
            view->removeFromSuperview();
            if (auto reusable = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(view))
                m_headerFooters.enqueue(reusable, reusable->reuseIdentifier());
        }
        views = std::move(shown);
    }
    // Floating headers stay above the rows that pass under them.
    for (auto* views : { &m_visibleFooters, &m_visibleHeaders }) {
        // Footers are raised first, so a header ends up on top where the two overlap.
        for (const auto& [section, view] : *views)
            bringSubviewToFront(view.get());
    }
}

std::shared_ptr<UIView> UITableView::makeSectionView(long section, bool header)
{
    // A view from the delegate wins; the title is used just when it gives none.
    if (auto delegate = tableDelegate()) {
        auto view = header ? delegate->tableView_viewForHeaderInSection(*this, section) : delegate->tableView_viewForFooterInSection(*this, section);
        if (view)
            return view;
    }
    const auto& titles = header ? m_headerTitles : m_footerTitles;
    auto title = titles.find(section);
    if (title == titles.end())
        return nullptr;
    auto view = dequeueReusableHeaderFooterViewWithIdentifier(kTitleViewIdentifier);
    // The queue may have nothing for the table's own identifier, in which case the view is made
    // directly.
    if (!view)
        view = std::make_shared<UITableViewHeaderFooterView>(kTitleViewIdentifier);
    view->setGroupedLook(m_style == UITableViewStyle::Grouped);
    view->textLabel()->setText(title->second);
    return view;
}

void UITableView::scrollToRowAtIndexPath_atScrollPosition_animated(const NSIndexPath& indexPath, UITableViewScrollPosition position,
    bool animated)
{
    loadIfNeeded();
    if (!m_geometry.contains(indexPath)) {
        Log::error("UITableView: no row {} in section {} to scroll to", indexPath.row(), indexPath.section());
        return;
    }
    CGRect row = rectForRowAtIndexPath(indexPath);
    UIEdgeInsets inset = contentInset();
    // In the plain style the header floats over the top of the rows, so a row scrolled to the top
    // must stop below it.
    CGFloat floatingHeader = m_style == UITableViewStyle::Plain ? m_geometry.headerHeight(indexPath.section()) : 0;
    CGFloat visibleHeight = bounds().size.height - inset.top - inset.bottom;
    CGFloat offset = contentOffset().y;
    // For a row from 1000 to 1044, a 22-point header, a top inset of 64 and bounds 568 high,
    // visibleHeight is 504. The top offset is 1000 - 22 - 64 = 914 and the bottom offset is 1044 -
    // 504 - 64 = 476.
    CGFloat top = CGRectGetMinY(row) - floatingHeader - inset.top;
    CGFloat bottom = CGRectGetMaxY(row) - visibleHeight - inset.top;
    CGFloat target = offset;
    switch (position) {
    case UITableViewScrollPosition::Top:
        target = top;
        break;
    case UITableViewScrollPosition::Middle:
        target = CGRectGetMidY(row) - visibleHeight / 2 - inset.top;
        break;
    case UITableViewScrollPosition::Bottom:
        target = bottom;
        break;
    case UITableViewScrollPosition::None:
        // Scrolls as little as possible: with the offsets above, anything from 476 to 914 already
        // shows the row and stays. A larger offset goes back to 914 and a smaller one on to 476.
        if (offset > top)
            target = top;
        else if (offset < bottom)
            target = bottom;
        break;
    }
    CGPoint minimum = minimumContentOffset();
    CGPoint maximum = maximumContentOffset();
    // Rows near the ends cannot reach the wanted position, so the target stops at the scroll
    // limits. std::clamp requires that the minimum is not above the maximum.
    target = std::clamp(target, minimum.y, maximum.y);
    setContentOffset_animated({ contentOffset().x, target }, animated);
}

// Selection ---------------------------------------------------------------

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() const
{
    if (m_selected.empty())
        return std::nullopt;
    // The set is sorted, so with several rows selected this is the first in table order, not the
    // latest one chosen.
    return *m_selected.begin();
}

std::vector<NSIndexPath> UITableView::indexPathsForSelectedRows() const
{
    return { m_selected.begin(), m_selected.end() };
}

void UITableView::setRowSelected(const NSIndexPath& path, bool selected, bool animated)
{
    // The set is the record and the cell just mirrors it. A row off screen is marked here and
    // shown as selected when configureCell prepares its cell.
    if (selected)
        m_selected.insert(path);
    else
        m_selected.erase(path);
    auto cell = m_visibleCells.find(path);
    if (cell != m_visibleCells.end())
        cell->second->setSelected_animated(selected, animated);
}

void UITableView::selectRowAtIndexPath_animated_scrollPosition(const std::optional<NSIndexPath>& indexPath, bool animated,
    UITableViewScrollPosition position)
{
    loadIfNeeded();
    // An unknown row leaves the present selection untouched.
    if (indexPath && !m_geometry.contains(*indexPath))
        return;
    // No index path means clear everything, even while several rows may be selected.
    if (!indexPath || !multipleSelectionNow()) {
        // Iterates over a copy, because setRowSelected erases from the set.
        for (const NSIndexPath& path : indexPathsForSelectedRows()) {
            if (path != indexPath)
                setRowSelected(path, false, animated);
        }
    }
    if (!indexPath)
        return;
    setRowSelected(*indexPath, true, animated);
    // Here None means do not scroll at all, while the scroll method itself reads it as the
    // shortest scroll.
    if (position != UITableViewScrollPosition::None)
        scrollToRowAtIndexPath_atScrollPosition_animated(*indexPath, position, animated);
}

void UITableView::deselectRowAtIndexPath_animated(const NSIndexPath& indexPath, bool animated)
{
    setRowSelected(indexPath, false, animated);
}

bool UITableView::multipleSelectionNow() const
{
    // Each mode has its own setting, so allowing several rows in normal use does not carry over to
    // editing.
    return m_editing ? m_allowsMultipleSelectionDuringEditing : m_allowsMultipleSelection;
}

bool UITableView::selectsOnTap() const
{
    if (!m_editing)
        return m_allowsSelection;
    return m_allowsMultipleSelectionDuringEditing || m_allowsSelectionDuringEditing;
}

void UITableView::selectByTap(const NSIndexPath& path)
{
    // The delegate may drop the table from inside these calls; the reference keeps it alive to the
    // end.
    auto keepAlive = sharedView();
    bool multiple = multipleSelectionNow();
    // When several rows may be selected, tapping a selected one takes it out again.
    if (multiple && m_selected.count(path)) {
        deselectByTap(path);
        return;
    }
    auto delegate = tableDelegate();
    // The delegate can refuse with no value or answer with another row, so its answer is checked
    // against the geometry before use.
    std::optional<NSIndexPath> target = delegate ? delegate->tableView_willSelectRowAtIndexPath(*this, path) : path;
    if (!target || !m_geometry.contains(*target))
        return;
    if (!multiple) {
        for (const NSIndexPath& selected : indexPathsForSelectedRows()) {
            // The target is not deselected first, so tapping a selected row leaves it selected and
            // reports didSelect again.
            if (selected != *target)
                deselectByTap(selected);
        }
    }
    // Recorded before the callback, so the delegate finds the row already among the selected ones.
    setRowSelected(*target, true, false);
    if (delegate)
        delegate->tableView_didSelectRowAtIndexPath(*this, *target);
}

void UITableView::deselectByTap(const NSIndexPath& path)
{
    auto delegate = tableDelegate();
    std::optional<NSIndexPath> target = delegate ? delegate->tableView_willDeselectRowAtIndexPath(*this, path) : path;
    // The delegate may name another row here too; one that is not selected is ignored and nothing
    // is reported.
    if (!target || !m_selected.count(*target))
        return;
    setRowSelected(*target, false, false);
    if (delegate)
        delegate->tableView_didDeselectRowAtIndexPath(*this, *target);
}

void UITableView::unhighlight()
{
    if (!m_highlighted)
        return;
    NSIndexPath path = *m_highlighted;
    // Cleared before the delegate is called, so a reload from that callback does not unhighlight
    // the same row twice.
    m_highlighted.reset();
    auto cell = m_visibleCells.find(path);
    if (cell != m_visibleCells.end())
        cell->second->setHighlighted(false);
    if (auto delegate = tableDelegate())
        delegate->tableView_didUnhighlightRowAtIndexPath(*this, path);
}

// Touches ---------------------------------------------------------------

void UITableView::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent*)
{
    // A touch that halts a moving table is not a tap on the row beneath it.
    if (touches.empty() || touchStoppedScrolling())
        return;
    // While a row stands open, a touch just closes it and selects nothing.
    if (m_swipeOpen) {
        closeDeleteConfirmation();
        return;
    }
    std::optional<NSIndexPath> path = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (!path || !selectsOnTap())
        return;
    auto delegate = tableDelegate();
    if (delegate && !delegate->tableView_shouldHighlightRowAtIndexPath(*this, *path))
        return;
    unhighlight();
    // The location is taken relative to no view, because the table's own coordinates shift as it
    // scrolls. Highlighting is left to the callback, which may not have run by the time the finger
    // lifts.
    m_touch.begin(*this, *path, touches.front()->locationInView(nullptr), [this](const NSIndexPath& row) { highlightRow(row); });
}

void UITableView::highlightRow(const NSIndexPath& path)
{
    m_highlighted = path;
    if (auto cell = m_visibleCells.find(path); cell != m_visibleCells.end())
        cell->second->setHighlighted(true);
    if (auto delegate = tableDelegate())
        delegate->tableView_didHighlightRowAtIndexPath(*this, path);
}

void UITableView::touchesMoved_withEvent(const UITouchSet& touches, const UIEvent*)
{
    if (!touches.empty() && !m_touch.move(touches.front()->locationInView(nullptr)))
        unhighlight();
}

void UITableView::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent*)
{
    std::optional<NSIndexPath> path = m_touch.end();
    if (!path || touches.empty())
        return;
    // A quick tap can end before the highlight came; it is given now, so the delegate hears
    // highlight and unhighlight before the selection.
    if (!m_highlighted)
        highlightRow(*path);
    // Found before unhighlight, whose delegate call might change the rows. A finger lifted over a
    // different row selects nothing.
    std::optional<NSIndexPath> lifted = indexPathForRowAtPoint(touches.front()->locationInView(this));
    unhighlight();
    if (lifted == path)
        selectByTap(*path);
}

void UITableView::touchesCancelled_withEvent(const UITouchSet&, const UIEvent*)
{
    m_touch.cancel();
    unhighlight();
}

// Editing -----------------------------------------------------------------

void UITableView::setEditing_animated(bool editing, bool animated)
{
    if (m_editing == editing)
        return;
    // Closed while the old mode still holds, so the end of the swipe edit is reported before the
    // switch.
    closeDeleteConfirmation();
    m_editing = editing;
    // The selection is dropped both on entering and on leaving, without telling the delegate.
    // m_editing has already changed because editingControlFor below reads it.
    for (const NSIndexPath& path : indexPathsForSelectedRows())
        setRowSelected(path, false, false);
    for (const auto& [path, cell] : m_visibleCells) {
        cell->setEditingControl(editingControlFor(path));
        cell->setEditing_animated(editing, animated);
    }
}

bool UITableView::offersSwipeDelete(const NSIndexPath& path)
{
    auto dataSource = this->dataSource();
    // While editing, deletion goes through the cell's control, so the swipe is not offered.
    if (m_editing || !dataSource || !dataSource->respondsToSelector("tableView_commitEditingStyle_forRowAtIndexPath"))
        return false;
    if (!dataSource->tableView_canEditRowAtIndexPath(*this, path))
        return false;
    auto delegate = tableDelegate();
    auto style = delegate ? delegate->tableView_editingStyleForRowAtIndexPath(*this, path) : UITableViewCellEditingStyle::Delete;
    return style == UITableViewCellEditingStyle::Delete;
}

bool UITableView::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer)
{
    if (&recognizer != m_swipe.get())
        return UIScrollView::gestureRecognizerShouldBegin(recognizer);
    CGPoint translation = m_swipe->translationInView(this);
    // A move of (-12, 5) counts as leftward; (-12, 12) does not, as the sideways part must be the
    // larger.
    bool leftward = translation.x < 0 && std::fabs(translation.x) > std::fabs(translation.y);
    if (!leftward || isDragging() || isDecelerating())
        return false;
    std::optional<NSIndexPath> path = indexPathForRowAtPoint(m_swipe->locationInView(this));
    if (!path || !offersSwipeDelete(*path))
        return false;
    // Kept apart from m_swipedRow, which may still name another open row that handleSwipe has to
    // close first.
    m_swipeCandidate = path;
    return true;
}

UITableViewCell* UITableView::swipedCell()
{
    if (!m_swipedRow)
        return nullptr;
    auto found = m_visibleCells.find(*m_swipedRow);
    // The row can lose its cell by scrolling away, so callers must expect null.
    return found == m_visibleCells.end() ? nullptr : found->second.get();
}

// The row slides with the finger; let go past half the button it stays
// open on the button, else it closes.
void UITableView::handleSwipe()
{
    auto keepAlive = sharedView();
    auto delegate = tableDelegate();
    if (m_swipe->state() == UIGestureRecognizerState::Began) {
        // The previous row is closed before the new one is stored, because closing resets
        // m_swipedRow.
        closeDeleteConfirmation();
        m_swipedRow = m_swipeCandidate;
        if (m_swipedRow && delegate)
            delegate->tableView_willBeginEditingRowAtIndexPath(*this, *m_swipedRow);
    }
    UITableViewCell* cell = swipedCell();
    if (!cell)
        return;
    // The sign is turned round so that travel to the left is positive.
    CGFloat travel = -m_swipe->translationInView(this).x;
    switch (m_swipe->state()) {
    case UIGestureRecognizerState::Began:
    case UIGestureRecognizerState::Changed:
        // The button is created once per swipe, so the delegate is asked for its title once and
        // not on every move.
        if (!cell->deleteButton()) {
            std::string title = delegate ? delegate->tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(*this, *m_swipedRow) : "Delete";
            cell->setDeleteConfirmation(true, title);
        }
        cell->setSwipeOffset(travel);
        break;
    case UIGestureRecognizerState::Ended: {
        // With a button 80 points wide, 40 points of travel open it; a fast enough flick to the
        // left does so after any distance.
        bool opens = travel >= cell->deleteButtonWidth() / 2 || m_swipe->velocityInView(this).x < -UIScrollView::kPagingFlickVelocity;
        if (opens)
            openDeleteConfirmation(*m_swipedRow);
        else
            closeDeleteConfirmation();
        break;
    }
    case UIGestureRecognizerState::Cancelled:
        closeDeleteConfirmation();
        break;
    default:
        break;
    }
}

void UITableView::openDeleteConfirmation(const NSIndexPath& path)
{
    m_swipedRow = path;
    m_swipeOpen = true;
    UITableViewCell* cell = swipedCell();
    if (!cell)
        return;
    auto delegate = tableDelegate();
    std::string title = delegate ? delegate->tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(*this, path) : "Delete";
    // The block captures locals by reference, so it has to run before this method returns. Laying
    // out inside it makes the change of position part of the animation.
    UIView::animateWithDuration_animations(UIScrollView::kAnimationDuration, [&] {
        cell->setDeleteConfirmation(true, title);
        cell->layoutIfNeeded();
    });
}

void UITableView::closeDeleteConfirmation()
{
    if (!m_swipedRow)
        return;
    // The row is copied and the state cleared first, so a callback that closes again returns at
    // once.
    std::optional<NSIndexPath> row = m_swipedRow;
    m_swipedRow.reset();
    m_swipeOpen = false;
    auto found = m_visibleCells.find(*row);
    if (found != m_visibleCells.end()) {
        UITableViewCell* cell = found->second.get();
        UIView::animateWithDuration_animations(UIScrollView::kAnimationDuration, [cell] {
            cell->setDeleteConfirmation(false, {});
            cell->layoutIfNeeded();
        });
    }
    // Reported even when the cell has left the screen, so each row that was opened also gets its
    // end call.
    if (auto delegate = tableDelegate())
        delegate->tableView_didEndEditingRowAtIndexPath(*this, row);
}

void UITableView::editingControlTapped(UITableViewCell& cell)
{
    std::optional<NSIndexPath> path = indexPathForCell(cell);
    if (!path || !m_editing)
        return;
    auto dataSource = this->dataSource();
    if (!dataSource)
        return;
    auto delegate = tableDelegate();
    auto style = delegate ? delegate->tableView_editingStyleForRowAtIndexPath(*this, *path) : UITableViewCellEditingStyle::Delete;
    // An insert is committed straight away, while a delete first shows its confirmation button.
    if (style == UITableViewCellEditingStyle::Insert) {
        dataSource->tableView_commitEditingStyle_forRowAtIndexPath(*this, style, *path);
        return;
    }
    // A second tap on the control of the open row closes it.
    if (m_swipeOpen && m_swipedRow == path) {
        closeDeleteConfirmation();
        return;
    }
    closeDeleteConfirmation();
    openDeleteConfirmation(*path);
}

void UITableView::deleteConfirmationTapped(UITableViewCell& cell)
{
    auto keepAlive = sharedView();
    // Looked up before the commit, which may delete the row and park this cell.
    std::optional<NSIndexPath> path = indexPathForCell(cell);
    auto dataSource = this->dataSource();
    if (!path || !dataSource)
        return;
    dataSource->tableView_commitEditingStyle_forRowAtIndexPath(*this, UITableViewCellEditingStyle::Delete, *path);
    // Deleting the row through the table has already closed it, and this call then does nothing.
    // It is needed when the data source leaves the row in place.
    closeDeleteConfirmation();
}

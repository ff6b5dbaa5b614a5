/*
 * Shows the elements a layout places inside the current bounds, making or reusing views as they
 * come into sight and parking them as they leave. A layout pass goes in a fixed order: item counts
 * from the data source, then the layout's preparation, then a comparison of the wanted elements
 * with m_visible. Updates carry m_visible, m_selected and m_counts over to the new index paths
 * together, since the three must describe the same state of the data. Touches pass through a
 * tracker to a highlight and, on lift, to a selection, with the delegate asked or told along the
 * way.
 */
#include "platform/ui/UICollectionView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/UITouch.h"

#include <algorithm>

UICollectionView::UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UIScrollView(frame)
{
    setBackgroundColor(UIColor::blackColor());
    setCollectionViewLayout(std::move(layout));
}

UICollectionView::~UICollectionView()
{
    // The layout is shared and may outlive this view, so its pointer back is cleared here.
    if (m_layout)
        m_layout->setCollectionView(nullptr);
}

void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout)
{
    // Detach the old layout before attaching the new one. In this order, setting the same layout
    // again still ends with its pointer aimed at this view.
    if (m_layout)
        m_layout->setCollectionView(nullptr);
    m_layout = std::move(layout);
    if (m_layout)
        m_layout->setCollectionView(this);
    layoutWasInvalidated();
}

void UICollectionView::setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource)
{
    m_dataSource = std::move(dataSource);
    // Nothing is read yet: the next layout pass or count query finds m_loaded false and goes
    // through reloadData.
    m_loaded = false;
    setNeedsLayout();
}

void UICollectionView::delegateDidChange()
{
    // A delegate that is not a collection view delegate casts to null, and collectionDelegate()
    // then returns null, which callers check before use.
    m_collectionDelegate = std::dynamic_pointer_cast<UICollectionViewDelegate>(delegate());
    layoutWasInvalidated();
}

void UICollectionView::layoutWasInvalidated()
{
    // Only marks the layout stale. The work waits for prepareLayoutIfNeeded, so several
    // invalidations in a row cost one preparation.
    m_layoutValid = false;
    setNeedsLayout();
}

// Reuse -----------------------------------------------------------------

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCellWithReuseIdentifier_forIndexPath(const std::string& identifier,
    const NSIndexPath&)
{
    if (auto cell = m_cells.dequeue(identifier)) {
        // Only a parked cell still carries an earlier item's state; a newly made one skips this
        // call.
        cell->prepareForReuse();
        return cell;
    }
    if (auto cell = m_cells.make(identifier))
        return cell;
    Log::error("UICollectionView: no cell class registered for \"{}\"", identifier);
    auto cell = std::make_shared<UICollectionViewCell>();
    // The identifier lets enqueueElement park this plain cell under the same name as a registered
    // one.
    cell->setReuseIdentifier(identifier);
    return cell;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryViewOfKind_withReuseIdentifier_forIndexPath(
    const std::string& kind, const std::string& identifier, const NSIndexPath&)
{
    // Kind and identifier together name the queue, so a header and a footer may share an
    // identifier. The view itself keeps the bare identifier, and enqueueElement builds the same
    // key again from it.
    std::string key = supplementaryKey(kind, identifier);
    if (auto view = m_supplementaryViews.dequeue(key)) {
        view->prepareForReuse();
        return view;
    }
    if (auto view = m_supplementaryViews.make(key))
        return view;
    Log::error("UICollectionView: no {} class registered for \"{}\"", kind, identifier);
    auto view = std::make_shared<UICollectionReusableView>();
    view->setReuseIdentifier(identifier);
    return view;
}

void UICollectionView::enqueueElement(const ElementKey& key, const std::shared_ptr<UICollectionReusableView>& view)
{
    view->removeFromSuperview();
    view->setDetachedNextResponder(sharedView());
    if (key.category == UICollectionElementCategory::SupplementaryView) {
        // Without an identifier there is no key that a later dequeue could ask for, so the view is
        // not parked.
        if (!view->reuseIdentifier().empty())
            m_supplementaryViews.enqueue(view, supplementaryKey(key.kind, view->reuseIdentifier()));
        return;
    }
    // The cast holds because makeElement stores only cells under the Cell category, and
    // applyUpdates changes a key's index path but not its category.
    auto cell = std::static_pointer_cast<UICollectionViewCell>(view);
    cell->setHighlighted(false);
    // The delegate hears of the cell before it is parked, while its contents are untouched. During
    // an update, key.indexPath is the item's path from before the update.
    if (auto delegate = collectionDelegate())
        delegate->collectionView_didEndDisplayingCell_forItemAtIndexPath(*this, *cell, key.indexPath);
    m_cells.enqueue(cell, cell->reuseIdentifier());
}

void UICollectionView::discardVisibleElements()
{
    // The map is emptied before the loop, so a delegate called from enqueueElement finds no
    // visible views and cannot disturb the iteration. The clear() is needed because a moved-from
    // map has an unspecified content.
    auto visible = std::move(m_visible);
    m_visible.clear();
    for (const auto& [key, view] : visible)
        enqueueElement(key, view);
}

// Data ------------------------------------------------------------------

std::vector<long> UICollectionView::currentCounts()
{
    // One entry per section, holding its item count: {3, 0} is two sections, the second empty.
    // Negative answers become 0, and a missing data source gives no sections.
    std::vector<long> counts;
    auto dataSource = this->dataSource();
    if (!dataSource)
        return counts;
    long sections = std::max(0L, dataSource->numberOfSectionsInCollectionView(*this));
    for (long section = 0; section < sections; ++section)
        counts.push_back(std::max(0L, dataSource->collectionView_numberOfItemsInSection(*this, section)));
    return counts;
}

void UICollectionView::loadIfNeeded()
{
    if (!m_loaded)
        reloadData();
}

void UICollectionView::reloadData()
{
    // Comes first because it needs the old m_visible to find the highlighted cell, which
    // discardVisibleElements is about to empty.
    unhighlight();
    m_touch.cancel();
    m_selected.clear();
    discardVisibleElements();
    // Set before the counts are read. A data source that calls numberOfSections while answering
    // would otherwise re-enter reloadData without end; this way it gets the previous counts.
    m_loaded = true;
    m_counts = currentCounts();
    layoutWasInvalidated();
    prepareLayoutIfNeeded();
}

long UICollectionView::numberOfSections()
{
    loadIfNeeded();
    return static_cast<long>(m_counts.size());
}

long UICollectionView::numberOfItemsInSection(long section)
{
    loadIfNeeded();
    // Covers a negative section too, so callers may pass an unchecked index and get 0.
    if (section < 0 || section >= static_cast<long>(m_counts.size()))
        return 0;
    return m_counts[static_cast<size_t>(section)];
}

void UICollectionView::prepareLayoutIfNeeded()
{
    if (!m_layout)
        return;
    // A valid layout is still asked about the present bounds on every call, which is how scrolling
    // or resizing can lead to a new preparation.
    if (m_layoutValid && !m_layout->shouldInvalidateLayoutForBoundsChange(bounds()))
        return;
    // Set before prepareLayout, so that a layout which invalidates itself while preparing leaves
    // the flag false and is prepared again later. Setting it afterwards would lose that request.
    m_layoutValid = true;
    m_layout->prepareLayout();
    setContentSize(m_layout->collectionViewContentSize());
}

// Updates -----------------------------------------------------------------

void UICollectionView::queueUpdate(const std::function<void(IndexPathMap::Updates&)>& change)
{
    // Inside a batch the change is only collected. Outside one, with m_updateDepth at 0, it is
    // applied at once as a batch of its own.
    change(m_pendingUpdates);
    if (m_updateDepth > 0)
        return;
    // The pending list is emptied before it is applied, so updates requested from a callback start
    // a fresh list instead of repeating these.
    IndexPathMap::Updates updates = std::move(m_pendingUpdates);
    m_pendingUpdates = {};
    applyUpdates(updates, nullptr);
}

void UICollectionView::insertItemsAtIndexPaths(const std::vector<NSIndexPath>& paths)
{
    queueUpdate([&](auto& updates) { updates.insertedRows.insert(updates.insertedRows.end(), paths.begin(), paths.end()); });
}

void UICollectionView::deleteItemsAtIndexPaths(const std::vector<NSIndexPath>& paths)
{
    queueUpdate([&](auto& updates) { updates.deletedRows.insert(updates.deletedRows.end(), paths.begin(), paths.end()); });
}

void UICollectionView::reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& paths)
{
    queueUpdate([&](auto& updates) { updates.reloadedRows.insert(updates.reloadedRows.end(), paths.begin(), paths.end()); });
}

void UICollectionView::moveItemAtIndexPath_toIndexPath(const NSIndexPath& from, const NSIndexPath& to)
{
    queueUpdate([&](auto& updates) { updates.movedRows.emplace_back(from, to); });
}

void UICollectionView::insertSections(const std::vector<long>& sections)
{
    queueUpdate([&](auto& updates) { updates.insertedSections.insert(updates.insertedSections.end(), sections.begin(), sections.end()); });
}

void UICollectionView::deleteSections(const std::vector<long>& sections)
{
    queueUpdate([&](auto& updates) { updates.deletedSections.insert(updates.deletedSections.end(), sections.begin(), sections.end()); });
}

void UICollectionView::reloadSections(const std::vector<long>& sections)
{
    queueUpdate([&](auto& updates) { updates.reloadedSections.insert(updates.reloadedSections.end(), sections.begin(), sections.end()); });
}

void UICollectionView::performBatchUpdates_completion(const std::function<void()>& updates, std::function<void(bool finished)> completion)
{
    ++m_updateDepth;
    if (updates)
        updates();
    // Only the outermost batch applies the changes. With one batch inside another the depth goes
    // 1, 2, 1, 0, and the collected updates are applied at 0.
    if (--m_updateDepth > 0)
        return;
    IndexPathMap::Updates pending = std::move(m_pendingUpdates);
    m_pendingUpdates = {};
    applyUpdates(pending, std::move(completion));
}

void UICollectionView::applyUpdates(const IndexPathMap::Updates& updates, std::function<void(bool)> completion)
{
    // Delegate callbacks below may drop the last outside reference to this view; this one keeps it
    // alive until the method returns.
    auto keepAlive = sharedView();
    std::optional<IndexPathMap> map;
    std::vector<long> newCounts = currentCounts();
    // Before the first load m_counts says nothing about the data, so there is no old state to map
    // from and the update becomes a plain reload. After it, old counts {3} with one item inserted
    // fit new counts {4}.
    if (m_loaded)
        map = IndexPathMap::make(m_counts, newCounts, updates);
    if (!map) {
        if (m_loaded)
            Log::error("UICollectionView: the data source's counts do not match the inserted and deleted items; reloading");
        reloadData();
        // There is nothing to animate, but the completion still arrives through the animation
        // call, as it does after a successful update.
        UIView::animateWithDuration_animations_completion(0, nullptr, std::move(completion));
        return;
    }
    // The highlight and the tracked touch hold old index paths, so both are ended while m_visible
    // still uses those paths.
    unhighlight();
    m_touch.cancel();

    std::map<ElementKey, std::shared_ptr<UICollectionReusableView>> kept;
    auto visible = std::move(m_visible);
    m_visible.clear();
    // Files the surviving views under their new paths. With an item inserted at the front of
    // section 0, the cell for item 2 is kept under item 3. A supplementary view keeps its item
    // number and follows only its section. What has no new place is parked under its old key.
    for (const auto& [key, view] : visible) {
        ElementKey moved = key;
        std::optional<long> section = map->newSection(key.indexPath.section());
        if (key.category == UICollectionElementCategory::Cell) {
            auto path = map->newIndexPath(key.indexPath);
            section = path ? std::optional<long>(path->section()) : std::nullopt;
            if (path)
                moved.indexPath = *path;
        } else if (section) {
            moved.indexPath = { *section, key.indexPath.item() };
        }
        if (section)
            kept[moved] = view;
        else
            enqueueElement(key, view);
    }
    m_visible = std::move(kept);
    std::set<NSIndexPath> selected;
    for (const NSIndexPath& path : m_selected) {
        // Selected items that no longer have a path drop out of the selection, without a call to
        // the delegate.
        if (auto moved = map->newIndexPath(path))
            selected.insert(*moved);
    }
    m_selected = std::move(selected);
    // The old counts were needed for the map; the new ones must be in place before the layout is
    // prepared, as it may ask for them.
    m_counts = std::move(newCounts);
    layoutWasInvalidated();
    prepareLayoutIfNeeded();

    // The layout has already been prepared for the new data, so the kept views still stand at
    // their old places and move to the new ones inside the animation block. Newly arrived items
    // get their views in the layout pass requested below.
    UIView::animateWithDuration_animations_completion(UIScrollView::kAnimationDuration, [this] {
        for (const auto& [key, view] : m_visible) {
            if (auto attributes = attributesFor(key))
                view->applyLayoutAttributes(*attributes);
        }
    }, std::move(completion));
    for (const auto& [key, view] : m_visible) {
        if (key.category == UICollectionElementCategory::Cell)
            std::static_pointer_cast<UICollectionViewCell>(view)->setSelected(m_selected.count(key.indexPath) > 0);
    }
    setNeedsLayout();
}

// Layout ------------------------------------------------------------------

UICollectionView::ElementKey UICollectionView::keyFor(const UICollectionViewLayoutAttributes& attributes)
{
    // visibleCell looks cells up with an empty kind, so a layout must leave the kind empty in a
    // cell's attributes or the cell will not be found.
    return { attributes.representedElementCategory, attributes.representedElementKind, attributes.indexPath };
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::attributesFor(const ElementKey& key) const
{
    // Neither loads nor prepares anything; callers do that first, or they would get places from
    // before the last change.
    if (!m_layout)
        return std::nullopt;
    if (key.category == UICollectionElementCategory::Cell)
        return m_layout->layoutAttributesForItemAtIndexPath(key.indexPath);
    return m_layout->layoutAttributesForSupplementaryViewOfKind_atIndexPath(key.kind, key.indexPath);
}

void UICollectionView::layoutSubviews()
{
    // A data source that asks for visible cells while it makes one must not
    // start a second pass over the same items.
    if (m_layingOut)
        return;
    m_layingOut = true;
    // The layout may read the counts while it prepares, and it must be prepared before it is asked
    // what lies in the bounds.
    loadIfNeeded();
    prepareLayoutIfNeeded();
    updateVisibleElements();
    UIScrollView::layoutSubviews();
    m_layingOut = false;
}

void UICollectionView::updateVisibleElements()
{
    if (!m_layout)
        return;
    std::map<ElementKey, UICollectionViewLayoutAttributes> wanted;
    // keyFor copies what it needs, and the attributes are moved from only inside emplace, so the
    // order in which the arguments are evaluated does not matter. If a layout returns the same
    // element twice, the first one stays.
    for (auto& attributes : m_layout->layoutAttributesForElementsInRect(bounds()))
        wanted.emplace(keyFor(attributes), std::move(attributes));
    // Park what left first, so that what comes gets it.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        // These are copies, because erase destroys the map entry and enqueueElement still needs
        // both the key and the view.
        auto [key, view] = *it;
        it = m_visible.erase(it);
        enqueueElement(key, view);
    }
    for (const auto& [key, attributes] : wanted) {
        auto found = m_visible.find(key);
        if (found != m_visible.end()) {
            // Views that stay get their attributes again on each pass, since the layout may have
            // moved or faded them.
            found->second->applyLayoutAttributes(attributes);
            continue;
        }
        // The view enters m_visible only after makeElement returns, so cellForItemAtIndexPath does
        // not find a cell from within its own willDisplay call. A null view is not recorded, and
        // the next pass asks for it again.
        if (auto view = makeElement(key, attributes))
            m_visible[key] = view;
    }
}

std::shared_ptr<UICollectionReusableView> UICollectionView::makeElement(const ElementKey& key, const UICollectionViewLayoutAttributes& attributes)
{
    auto dataSource = this->dataSource();
    if (!dataSource)
        return nullptr;
    if (key.category == UICollectionElementCategory::SupplementaryView) {
        auto view = dataSource->collectionView_viewForSupplementaryElementOfKind_atIndexPath(*this, key.kind, key.indexPath);
        if (!view)
            return nullptr;
        view->applyLayoutAttributes(attributes);
        // Index 0 is the back, so a new view goes beneath the subviews already present.
        insertSubview_atIndex(view, 0);
        return view;
    }
    auto cell = dataSource->collectionView_cellForItemAtIndexPath(*this, key.indexPath);
    if (!cell) {
        Log::error("UICollectionView: the data source gave no cell for item {} of section {}", key.indexPath.item(), key.indexPath.section());
        cell = std::make_shared<UICollectionViewCell>();
    }
    cell->setHighlighted(false);
    // m_selected also remembers items out of view, so a reused cell takes its state from there and
    // not from the item it showed before.
    cell->setSelected(m_selected.count(key.indexPath) > 0);
    cell->applyLayoutAttributes(attributes);
    insertSubview_atIndex(cell, 0);
    if (auto delegate = collectionDelegate())
        delegate->collectionView_willDisplayCell_forItemAtIndexPath(*this, *cell, key.indexPath);
    return cell;
}

// Visible views and geometry -------------------------------------------------

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells()
{
    layoutIfNeeded();
    std::vector<std::shared_ptr<UICollectionViewCell>> cells;
    // Map order makes the result sorted by index path, not by position on screen.
    for (const auto& [key, view] : m_visible) {
        if (key.category == UICollectionElementCategory::Cell)
            cells.push_back(std::static_pointer_cast<UICollectionViewCell>(view));
    }
    return cells;
}

std::vector<NSIndexPath> UICollectionView::indexPathsForVisibleItems()
{
    layoutIfNeeded();
    std::vector<NSIndexPath> paths;
    for (const auto& [key, view] : m_visible) {
        if (key.category == UICollectionElementCategory::Cell)
            paths.push_back(key.indexPath);
    }
    return paths;
}

UICollectionViewCell* UICollectionView::visibleCell(const NSIndexPath& path) const
{
    // Looks without a layout pass, so it can be used in the middle of an update. The raw pointer
    // lasts only as long as m_visible holds the cell.
    auto found = m_visible.find({ UICollectionElementCategory::Cell, {}, path });
    return found == m_visible.end() ? nullptr : static_cast<UICollectionViewCell*>(found->second.get());
}

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItemAtIndexPath(const NSIndexPath& indexPath)
{
    layoutIfNeeded();
    auto found = m_visible.find({ UICollectionElementCategory::Cell, {}, indexPath });
    return found == m_visible.end() ? nullptr : std::static_pointer_cast<UICollectionViewCell>(found->second);
}

std::optional<NSIndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell& cell)
{
    // Compares by identity against the views as they now stand; a parked cell has no path.
    for (const auto& [key, view] : m_visible) {
        if (view.get() == &cell)
            return key.indexPath;
    }
    return std::nullopt;
}

std::optional<NSIndexPath> UICollectionView::indexPathForItemAtPoint(CGPoint point)
{
    loadIfNeeded();
    prepareLayoutIfNeeded();
    if (!m_layout)
        return std::nullopt;
    // The small rectangle only narrows the candidates. For a point at x 99.5 it reaches to 100.5
    // and may bring in a cell that starts at 100, which the containment test then rejects.
    for (const auto& attributes : m_layout->layoutAttributesForElementsInRect(CGRectMake(point.x, point.y, 1, 1))) {
        if (attributes.representedElementCategory == UICollectionElementCategory::Cell && CGRectContainsPoint(attributes.frame, point))
            return attributes.indexPath;
    }
    return std::nullopt;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath)
{
    // Works for items out of view as well, since the answer comes from the layout and not from a
    // cell.
    loadIfNeeded();
    prepareLayoutIfNeeded();
    return attributesFor({ UICollectionElementCategory::Cell, {}, indexPath });
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForSupplementaryElementOfKind_atIndexPath(
    const std::string& kind, const NSIndexPath& indexPath)
{
    loadIfNeeded();
    prepareLayoutIfNeeded();
    return attributesFor({ UICollectionElementCategory::SupplementaryView, kind, indexPath });
}

void UICollectionView::scrollToItemAtIndexPath_atScrollPosition_animated(const NSIndexPath& indexPath, unsigned position, bool animated)
{
    auto attributes = layoutAttributesForItemAtIndexPath(indexPath);
    if (!attributes) {
        Log::error("UICollectionView: no item {} in section {} to scroll to", indexPath.item(), indexPath.section());
        return;
    }
    const CGRect& item = attributes->frame;
    UIEdgeInsets inset = contentInset();
    CGSize size = bounds().size;
    CGPoint target = contentOffset();
    // The insets cover part of the view, so the item is aligned within what they leave free. For
    // an item from y 1000 to 1100, a height of 600 and insets of 64 and 36, top gives 936, centred
    // 1050 - 250 - 64 = 736, and bottom 536. If several vertical flags are set, the first one
    // tested here wins.
    if (position & UICollectionViewScrollPositionTop)
        target.y = CGRectGetMinY(item) - inset.top;
    else if (position & UICollectionViewScrollPositionCenteredVertically)
        target.y = CGRectGetMidY(item) - (size.height - inset.top - inset.bottom) / 2 - inset.top;
    else if (position & UICollectionViewScrollPositionBottom)
        target.y = CGRectGetMaxY(item) - size.height + inset.bottom;
    if (position & UICollectionViewScrollPositionLeft)
        target.x = CGRectGetMinX(item) - inset.left;
    else if (position & UICollectionViewScrollPositionCenteredHorizontally)
        target.x = CGRectGetMidX(item) - (size.width - inset.left - inset.right) / 2 - inset.left;
    else if (position & UICollectionViewScrollPositionRight)
        target.x = CGRectGetMaxX(item) - size.width + inset.right;
    CGPoint minimum = minimumContentOffset();
    CGPoint maximum = maximumContentOffset();
    // Near either end an item cannot reach the requested position, and the offset stops at the
    // limit. std::clamp requires the minimum to be no greater than the maximum.
    target = { std::clamp(target.x, minimum.x, maximum.x), std::clamp(target.y, minimum.y, maximum.y) };
    setContentOffset_animated(target, animated);
}

// Selection ---------------------------------------------------------------

void UICollectionView::setItemSelected(const NSIndexPath& path, bool selected)
{
    // The set is the record and the cell only mirrors it, so an item out of view can change too;
    // makeElement applies the state later.
    if (selected)
        m_selected.insert(path);
    else
        m_selected.erase(path);
    if (UICollectionViewCell* cell = visibleCell(path))
        cell->setSelected(selected);
}

void UICollectionView::selectItemAtIndexPath_animated_scrollPosition(const std::optional<NSIndexPath>& indexPath, bool animated,
    unsigned position)
{
    if (!indexPath || !m_allowsMultipleSelection) {
        for (const NSIndexPath& path : indexPathsForSelectedItems()) {
            // An empty optional differs from every path, so passing no index path clears the whole
            // selection, even when multiple selection is allowed. The loop runs over a copy, which
            // lets setItemSelected erase from the set.
            if (path != indexPath)
                setItemSelected(path, false);
        }
    }
    if (!indexPath || indexPath->section() >= numberOfSections() || indexPath->item() >= numberOfItemsInSection(indexPath->section()))
        return;
    // Selecting from code skips the delegate's should and did selection calls, which belong to
    // selectByTap.
    setItemSelected(*indexPath, true);
    if (position != UICollectionViewScrollPositionNone)
        scrollToItemAtIndexPath_atScrollPosition_animated(*indexPath, position, animated);
}

void UICollectionView::deselectItemAtIndexPath_animated(const NSIndexPath& indexPath, bool)
{
    setItemSelected(indexPath, false);
}

void UICollectionView::selectByTap(const NSIndexPath& path)
{
    auto keepAlive = sharedView();
    auto delegate = collectionDelegate();
    bool selected = m_selected.count(path) > 0;
    // With multiple selection a tap on a selected item toggles it off; with single selection the
    // same tap changes nothing.
    if (selected && m_allowsMultipleSelection) {
        if (delegate && !delegate->collectionView_shouldDeselectItemAtIndexPath(*this, path))
            return;
        setItemSelected(path, false);
        if (delegate)
            delegate->collectionView_didDeselectItemAtIndexPath(*this, path);
        return;
    }
    if (selected)
        return;
    if (delegate && !delegate->collectionView_shouldSelectItemAtIndexPath(*this, path))
        return;
    // Runs only after the delegate has agreed, so a refusal leaves the old selection alone. With
    // item 2 selected and item 5 tapped, the order is should select 5, did deselect 2, did select
    // 5.
    if (!m_allowsMultipleSelection) {
        for (const NSIndexPath& other : indexPathsForSelectedItems()) {
            setItemSelected(other, false);
            if (delegate)
                delegate->collectionView_didDeselectItemAtIndexPath(*this, other);
        }
    }
    setItemSelected(path, true);
    if (delegate)
        delegate->collectionView_didSelectItemAtIndexPath(*this, path);
}

void UICollectionView::highlightItem(const NSIndexPath& path)
{
    m_highlighted = path;
    if (UICollectionViewCell* cell = visibleCell(path))
        cell->setHighlighted(true);
    if (auto delegate = collectionDelegate())
        delegate->collectionView_didHighlightItemAtIndexPath(*this, path);
}

void UICollectionView::unhighlight()
{
    if (!m_highlighted)
        return;
    // The path is copied and the member reset before the delegate is called, so a callback that
    // reloads the data comes back here and finds nothing left to unhighlight.
    NSIndexPath path = *m_highlighted;
    m_highlighted.reset();
    if (UICollectionViewCell* cell = visibleCell(path))
        cell->setHighlighted(false);
    if (auto delegate = collectionDelegate())
        delegate->collectionView_didUnhighlightItemAtIndexPath(*this, path);
}

// Touches ---------------------------------------------------------------

void UICollectionView::touchesBegan_withEvent(const UITouchSet& touches, const UIEvent*)
{
    if (touches.empty() || touchStoppedScrolling() || !m_allowsSelection)
        return;
    std::optional<NSIndexPath> path = indexPathForItemAtPoint(touches.front()->locationInView(this));
    if (!path)
        return;
    auto delegate = collectionDelegate();
    if (delegate && !delegate->collectionView_shouldHighlightItemAtIndexPath(*this, *path))
        return;
    unhighlight();
    // The hit test uses this view's coordinates, but the tracker gets window coordinates, which do
    // not shift when the content scrolls under the finger.
    m_touch.begin(*this, *path, touches.front()->locationInView(nullptr), [this](const NSIndexPath& item) { highlightItem(item); });
}

void UICollectionView::touchesMoved_withEvent(const UITouchSet& touches, const UIEvent*)
{
    if (!touches.empty() && !m_touch.move(touches.front()->locationInView(nullptr)))
        unhighlight();
}

void UICollectionView::touchesEnded_withEvent(const UITouchSet& touches, const UIEvent*)
{
    std::optional<NSIndexPath> path = m_touch.end();
    if (!path || touches.empty())
        return;
    // A quick tap lifts before the delayed highlight has come, so it is given now and the delegate
    // still sees highlight and unhighlight in pairs.
    if (!m_highlighted)
        highlightItem(*path);
    // Found before unhighlight, whose delegate call may change the data and with it what lies
    // under the finger. Lifting over another item, or over none, selects nothing.
    std::optional<NSIndexPath> lifted = indexPathForItemAtPoint(touches.front()->locationInView(this));
    unhighlight();
    if (lifted == path)
        selectByTap(*path);
}

void UICollectionView::touchesCancelled_withEvent(const UITouchSet&, const UIEvent*)
{
    // The tracker is stopped first, so a highlight still waiting cannot arrive after the
    // unhighlight.
    m_touch.cancel();
    unhighlight();
}

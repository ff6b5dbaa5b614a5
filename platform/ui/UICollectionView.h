#pragma once

#include "platform/ui/IndexPathMap.h"
#include "platform/ui/ListTouchTracker.h"
#include "platform/ui/NSIndexPath.h"
#include "platform/ui/ReuseQueue.h"
#include "platform/ui/UICollectionReusableView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UICollectionViewLayout.h"
#include "platform/ui/UIScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

enum UICollectionViewScrollPosition : unsigned {
    UICollectionViewScrollPositionNone = 0,
    UICollectionViewScrollPositionTop = 1 << 0,
    UICollectionViewScrollPositionCenteredVertically = 1 << 1,
    UICollectionViewScrollPositionBottom = 1 << 2,
    UICollectionViewScrollPositionLeft = 1 << 3,
    UICollectionViewScrollPositionCenteredHorizontally = 1 << 4,
    UICollectionViewScrollPositionRight = 1 << 5,
};

// A grid (or any arrangement its layout decides) of items in sections.
//
// Data. The collection view reads the number of sections and items when it
// first lays out, on reloadData and after updates; the layout places them
// (prepared again after each of those and when the bounds change in a way
// it cares about), and the content size follows. Cells and supplementary
// views are asked for only when their place comes into view; those that
// leave it are parked by reuse identifier (and by kind) and handed out again
// by the dequeue methods, after prepareForReuse.
//
// Touch: as a table's rows (see UITableView): highlight after 0.15 s held or
// at the lift of a quick tap, selection on lift, nothing for a drag or for
// a touch that stops the scrolling.
//
// Updates: inserts, deletes, reloads and moves of items and sections, alone
// or inside performBatchUpdates_completion, are checked against the data
// source's new counts (a mismatch reloads all, with an error in the log),
// keep the views and selection of the items that stay and move them to
// their new places (animated in a window); the completion runs when the
// animation ends (headless: on the next turn of the main run loop).
class UICollectionView : public UIScrollView {
public:
    UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout);
    ~UICollectionView() override;

    const std::shared_ptr<UICollectionViewLayout>& collectionViewLayout() const { return m_layout; }
    void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout);

    std::shared_ptr<UICollectionViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource);
    // The scroll view's delegate, seen as a collection view delegate.
    std::shared_ptr<UICollectionViewDelegate> collectionDelegate() const { return m_collectionDelegate.lock(); }

    // Registered classes must be default-constructible.
    template<typename Cell>
    void registerClass_forCellWithReuseIdentifier(const std::string& identifier)
    {
        m_cells.registerFactory(identifier, [](const std::string& id) {
            auto cell = std::make_shared<Cell>();
            cell->setReuseIdentifier(id);
            return cell;
        });
    }
    template<typename View>
    void registerClass_forSupplementaryViewOfKind_withReuseIdentifier(const std::string& kind, const std::string& identifier)
    {
        m_supplementaryViews.registerFactory(supplementaryKey(kind, identifier), [identifier](const std::string&) {
            auto view = std::make_shared<View>();
            view->setReuseIdentifier(identifier);
            return view;
        });
    }
    // A parked view, else a new one of the registered class; an identifier
    // never registered gets a plain view and an error in the log.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCellWithReuseIdentifier_forIndexPath(const std::string& identifier,
        const NSIndexPath& indexPath);
    std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryViewOfKind_withReuseIdentifier_forIndexPath(
        const std::string& kind, const std::string& identifier, const NSIndexPath& indexPath);

    // Data.
    virtual void reloadData();
    long numberOfSections();
    long numberOfItemsInSection(long section);
    void insertItemsAtIndexPaths(const std::vector<NSIndexPath>& paths);
    void deleteItemsAtIndexPaths(const std::vector<NSIndexPath>& paths);
    void reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& paths);
    void moveItemAtIndexPath_toIndexPath(const NSIndexPath& from, const NSIndexPath& to);
    void insertSections(const std::vector<long>& sections);
    void deleteSections(const std::vector<long>& sections);
    void reloadSections(const std::vector<long>& sections);
    void performBatchUpdates_completion(const std::function<void()>& updates, std::function<void(bool finished)> completion);

    // What is on screen (brought up to date first).
    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells();
    std::vector<NSIndexPath> indexPathsForVisibleItems();
    // Only for an item in view.
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(const NSIndexPath& indexPath);
    std::optional<NSIndexPath> indexPathForCell(const UICollectionViewCell& cell);
    std::optional<NSIndexPath> indexPathForItemAtPoint(CGPoint point);
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath);
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryElementOfKind_atIndexPath(const std::string& kind,
        const NSIndexPath& indexPath);

    // `position` combines one vertical and one horizontal position; an axis
    // without one stays where it is.
    void scrollToItemAtIndexPath_atScrollPosition_animated(const NSIndexPath& indexPath, unsigned position, bool animated);

    // Selection.
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    std::vector<NSIndexPath> indexPathsForSelectedItems() const { return { m_selected.begin(), m_selected.end() }; }
    void selectItemAtIndexPath_animated_scrollPosition(const std::optional<NSIndexPath>& indexPath, bool animated, unsigned position);
    void deselectItemAtIndexPath_animated(const NSIndexPath& indexPath, bool animated);

    void layoutSubviews() override;
    void touchesBegan_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesMoved_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesEnded_withEvent(const UITouchSet& touches, const UIEvent* event) override;
    void touchesCancelled_withEvent(const UITouchSet& touches, const UIEvent* event) override;

    // Called by the layout's invalidateLayout.
    void layoutWasInvalidated();

protected:
    void delegateDidChange() override;

private:
    struct ElementKey {
        UICollectionElementCategory category { UICollectionElementCategory::Cell };
        std::string kind;
        NSIndexPath indexPath;

        auto operator<=>(const ElementKey&) const = default;
    };

    static std::string supplementaryKey(const std::string& kind, const std::string& identifier) { return kind + "\n" + identifier; }
    static ElementKey keyFor(const UICollectionViewLayoutAttributes& attributes);

    void loadIfNeeded();
    std::vector<long> currentCounts();
    void prepareLayoutIfNeeded();
    void updateVisibleElements();
    std::shared_ptr<UICollectionReusableView> makeElement(const ElementKey& key, const UICollectionViewLayoutAttributes& attributes);
    void enqueueElement(const ElementKey& key, const std::shared_ptr<UICollectionReusableView>& view);
    void discardVisibleElements();
    std::optional<UICollectionViewLayoutAttributes> attributesFor(const ElementKey& key) const;

    void queueUpdate(const std::function<void(IndexPathMap::Updates&)>& change);
    void applyUpdates(const IndexPathMap::Updates& updates, std::function<void(bool)> completion);

    void setItemSelected(const NSIndexPath& path, bool selected);
    void selectByTap(const NSIndexPath& path);
    void highlightItem(const NSIndexPath& path);
    void unhighlight();
    UICollectionViewCell* visibleCell(const NSIndexPath& path) const;

    std::shared_ptr<UICollectionViewLayout> m_layout;
    std::weak_ptr<UICollectionViewDataSource> m_dataSource;
    std::weak_ptr<UICollectionViewDelegate> m_collectionDelegate;
    ReuseQueue<UICollectionViewCell> m_cells;
    ReuseQueue<UICollectionReusableView> m_supplementaryViews;

    bool m_loaded { false };
    bool m_layingOut { false };
    std::vector<long> m_counts;
    bool m_layoutValid { false };
    std::map<ElementKey, std::shared_ptr<UICollectionReusableView>> m_visible;

    int m_updateDepth { 0 };
    IndexPathMap::Updates m_pendingUpdates;

    bool m_allowsSelection { true };
    bool m_allowsMultipleSelection { false };
    std::set<NSIndexPath> m_selected;
    std::optional<NSIndexPath> m_highlighted;
    ListTouchTracker m_touch;
};

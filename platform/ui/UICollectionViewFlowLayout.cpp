/*
 * Computes the frames of a collection view's headers, items and footers once in prepareLayout and
 * answers later queries from the stored sections. prepareLayout chains the sections, each starting
 * where the one before ended, and layoutSection measures one of them. The arithmetic uses an
 * "along" axis, in which the content scrolls, and an "across" axis, in which a line fills up, so
 * one path serves both scroll directions. The queries read m_sections and see the state of the
 * last prepareLayout, so a changed property shows only after the next one.
 */
#include "platform/ui/UICollectionViewFlowLayout.h"

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewDelegateFlowLayout.h"

#include <algorithm>

namespace {

// Slack for rounding: three items of a third of the width each can add up to a hair more than the
// width and must still share a line.
constexpr CGFloat kFitTolerance = 1e-9;

}

// Like the setters below, invalidates even when the value is unchanged. The stored frames stay as
// they are until prepareLayout runs again.
void UICollectionViewFlowLayout::setItemSize(CGSize size)
{
    m_itemSize = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumLineSpacing(CGFloat spacing)
{
    m_minimumLineSpacing = spacing;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumInteritemSpacing(CGFloat spacing)
{
    m_minimumInteritemSpacing = spacing;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setSectionInset(const UIEdgeInsets& insets)
{
    m_sectionInset = insets;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setHeaderReferenceSize(CGSize size)
{
    m_headerReferenceSize = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setFooterReferenceSize(CGSize size)
{
    m_footerReferenceSize = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setScrollDirection(UICollectionViewScrollDirection direction)
{
    m_scrollDirection = direction;
    invalidateLayout();
}

// Turns along/across values into x/y. With along 100, across 20 and lengths 50 and 60, vertical
// scrolling gives x 20, y 100, width 60, height 50; horizontal gives x 100, y 20, width 50, height
// 60.
CGRect UICollectionViewFlowLayout::rectAlong(CGFloat along, CGFloat across, CGFloat alongLength, CGFloat acrossLength) const
{
    if (vertical())
        return CGRectMake(across, along, acrossLength, alongLength);
    return CGRectMake(along, across, alongLength, acrossLength);
}

CGFloat UICollectionViewFlowLayout::alongStart(const CGRect& rect) const
{
    return vertical() ? CGRectGetMinY(rect) : CGRectGetMinX(rect);
}

CGFloat UICollectionViewFlowLayout::alongEnd(const CGRect& rect) const
{
    return vertical() ? CGRectGetMaxY(rect) : CGRectGetMaxX(rect);
}

void UICollectionViewFlowLayout::prepareLayout()
{
    m_sections.clear();
    UICollectionView* collection = collectionView();
    // Without a collection view there is nothing to measure; the cleared sections make the queries
    // below return nothing.
    if (!collection) {
        m_contentSize = CGSizeZero;
        return;
    }
    // Must be set before the loop, because layoutSection takes the across length from it.
    // shouldInvalidateLayoutForBoundsChange compares against it later.
    m_preparedSize = collection->bounds().size;
    CGFloat cursor = 0;
    long sections = collection->numberOfSections();
    for (long section = 0; section < sections; ++section) {
        m_sections.push_back(layoutSection(section, cursor));
        cursor = m_sections.back().end;
    }
    m_contentSize = vertical() ? CGSizeMake(m_preparedSize.width, cursor) : CGSizeMake(cursor, m_preparedSize.height);
}

// Lays out one section from start and records where it ends. Needs a collection view, which
// prepareLayout has checked, and m_preparedSize.
UICollectionViewFlowLayout::Section UICollectionViewFlowLayout::layoutSection(long section, CGFloat start)
{
    UICollectionView& collection = *collectionView();
    // Null when there is no delegate or it is not a flow layout delegate; the layout's own
    // properties are then used.
    auto delegate = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(collection.delegate());
    UIEdgeInsets inset = delegate ? delegate->collectionView_layout_insetForSectionAtIndex(collection, *this, section) : m_sectionInset;
    CGFloat lineSpacing = delegate ? delegate->collectionView_layout_minimumLineSpacingForSectionAtIndex(collection, *this, section)
                                   : m_minimumLineSpacing;
    CGFloat interitem = delegate ? delegate->collectionView_layout_minimumInteritemSpacingForSectionAtIndex(collection, *this, section)
                                 : m_minimumInteritemSpacing;
    CGSize header = delegate ? delegate->collectionView_layout_referenceSizeForHeaderInSection(collection, *this, section) : m_headerReferenceSize;
    CGSize footer = delegate ? delegate->collectionView_layout_referenceSizeForFooterInSection(collection, *this, section) : m_footerReferenceSize;

    bool down = vertical();
    CGFloat acrossLength = down ? m_preparedSize.width : m_preparedSize.height;
    auto alongOf = [down](CGSize size) { return down ? size.height : size.width; };
    auto acrossOf = [down](CGSize size) { return down ? size.width : size.height; };

    Section result;
    result.start = start;
    CGFloat along = start;
    // Only the length along the scrolling axis counts; the across length is replaced by the full
    // one. A length of zero leaves the header unset, so no view is requested for it.
    if (alongOf(header) > 0) {
        result.header = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind_withIndexPath(
            UICollectionElementKindSectionHeader, { section, 0 });
        result.header->frame = rectAlong(along, 0, alongOf(header), acrossLength);
        along += alongOf(header);
    }

    long items = collection.numberOfItemsInSection(section);
    if (items > 0) {
        CGFloat before = down ? inset.left : inset.top;
        CGFloat available = acrossLength - before - (down ? inset.right : inset.bottom);
        std::vector<CGSize> sizes;
        sizes.reserve(static_cast<size_t>(items));
        // Sizes are collected first because the line breaking looks ahead and reads them several
        // times, while the delegate is asked once per item.
        for (long item = 0; item < items; ++item)
            sizes.push_back(delegate ? delegate->collectionView_layout_sizeForItemAtIndexPath(collection, *this, { section, item }) : m_itemSize);

        along += down ? inset.top : inset.left;
        // Spacing of the latest line that was spread out. A lone item on a line leaves it
        // unchanged, so it can still be the minimum when the last line is reached.
        CGFloat previousSpacing = interitem;
        bool firstLine = true;
        for (size_t first = 0; first < sizes.size();) {
            size_t last = first;
            CGFloat used = acrossOf(sizes[first]);
            // The line's first item is taken without a check, so an item wider than the room still
            // gets a line and the loop advances. With 320 available, items 50 wide and a minimum
            // of 10, the used width grows 50, 110, 170, 230, 290; a sixth would need 350, so the
            // line holds five.
            while (last + 1 < sizes.size() && used + interitem + acrossOf(sizes[last + 1]) <= available + kFitTolerance)
                used += interitem + acrossOf(sizes[++last]);
            bool lastLine = last + 1 == sizes.size();
            size_t count = last - first + 1;
            CGFloat itemsLength = 0;
            CGFloat extent = 0;
            for (size_t i = first; i <= last; ++i) {
                itemsLength += acrossOf(sizes[i]);
                extent = std::max(extent, alongOf(sizes[i]));
            }
            CGFloat position = before;
            CGFloat spacing = interitem;
            // A section's only line is not treated as a last line: it is spread out or centred by
            // the branches below.
            if (lastLine && !firstLine) {
                spacing = previousSpacing;
            } else if (count == 1) {
                // An item wider than the room gets a negative offset and overhangs equally: 340 in
                // 300 starts 20 before the inset.
                position = before + (available - itemsLength) / 2;
            } else {
                // Five items of 50 in 320 leave 70 for four gaps, 17.5 each. A last line of two
                // then starts its items at 0 and 67.5, under the first two columns. The division
                // needs count above 1, which the branch before ensures.
                spacing = (available - itemsLength) / static_cast<CGFloat>(count - 1);
                previousSpacing = spacing;
            }
            for (size_t i = first; i <= last; ++i) {
                auto attributes = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath({ section, static_cast<long>(i) });
                // Centres the item in the line's extent: one 30 high in a row 50 high sits 10
                // lower than the row's start.
                attributes.frame = rectAlong(along + (extent - alongOf(sizes[i])) / 2, position, alongOf(sizes[i]), acrossOf(sizes[i]));
                // items and lines grow together, and in item order. The queries rely on both: an
                // item's number is its index in either vector.
                result.items.push_back(attributes);
                result.lines.push_back({ along, along + extent });
                position += acrossOf(sizes[i]) + spacing;
            }
            // No line spacing after the last line, so the trailing inset follows the items
            // directly.
            along += extent + (lastLine ? 0 : lineSpacing);
            first = last + 1;
            firstLine = false;
        }
        along += down ? inset.bottom : inset.right;
    }

    if (alongOf(footer) > 0) {
        result.footer = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind_withIndexPath(
            UICollectionElementKindSectionFooter, { section, 0 });
        result.footer->frame = rectAlong(along, 0, alongOf(footer), acrossLength);
        along += alongOf(footer);
    }
    result.end = along;
    return result;
}

// Returns elements section by section: header, items, footer. Elements that only touch the
// rectangle's edge are left out.
std::vector<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForElementsInRect(const CGRect& rect) const
{
    std::vector<UICollectionViewLayoutAttributes> result;
    CGFloat from = alongStart(rect);
    CGFloat to = alongEnd(rect);
    for (const Section& section : m_sections) {
        if (section.end <= from)
            continue;
        // Sections are stored in scrolling order, so the ones after this start no earlier.
        if (section.start >= to)
            break;
        if (section.header && CGRectIntersectsRect(section.header->frame, rect))
            result.push_back(*section.header);
        // Binary search for the first item whose line ends past the start of the rectangle, which
        // avoids walking the items above it. It needs line ends that do not decrease from item to
        // item.
        auto firstLine = std::partition_point(section.lines.begin(), section.lines.end(), [from](const auto& line) { return line.second <= from; });
        for (size_t i = static_cast<size_t>(firstLine - section.lines.begin()); i < section.items.size(); ++i) {
            // Tests the line's start rather than the item's frame, since a short item centred in
            // its line may start later than a taller one after it.
            if (section.lines[i].first >= to)
                break;
            if (CGRectIntersectsRect(section.items[i].frame, rect))
                result.push_back(section.items[i]);
        }
        if (section.footer && CGRectIntersectsRect(section.footer->frame, rect))
            result.push_back(*section.footer);
    }
    return result;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) const
{
    // The negative checks come before the casts to size_t, where a negative number would become a
    // huge index.
    if (indexPath.section() < 0 || indexPath.section() >= static_cast<long>(m_sections.size()))
        return std::nullopt;
    const auto& items = m_sections[static_cast<size_t>(indexPath.section())].items;
    if (indexPath.item() < 0 || indexPath.item() >= static_cast<long>(items.size()))
        return std::nullopt;
    return items[static_cast<size_t>(indexPath.item())];
}

// Only the section of the index path is used. The result is empty for an unknown kind or a section
// laid out without that view.
std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind_atIndexPath(
    const std::string& kind, const NSIndexPath& indexPath) const
{
    if (indexPath.section() < 0 || indexPath.section() >= static_cast<long>(m_sections.size()))
        return std::nullopt;
    const Section& section = m_sections[static_cast<size_t>(indexPath.section())];
    if (kind == UICollectionElementKindSectionHeader)
        return section.header;
    if (kind == UICollectionElementKindSectionFooter)
        return section.footer;
    return std::nullopt;
}

bool UICollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const CGRect& bounds) const
{
    // Scrolling moves only the bounds' origin, so it keeps the prepared frames.
    return bounds.size != m_preparedSize;
}

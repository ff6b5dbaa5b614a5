#pragma once

#include "platform/ui/CGGeometry.h"
#include "platform/ui/NSIndexPath.h"

#include <string>

enum class UICollectionElementCategory : long {
    Cell,
    SupplementaryView,
};

// Where a layout puts one element of a collection view: a cell, or a
// supplementary view of some kind (a section header or footer). A plain
// value.
class UICollectionViewLayoutAttributes {
public:
    static UICollectionViewLayoutAttributes layoutAttributesForCellWithIndexPath(const NSIndexPath& indexPath);
    static UICollectionViewLayoutAttributes layoutAttributesForSupplementaryViewOfKind_withIndexPath(const std::string& kind,
        const NSIndexPath& indexPath);

    CGPoint center() const { return { CGRectGetMidX(frame), CGRectGetMidY(frame) }; }
    CGSize size() const { return frame.size; }

    NSIndexPath indexPath;
    UICollectionElementCategory representedElementCategory { UICollectionElementCategory::Cell };
    // Empty for cells.
    std::string representedElementKind;
    CGRect frame;
    CGFloat alpha { 1 };
    bool hidden { false };
    long zIndex { 0 };
};

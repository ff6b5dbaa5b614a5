/*
 * Builds attributes that carry an element's identity and leaves the frame for the layout to fill
 * in. A cell relies on the default category and empty kind, while a supplementary view has both
 * set explicitly.
 */
#include "platform/ui/UICollectionViewLayoutAttributes.h"

UICollectionViewLayoutAttributes UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(const NSIndexPath& indexPath)
{
    UICollectionViewLayoutAttributes attributes;
    attributes.indexPath = indexPath;
    return attributes;
}

UICollectionViewLayoutAttributes UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind_withIndexPath(
    const std::string& kind, const NSIndexPath& indexPath)
{
    UICollectionViewLayoutAttributes attributes;
    attributes.indexPath = indexPath;
    attributes.representedElementCategory = UICollectionElementCategory::SupplementaryView;
    attributes.representedElementKind = kind;
    return attributes;
}

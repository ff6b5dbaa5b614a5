/*
 * Passes an invalidation on to the attached collection view, or does nothing without one.
 */
#include "platform/ui/UICollectionViewLayout.h"

#include "platform/ui/UICollectionView.h"

void UICollectionViewLayout::invalidateLayout()
{
    if (m_collectionView)
        m_collectionView->layoutWasInvalidated();
}

#pragma once

#include "platform/ui/UICollectionViewLayout.h"
#include "platform/ui/UIGeometry.h"

#include <string>
#include <vector>

inline const std::string UICollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline const std::string UICollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

enum class UICollectionViewScrollDirection : long {
    Vertical,
    Horizontal,
};

// Items in lines, section after section. Vertically: each section is its
// header (headerReferenceSize's height, full width), sectionInset.top, rows
// of items, sectionInset.bottom and its footer; a row takes items left to
// right while they fit the width inside the insets with
// minimumInteritemSpacing between them; rows are minimumLineSpacing apart
// and as high as their tallest item, which sets the others in its middle.
// Horizontally the same turned a quarter: sections side by side, each a
// header (reference width, full height), then columns of items top to
// bottom, then a footer. A section without items is only its header and
// footer.
//
// Within a line, as on the platform, the spare room goes between the items
// (the first and last touch the insets), a lone item stands in the middle,
// and the last line of a section of several lines keeps the spacing of the
// line before it from the start, so a grid's columns stay aligned.
//
// Sizes come from the collection view's delegate when it is a
// UICollectionViewDelegateFlowLayout, else from the properties below.
class UICollectionViewFlowLayout : public UICollectionViewLayout {
public:
    CGSize itemSize() const { return m_itemSize; }
    void setItemSize(CGSize size);
    CGFloat minimumLineSpacing() const { return m_minimumLineSpacing; }
    void setMinimumLineSpacing(CGFloat spacing);
    CGFloat minimumInteritemSpacing() const { return m_minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(CGFloat spacing);
    UIEdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(const UIEdgeInsets& insets);
    CGSize headerReferenceSize() const { return m_headerReferenceSize; }
    void setHeaderReferenceSize(CGSize size);
    CGSize footerReferenceSize() const { return m_footerReferenceSize; }
    void setFooterReferenceSize(CGSize size);
    UICollectionViewScrollDirection scrollDirection() const { return m_scrollDirection; }
    void setScrollDirection(UICollectionViewScrollDirection direction);

    void prepareLayout() override;
    CGSize collectionViewContentSize() const override { return m_contentSize; }
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const CGRect& rect) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind_atIndexPath(const std::string& kind,
        const NSIndexPath& indexPath) const override;
    // Only a change of size matters.
    bool shouldInvalidateLayoutForBoundsChange(const CGRect& bounds) const override;

private:
    struct Section {
        std::optional<UICollectionViewLayoutAttributes> header;
        std::optional<UICollectionViewLayoutAttributes> footer;
        std::vector<UICollectionViewLayoutAttributes> items;
        // Per item: where its line starts and ends along the scrolling axis.
        std::vector<std::pair<CGFloat, CGFloat>> lines;
        CGFloat start { 0 };
        CGFloat end { 0 };
    };

    bool vertical() const { return m_scrollDirection == UICollectionViewScrollDirection::Vertical; }
    Section layoutSection(long section, CGFloat start);
    CGRect rectAlong(CGFloat along, CGFloat across, CGFloat alongLength, CGFloat acrossLength) const;
    CGFloat alongStart(const CGRect& rect) const;
    CGFloat alongEnd(const CGRect& rect) const;

    CGSize m_itemSize { 50, 50 };
    CGFloat m_minimumLineSpacing { 10 };
    CGFloat m_minimumInteritemSpacing { 10 };
    UIEdgeInsets m_sectionInset;
    CGSize m_headerReferenceSize;
    CGSize m_footerReferenceSize;
    UICollectionViewScrollDirection m_scrollDirection { UICollectionViewScrollDirection::Vertical };

    std::vector<Section> m_sections;
    CGSize m_contentSize;
    CGSize m_preparedSize;
};

#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/UICollectionViewLayout.h"

#include <vector>

// The games home's page drawn with fixed sizes for a 320-point screen: a
// 219-point page header, then per block a 44-point title, lines of three
// 73 x 145 cards 152 apart and, where the footer rule picks the block, a
// 125-point footer (the banner ad under block 0 with the ad, the daily
// promotion under block 2 or the last). An owner that installs it fills
// `dataItems` (only the counts are read) and `hasAd` and provides views for
// the four kinds.
class GameHomeLayout : public UICollectionViewLayout {
public:
    static constexpr const char* kHeaderKind = "GameHeaderSupplementaryKind";
    static constexpr const char* kTitleKind = "GameTitleSupplementaryKind";
    static constexpr const char* kADKind = "GameADSupplementaryKind";
    static constexpr const char* kBoutiqueKind = "GameBoutiqueSupplementaryKind";

    GameHomeLayout();

    long countOfSeciton() const;
    long countOfItem(long section) const;
    CGFloat heightSection(long section) const;
    CGFloat cellX(long item) const;
    CGFloat cellY(const NSIndexPath& indexPath) const;
    CGFloat titleY(long section) const;
    CGFloat footerY(long section) const;
    CGFloat footerViewHeight(long section) const;
    std::string getKind(long section) const;
    CGSize sizeForItemAtIndexPath(const NSIndexPath& indexPath) const;

    CGSize collectionViewContentSize() const override;
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const CGRect& rect) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind_atIndexPath(const std::string& kind,
        const NSIndexPath& indexPath) const override;

    std::vector<Array> dataItems;
    bool hasAd = false;
    CGFloat sw = 0;
    CGFloat sh = 0;

private:
    // The heights of the sections before `section`.
    CGFloat heightBefore(long section) const;
    long linesOf(long section) const;
    UICollectionViewLayoutAttributes supplementary(const std::string& kind, long section, CGFloat y, CGFloat height) const;
};

/*
 * Works out the page's frames by arithmetic from the item counts, keeping no cache. heightSection
 * gives one section's full height, heightBefore adds those up, and the title, cell and footer
 * positions start from that sum, so a height changed in one place must be changed in the others
 * too. The element list and the lookups by index path share the same helpers and so agree.
 */
#include "Controller/Game/GameHomeLayout.h"

#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIScreen.h"

#include <algorithm>

namespace {

constexpr CGFloat kHeaderHeight = 219;
constexpr CGFloat kTitleHeight = 44;
constexpr CGFloat kEmptyTitleHeight = 17;
constexpr CGFloat kLineHeight = 152;
// Ten more than the footer view itself, which leaves a gap below it.
constexpr CGFloat kPromotedFooterHeight = 135;
constexpr CGFloat kFooterViewHeight = 125;
constexpr CGSize kCellSize { 73, 145 };
constexpr CGFloat kColumns[] = { 13, 123, 233 };

} // namespace

GameHomeLayout::GameHomeLayout()
{
    CGSize screen = UIScreen::mainScreen().bounds().size;
    sw = screen.width;
    sh = screen.height - 49 - 64 + 20;
}

// Never less than 1, or 2 with the ad, so that the footers have a section to sit under even when
// dataItems is shorter.
long GameHomeLayout::countOfSeciton() const
{
    long blocks = static_cast<long>(dataItems.size());
    if (hasAd)
        return blocks < 3 ? 2 : blocks;
    return blocks < 2 ? 1 : blocks;
}

long GameHomeLayout::countOfItem(long section) const
{
    // countOfSeciton can exceed the size of dataItems; such a section has no items.
    if (section < 0 || section >= static_cast<long>(dataItems.size()))
        return 0;
    return static_cast<long>(dataItems[static_cast<size_t>(section)].size());
}

long GameHomeLayout::linesOf(long section) const
{
    // Rounds up: 3 items make one line, 4 make two, none make zero.
    return (countOfItem(section) + 2) / 3;
}

CGFloat GameHomeLayout::footerViewHeight(long section) const
{
    if (hasAd && section == 0)
        return kPromotedFooterHeight;
    long sections = countOfSeciton();
    // One section gives 0, two give 1, three or more give 2. With the ad there are at least two,
    // so this cannot fall on section 0.
    long promoted = sections > 2 ? 2 : sections - 1;
    return section == promoted ? kPromotedFooterHeight : 0;
}

std::string GameHomeLayout::getKind(long section) const
{
    return hasAd && section == 0 ? kADKind : kBoutiqueKind;
}

CGFloat GameHomeLayout::heightSection(long section) const
{
    CGFloat height = static_cast<CGFloat>(linesOf(section)) * kLineHeight + footerViewHeight(section);
    if (section == 0)
        height += kHeaderHeight + 10;
    return height + (countOfItem(section) > 0 ? kTitleHeight : kEmptyTitleHeight);
}

CGFloat GameHomeLayout::heightBefore(long section) const
{
    CGFloat sum = 0;
    for (long each = 0; each < section; ++each)
        sum += heightSection(each);
    return sum;
}

CGFloat GameHomeLayout::cellX(long item) const
{
    return kColumns[item % 3];
}

CGFloat GameHomeLayout::cellY(const NSIndexPath& indexPath) const
{
    CGFloat before = heightBefore(indexPath.section());
    // Each section is at least 17 high, so a sum of 0 means section 0, where the page header has
    // to be added. Item 4 there lands at 219 + 44 + 152 = 415.
    CGFloat top = before == 0 ? kHeaderHeight + kTitleHeight : before + kTitleHeight;
    return top + static_cast<CGFloat>(indexPath.row() / 3) * kLineHeight;
}

CGFloat GameHomeLayout::titleY(long section) const
{
    return section == 0 ? kHeaderHeight : heightBefore(section);
}

CGFloat GameHomeLayout::footerY(long section) const
{
    CGFloat before = heightBefore(section);
    CGFloat top = before == 0 ? kHeaderHeight + 10 : before;
    return top + (countOfItem(section) > 0 ? kTitleHeight : kEmptyTitleHeight) + static_cast<CGFloat>(linesOf(section)) * kLineHeight;
}

CGSize GameHomeLayout::sizeForItemAtIndexPath(const NSIndexPath&) const
{
    return kCellSize;
}

CGSize GameHomeLayout::collectionViewContentSize() const
{
    CGFloat width = collectionView() ? collectionView()->frame().size.width : sw;
    // Passing the section count adds up all sections. A short page is still at least sh high.
    return CGSizeMake(width, std::max(heightBefore(countOfSeciton()), sh));
}

UICollectionViewLayoutAttributes GameHomeLayout::supplementary(const std::string& kind, long section, CGFloat y, CGFloat height) const
{
    auto attributes = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind_withIndexPath(kind, NSIndexPath(section, 0));
    attributes.frame = CGRectMake(0, y, sw, height);
    return attributes;
}

// The rectangle is ignored: each call returns the whole page, off-screen parts included.
std::vector<UICollectionViewLayoutAttributes> GameHomeLayout::layoutAttributesForElementsInRect(const CGRect&) const
{
    std::vector<UICollectionViewLayoutAttributes> elements;
    long sections = countOfSeciton();
    for (long section = 0; section < sections; ++section) {
        for (long item = 0; item < countOfItem(section); ++item)
            elements.push_back(*layoutAttributesForItemAtIndexPath(NSIndexPath(section, item)));
        elements.push_back(supplementary(kTitleKind, section, titleY(section), kTitleHeight));
    }
    elements.push_back(supplementary(kHeaderKind, 0, 0, kHeaderHeight));
    for (long section = 0; section < sections; ++section) {
        if (footerViewHeight(section) > 0)
            elements.push_back(supplementary(getKind(section), section, footerY(section), kFooterViewHeight));
    }
    return elements;
}

std::optional<UICollectionViewLayoutAttributes> GameHomeLayout::layoutAttributesForItemAtIndexPath(const NSIndexPath& indexPath) const
{
    auto attributes = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(indexPath);
    attributes.frame = CGRectMake(cellX(indexPath.row()), cellY(indexPath), kCellSize.width, kCellSize.height);
    return attributes;
}

std::optional<UICollectionViewLayoutAttributes> GameHomeLayout::layoutAttributesForSupplementaryViewOfKind_atIndexPath(const std::string& kind,
    const NSIndexPath& indexPath) const
{
    long section = indexPath.section();
    if (kind == kHeaderKind)
        return supplementary(kind, 0, 0, kHeaderHeight);
    if (kind == kTitleKind)
        return supplementary(kind, section, titleY(section), kTitleHeight);
    // getKind names a kind even for sections without a footer, so the height is tested too, as in
    // the element list.
    if ((kind == kADKind || kind == kBoutiqueKind) && kind == getKind(section) && footerViewHeight(section) > 0)
        return supplementary(kind, section, footerY(section), kFooterViewHeight);
    return std::nullopt;
}

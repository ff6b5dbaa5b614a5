/*
 * Shows games as a row of cards that acts as its own data source and delegate. create() builds the
 * layout and the list and then connects the list to itself. m_dataItems supplies the count, the
 * cells and the game behind a tap, which opens the detail screen through the app's navigation
 * controller.
 */
#include "Controller/Game/QGGameDetailRecommendList.h"

#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/WPayCollectionViewCell.h"
#include "Model/Game/Game.h"
#include "Model/Game/GameList.h"
#include "platform/ui/UICollectionViewFlowLayout.h"
#include "platform/ui/UIScreen.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationController.h"

std::shared_ptr<QGGameDetailRecommendList> QGGameDetailRecommendList::create(const CGRect& frame)
{
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    auto list = std::make_shared<QGGameDetailRecommendList>(frame, layout);
    // Needs a shared pointer to the finished list, so it cannot move into the constructor. A list
    // constructed directly has neither delegate nor data source set.
    list->setDelegate(list);
    list->setDataSource(list);
    return list;
}

QGGameDetailRecommendList::QGGameDetailRecommendList(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UICollectionView(frame, std::move(layout))
{
    setBounces(false);
    // The user cannot scroll, so only cards that fit the frame can be reached.
    setScrollEnabled(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setBackgroundColor(UIColor::clearColor());
    registerClass_forCellWithReuseIdentifier<WPayCollectionViewCell>(kCellIdentifier);
}

long QGGameDetailRecommendList::collectionView_numberOfItemsInSection(UICollectionView&, long)
{
    // A missing list counts as 0 items, so the grid has no cell to ask for until there is data.
    return m_dataItems ? static_cast<long>(m_dataItems->count()) : 0;
}

std::shared_ptr<UICollectionViewCell> QGGameDetailRecommendList::collectionView_cellForItemAtIndexPath(UICollectionView& collectionView,
    const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<WPayCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier_forIndexPath(kCellIdentifier, indexPath));
    if (!cell)
        return nullptr;
    // This card has a separating line that the recommendations do without, so it is hidden for
    // every cell.
    cell->line()->setHidden(true);
    cell->setModel(m_dataItems->objectAtIndex<Game>(static_cast<size_t>(indexPath.item())));
    return cell;
}

CGSize QGGameDetailRecommendList::collectionView_layout_sizeForItemAtIndexPath(UICollectionView&, UICollectionViewFlowLayout&, const NSIndexPath&)
{
    // Width scales from a 320-point screen while height stays 155. There, three cards take 318
    // points; at 375 points wide, each is about 124.2.
    return CGSizeMake(UIScreen::mainScreen().bounds().size.width / 320 * 106, 155);
}

void QGGameDetailRecommendList::collectionView_didSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath)
{
    // Both a missing list and a missing game end as null, so the single check below covers them.
    auto game = m_dataItems ? m_dataItems->objectAtIndex<Game>(static_cast<size_t>(indexPath.item())) : nullptr;
    auto app = AppDelegate::getAppDelegate();
    if (!game || !app || !app->navigationConroller())
        return;
    // The list is a view, not a controller, so it reaches navigation through the app delegate.
    app->navigationConroller()->pushViewController_animated(QGGameDetailViewController::make(game->gameId), true);
}

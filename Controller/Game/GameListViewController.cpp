/*
 * Lays out the shared parts of a game list screen: the selector bar, the pull table under it and a
 * loading view made on first use. Subclasses fill m_gameDataArray and override requestData, which
 * is where a retry from the loading view ends up. The row methods here are plain defaults that
 * take the row count from that array and supply cells without content.
 */
#include "Controller/Game/GameListViewController.h"

#include "Controller/Game/ClassifySelectView.h"
#include "Controller/Game/GameSystemView.h"
#include "UIHelper/LoadingView.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UITableViewCell.h"

namespace {

// Below the bar the table leaves the navigation bar's 64 points, as the
// screen's view is as tall as the screen when it loads.
constexpr CGFloat kNavigationBarHeight = 64;

} // namespace

GameListViewController::GameListViewController()
{
    // Sets aside capacity only; the array stays empty, so the table has no rows until a subclass
    // adds items.
    m_gameDataArray.reserve(5);
}

void GameListViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    m_gameSystemView = GameSystemView::loadFromXib();
    m_gameSystemView->setSelectBtnIndex(0);
    view()->addSubview(m_gameSystemView);
    CGRect bounds = view()->bounds();
    CGFloat barHeight = m_gameSystemView->frame().size.height;
    // The bar's height is used twice, as the table's top and as a cut from its height: a bar of 40
    // in a view of 568 gives y = 40 and a height of 568 - 40 - 64 = 464.
    m_tableView = std::make_shared<PullTableView>(
        CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight - kNavigationBarHeight));
    m_tableView->setPullDelegate(std::dynamic_pointer_cast<PullTableViewDelegate>(sharedController()));
    m_tableView->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(sharedController()));
    m_tableView->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(sharedController()));
    m_tableView->setBackgroundColor(UIColor::colorWithRed_green_blue_alpha(245 / 255.0, 245 / 255.0, 245 / 255.0, 1));
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    view()->addSubview(m_tableView);
}

// Built on the first call and reused later. It is not added to the screen here, so the caller does
// that; if the bar does not exist yet, the view starts at the top.
const std::shared_ptr<LoadingView>& GameListViewController::loadingView()
{
    if (m_loadingView)
        return m_loadingView;
    CGRect bounds = view()->bounds();
    CGFloat barHeight = m_gameSystemView ? m_gameSystemView->frame().size.height : 0;
    m_loadingView = std::make_shared<LoadingView>(CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight));
    m_loadingView->setDelegate(std::dynamic_pointer_cast<LoadingViewDelegate>(sharedController()));
    m_loadingView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    return m_loadingView;
}

void GameListViewController::foldFilterPanel(ClassifySelectView& panel)
{
    // A panel that is already hidden leaves the switch, the arrow and the table untouched, so
    // callers need not check first.
    if (!panel.isShow())
        return;
    m_gameSystemView->zhaoGameBtn()->setSelected(false);
    m_gameSystemView->setBianImgRotation();
    panel.hide();
    m_tableView->reloadData();
}

void GameListViewController::refreshButtonClicked(LoadingView&)
{
    // Adding a view that is already in place just brings it to the front in UIKit, so repeated
    // retries do not stack up views.
    view()->addSubview(loadingView());
    loadingView()->ShowLoading();
    requestData();
}

bool GameListViewController::respondsToSelector(std::string_view selector) const
{
    // A subclass that offers more optional callbacks must keep this name in its override, or
    // callers that ask first will not send the retry.
    return selector == "refreshButtonClicked";
}

long GameListViewController::tableView_numberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(m_gameDataArray.size());
}

std::shared_ptr<UITableViewCell> GameListViewController::tableView_cellForRowAtIndexPath(UITableView& tableView, const NSIndexPath&)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    return cell ? cell : std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
}

CGFloat GameListViewController::tableView_heightForRowAtIndexPath(UITableView&, const NSIndexPath&)
{
    return 44;
}

void GameListViewController::tableView_didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    // Clears the highlight that a tap leaves on the row; opening something is left to the
    // subclasses.
    tableView.deselectRowAtIndexPath_animated(indexPath, true);
}

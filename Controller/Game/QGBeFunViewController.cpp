/*
 * Shows one list of games as a grid, fetched by a single reusable request and opened card by card
 * in the detail screen. loadView builds the grid, viewDidLoad connects it to this object, and
 * viewWillAppear decides between cached data and a refresh. Request callbacks replace m_dataItems
 * and end in finishLoading, and the grid's callbacks read that same list. listRequest() creates
 * the request on first use, so it has to run before m_listRequest is used directly.
 */
#include "Controller/Game/QGBeFunViewController.h"

#include "Controller/Game/GameHomeViewController.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/QGDownloadButton.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/WPayCollectionViewCell.h"
#include "Model/Game/Game.h"
#include "Model/Game/GameList.h"
#include "Protocol/QGGame/QGGameHomeRequest.h"
#include "UIHelper/PullCollectionView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

namespace {

// Registration in viewDidLoad and dequeuing in the cell callback must use the same identifier,
// hence one constant.
constexpr const char* kCellId = "GameHomeWillPayCell";

} // namespace

QGBeFunViewController::QGBeFunViewController()
    : BaseUIViewController("QGBeFunViewController")
{
}

QGBeFunViewController::~QGBeFunViewController()
{
    // The request is null if nothing ever asked for it. listRequest() hands out shared pointers,
    // so another holder may keep the request beyond this screen; clearing the delegate cuts its
    // link to the screen.
    if (m_listRequest)
        m_listRequest->delegate.reset();
}

const std::shared_ptr<QGGameHomeRequest>& QGBeFunViewController::listRequest()
{
    if (!m_listRequest) {
        // Created on demand rather than in the constructor, since no shared pointer to this object
        // exists while it is being constructed. The cache key is set before anyone can ask the new
        // request for cacheData().
        m_listRequest = std::make_shared<QGGameHomeRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
        m_listRequest->cacheKey = kCacheKey;
    }
    return m_listRequest;
}

void QGBeFunViewController::loadView()
{
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    layout->setSectionInset(UIEdgeInsetsMake(0, GameHomeViewController::scaled(1), 0, GameHomeViewController::scaled(1)));
    // The screen bounds are only a starting size; the flexible width and height let the grid
    // follow its container afterwards.
    m_collectionView = std::make_shared<PullCollectionView>(UIScreen::mainScreen().bounds(), layout);
    m_collectionView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_collectionView->setBackgroundColor(UIColor::colorWithWhite_alpha(0.95, 1));
    setView(m_collectionView);
}

void QGBeFunViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    auto self = sharedController();
    // The casts give three interface views of one object, all sharing its ownership. loadView must
    // already have created m_collectionView.
    m_collectionView->setDataSource(std::dynamic_pointer_cast<UICollectionViewDataSource>(self));
    m_collectionView->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(self));
    m_collectionView->setPullDelegate(std::dynamic_pointer_cast<PullCollectionViewDelegate>(self));
    setTitle(Config::nameGamePageConfig());
    GameNavigationItems::setBackItem(*this, whileAlive(&QGBeFunViewController::back));
    GameNavigationItems::setSearchItem(*this, whileAlive(&QGBeFunViewController::searchAction));
    // The cell class has to be registered before the grid asks for cells, because the cell
    // callback dequeues by this identifier.
    m_collectionView->registerClass_forCellWithReuseIdentifier<WPayCollectionViewCell>(kCellId);
    m_collectionView->setRefreshViewHidden(false);
    // The list comes as one whole and each answer replaces it, so there is no next page to load.
    // respondsToSelector leaves out a load-more method to match.
    m_collectionView->setLoadMoreViewHidden(true);
    m_collectionView->reloadData();
}

void QGBeFunViewController::viewWillAppear(bool animated)
{
    BaseUIViewController::viewWillAppear(animated);
    // With cached data and games already on screen, coming back sends nothing. With cached data
    // and an empty grid, the request runs unforced. Without cached data a refresh starts, even if
    // older games are still showing.
    if (!listRequest()->cacheData().isNull()) {
        if (gameCount() == 0) {
            // The same request object serves pull-to-refresh, which leaves this flag true, so it
            // must be reset here.
            m_listRequest->forcedRefresh = false;
            m_listRequest->deemedToBeFunGameList();
        }
    } else {
        m_collectionView->startRefreshing();
    }
    DataReporter::trackEventPageStartWithPageName(kPageName);
}

void QGBeFunViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

long QGBeFunViewController::gameCount() const
{
    return m_dataItems ? static_cast<long>(m_dataItems->count()) : 0;
}

bool QGBeFunViewController::isDisplay()
{
    // The left side runs first and creates the request, which is why the right side can use
    // m_listRequest directly.
    return listRequest()->reachablityToInternet() || !m_listRequest->cacheData().isNull();
}

long QGBeFunViewController::collectionView_numberOfItemsInSection(UICollectionView&, long)
{
    return gameCount();
}

std::shared_ptr<UICollectionViewCell> QGBeFunViewController::collectionView_cellForItemAtIndexPath(UICollectionView& collectionView,
    const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<WPayCollectionViewCell>(collectionView.dequeueReusableCellWithReuseIdentifier_forIndexPath(kCellId, indexPath));
    // Without a list the cell goes back unfilled instead of reading a row from a null pointer.
    if (!cell || !m_dataItems)
        return cell;
    cell->setModel(m_dataItems->objectAtIndex<Game>(static_cast<size_t>(indexPath.row())));
    // Cells are reused, so the position text is rewritten for every row; the button sends it with
    // its download and subscribe reports.
    cell->downloadButton()->reportPositon = "游戏/必玩游戏/" + GameTopViewController::list14duan(indexPath.row());
    cell->line()->setHidden(!GameHomeViewController::lineShown(indexPath.row(), gameCount()));
    return cell;
}

CGSize QGBeFunViewController::collectionView_layout_sizeForItemAtIndexPath(UICollectionView&, UICollectionViewFlowLayout&, const NSIndexPath&)
{
    return GameHomeViewController::gameCellSize();
}

void QGBeFunViewController::collectionView_didSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath)
{
    if (!m_dataItems)
        return;
    auto game = m_dataItems->objectAtIndex<Game>(static_cast<size_t>(indexPath.row()));
    // A tap does nothing when the row yields no game or the screen is outside a navigation
    // controller.
    if (auto* navigation = navigationController(); game && navigation)
        navigation->pushViewController_animated(QGGameDetailViewController::make(game->gameId), true);
}

void QGBeFunViewController::searchAction()
{
    GameSearchScreen::open(*this, std::string());
}

void QGBeFunViewController::pullCollectionViewDidTriggerRefresh(PullCollectionView&)
{
    // A pull by the user sets the forced flag, unlike the load in viewWillAppear. It must be set
    // before the request is started.
    listRequest()->forcedRefresh = true;
    m_listRequest->deemedToBeFunGameList();
}

std::string QGBeFunViewController::tipMessage()
{
    // Calling isDisplay() first also guarantees that m_listRequest exists below. The empty tip
    // needs a successful response with 0 games; a reachable network with no response yet still
    // gives the failed tip.
    if (!isDisplay())
        return GameHomeViewController::kFailedTip;
    if (m_listRequest->response && m_listRequest->response->success && gameCount() == 0)
        return GameHomeViewController::kEmptyTip;
    return GameHomeViewController::kFailedTip;
}

bool QGBeFunViewController::respondsToSelector(std::string_view selector) const
{
    // The strings must match the method names exactly. A newly implemented optional callback has
    // to be added here to be reported as supported.
    return selector == "pullCollectionViewDidTriggerRefresh" || selector == "tipMessage" || selector == "tapPageToRefreshWhenTableIsEmpty";
}

void QGBeFunViewController::finishLoading()
{
    m_collectionView->reloadData();
    m_collectionView->stopRefreshing();
}

void QGBeFunViewController::requestSuccessed_result(RequestHelper& request, const RequestResult&)
{
    // Requests are told apart by address, so an answer from any other request changes nothing.
    if (&request != m_listRequest.get())
        return;
    const auto& response = m_listRequest->response;
    // A delivered answer can still carry success == false or a list that is not an array; the
    // games already shown are then kept. An empty array does replace them, which brings
    // gameCount() to 0.
    if (response && response->success && response->list.isArray())
        m_dataItems = ModelList::createWithArray<GameList>(response->list);
    // Outside the condition on purpose of order: the refresh indicator must stop for a rejected
    // answer as well.
    finishLoading();
}

void QGBeFunViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // Failure leaves m_dataItems alone, so earlier games stay visible while the refresh indicator
    // ends.
    if (&request == m_listRequest.get())
        finishLoading();
}

/*
 * Runs the games home as a grid whose section 0 carries the header without cards and whose section
 * n shows block n - 1. A block list answer goes through requestSuccessed_result to takeBlocks,
 * which first lets loadSubData ask for the recommended game and the ads, then rebuilds the title
 * and block lists in step. An accepted answer ends in reloadData, after which the data source and
 * layout methods read those members again. Taps from the header and the footers meet in
 * headItemTap, which tells them apart by the control's tag.
 */
#include "Controller/Game/GameHomeViewController.h"

#include "Controller/Game/DailyPromotionListViewController.h"
#include "Controller/Game/GameClassifyViewController.h"
#include "Controller/Game/GameHomeADView.h"
#include "Controller/Game/GameHomeCollectionHeaderView.h"
#include "Controller/Game/GameHomeTitleView.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/GameTopViewController.h"
#include "Controller/Game/QGBeFunViewController.h"
#include "Controller/Game/QGDownloadButton.h"
#include "Controller/Game/QGGameDetailViewController.h"
#include "Controller/Game/QGRankViewController.h"
#include "Controller/Game/SimpleCarousel.h"
#include "Controller/Game/WPayCollectionViewCell.h"
#include "Controller/Personal/My/MyViewController.h"
#include "Model/Game/Game.h"
#include "Model/Game/GameList.h"
#include "Protocol/QGGame/QGGameHomeRequest.h"
#include "UIHelper/PullCollectionView.h"
#include "foundation/Category/NSString+Extension.h"
#include "foundation/imageloader/UIImageView+WebCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/AppDelegate.h"
#include "shell/Config.h"
#include "shell/Model/HyAd.h"
#include "shell/Model/HyAdCustom.h"
#include "shell/Protocol/HYRequester.h"
#include "shell/RouteScreenRegistry.h"
#include "shell/TabBarViewController.h"

#include <algorithm>

namespace {

constexpr const char* kCellId = "GameHomeWillPayCell";
constexpr const char* kHeaderId = "GameHomeHeader";
constexpr const char* kTitleId = "GameHomeTitleView";
constexpr const char* kFooterId = "GameHomeFooterView";
constexpr const char* kPageName = "游戏/首页";
constexpr CGFloat kFooterHeight = 132;

CGFloat homeScreenWidth()
{
    return UIScreen::mainScreen().bounds().size.width;
}

// Division by three rounded up: 6 cards give 8 / 3 = 2 lines, 7 cards give 9 / 3 = 3, and 0 cards
// give 0.
long linesOf(long count)
{
    return (count + 2) / 3;
}

std::string adId(const HyAd& ad)
{
    return std::to_string(ad.tfid);
}

} // namespace

GameHomeViewController::GameHomeViewController()
    : BaseUIViewController("GameHomeViewController")
{
}

GameHomeViewController::~GameHomeViewController()
{
    // Reads the members, not the accessors, which would build a missing request during
    // destruction. A request that someone else still holds then has no delegate to call. The casts
    // give the braced list one element type.
    for (const auto& request : { std::static_pointer_cast<RequestHelper>(m_listRequest), std::static_pointer_cast<RequestHelper>(m_boutiqueRequest),
             std::static_pointer_cast<RequestHelper>(m_homeHyRequest) }) {
        if (request)
            request->delegate.reset();
    }
}

CGFloat GameHomeViewController::scaled(CGFloat value)
{
    return value * homeScreenWidth() / 320;
}

// Only the width follows the screen. At 375 points a card is about 124.2 wide and still 155 high.
CGSize GameHomeViewController::gameCellSize()
{
    return CGSizeMake(scaled(106), 155);
}

bool GameHomeViewController::lineShown(long row, long count)
{
    return linesOf(row + 1) != linesOf(count);
}

// Built on first use, because the delegate comes from sharedController(), which needs the screen
// to be owned by a shared pointer already. Callers that use m_listRequest directly must have gone
// through here first.
const std::shared_ptr<QGGameHomeRequest>& GameHomeViewController::listRequest()
{
    if (!m_listRequest) {
        m_listRequest = std::make_shared<QGGameHomeRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
        m_listRequest->cacheKey = kBlockListCacheKey;
    }
    return m_listRequest;
}

const std::shared_ptr<QGGameHomeRequest>& GameHomeViewController::boutiqueRequest()
{
    if (!m_boutiqueRequest) {
        m_boutiqueRequest = std::make_shared<QGGameHomeRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
        m_boutiqueRequest->cacheKey = kDailyRecommendationsCacheKey;
    }
    return m_boutiqueRequest;
}

const std::shared_ptr<HYRequester>& GameHomeViewController::homeHyRequest()
{
    if (!m_homeHyRequest) {
        m_homeHyRequest = std::make_shared<HYRequester>();
        m_homeHyRequest->delegate = std::dynamic_pointer_cast<RequestDelegate>(sharedController());
    }
    return m_homeHyRequest;
}

void GameHomeViewController::loadView()
{
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    // Three cards of 106 scaled fill all but one scaled point either side.
    layout->setSectionInset(UIEdgeInsetsMake(0, scaled(1), 0, scaled(1)));
    m_collectionView = std::make_shared<PullCollectionView>(UIScreen::mainScreen().bounds(), layout);
    m_collectionView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_collectionView->setBackgroundColor(UIColor::colorWithWhite_alpha(0.95, 1));
    setView(m_collectionView);
}

void GameHomeViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // The grid gets the same screen object in three roles, each by a cast to the interface it
    // expects.
    auto self = sharedController();
    m_collectionView->setDataSource(std::dynamic_pointer_cast<UICollectionViewDataSource>(self));
    m_collectionView->setDelegate(std::dynamic_pointer_cast<UIScrollViewDelegate>(self));
    m_collectionView->setPullDelegate(std::dynamic_pointer_cast<PullCollectionViewDelegate>(self));
    m_collectionView->registerClass_forCellWithReuseIdentifier<WPayCollectionViewCell>(kCellId);
    m_collectionView->registerClass_forSupplementaryViewOfKind_withReuseIdentifier<GameHomeCollectionHeaderView>(UICollectionElementKindSectionHeader,
        kHeaderId);
    m_collectionView->registerClass_forSupplementaryViewOfKind_withReuseIdentifier<GameHomeADView>(UICollectionElementKindSectionFooter, kFooterId);
    // Both header classes are registered for the same kind, so the identifier alone tells them
    // apart; headerView must ask for kHeaderId in section 0 and kTitleId elsewhere.
    m_collectionView->registerClass_forSupplementaryViewOfKind_withReuseIdentifier<GameHomeTitleView>(UICollectionElementKindSectionHeader, kTitleId);
    m_collectionView->setAlwaysBounceVertical(true);
    m_collectionView->setTableRefreshID("game_home_collection_View");
    m_collectionView->setRefreshViewHidden(false);
    m_collectionView->setLoadMoreViewHidden(true);
    m_collectionView->reloadData();
}

std::shared_ptr<UIView> GameHomeViewController::navigationTitleView() const
{
    CGFloat width = homeScreenWidth() - 45;
    // The tab bar controller's navigation item holds the box and can outlast this screen, so the
    // search action keeps a weak reference and does nothing once the screen is gone.
    std::weak_ptr<UIResponder> weakSelf = const_cast<GameHomeViewController*>(this)->weak_from_this();
    return GameSearchScreen::searchBox(width, CGPointMake(width / 2 + 8, 15),
        [](CGFloat, const CGRect& label) { return CGPointMake(label.origin.x - 13 - 3, 9); },
        [weakSelf] {
            if (auto self = std::static_pointer_cast<GameHomeViewController>(weakSelf.lock()))
                self->searchAction();
        });
}

void GameHomeViewController::viewWillAppear(bool animated)
{
    // The bar belongs to the tab bar controller, not to this screen, so the title view and both
    // button slots are set at each appearance to replace what another tab may have left.
    if (auto* tabs = tabBarController()) {
        auto& item = tabs->navigationItem();
        item->setTitleView(navigationTitleView());
        item->setRightBarButtonItem(nullptr);
        item->setLeftBarButtonItem(nullptr);
    }
    BaseUIViewController::viewWillAppear(animated);
    DataReporter::trackEventPageStartWithPageName(kPageName);
    if (!listRequest()->cacheData().isNull()) {
        m_collectionView->showLoading();
        // A pull leaves this flag true, so it is cleared here; otherwise coming back to the screen
        // would force the block list again and, through loadSubData, the recommendation and the
        // ads too.
        m_listRequest->forcedRefresh = false;
        m_listRequest->blockList();
    } else {
        // No request is sent from this branch itself; the forced block list request is made in
        // pullCollectionViewDidTriggerRefresh.
        m_collectionView->startRefreshing();
    }
}

void GameHomeViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(kPageName);
}

bool GameHomeViewController::isDisplay() const
{
    // The accessor may have to create the request, which is why this const method casts constness
    // away.
    auto& request = const_cast<GameHomeViewController*>(this)->listRequest();
    return request->reachablityToInternet() || !request->cacheData().isNull();
}

long GameHomeViewController::dailyPromotionFooterBlock() const
{
    long blocks = static_cast<long>(m_blockList.size());
    if (blocks > 2)
        return 2;
    // With the banner ad the answer is 1 even for a single block, since the banner takes the
    // footer of block 0 and the two pictures must not share one. Without the ad, one block gives 0
    // and no blocks give -1.
    return m_hyAdTwo ? 1 : blocks - 1;
}

// Turns a grid section into its block. Section 0 gives -1 and a section past the last block is out
// of range; both return null, which callers take as a section without games.
std::shared_ptr<GameList> GameHomeViewController::blockAt(long section) const
{
    long block = section - 1;
    if (block < 0 || block >= static_cast<long>(m_blockList.size()))
        return nullptr;
    return m_blockList[static_cast<size_t>(block)];
}

long GameHomeViewController::numberOfSectionsInCollectionView(UICollectionView&)
{
    if (!isDisplay() || m_blockList.empty())
        return 0;
    long sections = static_cast<long>(m_blockList.size()) + 1;
    // At least three sections with the banner ad: a single block would give two, yet
    // dailyPromotionFooterBlock then names block 1, which is section 2. That extra section has no
    // cards and exists to carry the footer. This must change together with the footer rule.
    return m_hyAdTwo ? std::max(sections, 3L) : sections;
}

long GameHomeViewController::collectionView_numberOfItemsInSection(UICollectionView&, long section)
{
    if (!isDisplay())
        return 0;
    auto block = blockAt(section);
    return block ? static_cast<long>(block->count()) : 0;
}

std::shared_ptr<UICollectionViewCell> GameHomeViewController::collectionView_cellForItemAtIndexPath(UICollectionView& collectionView,
    const NSIndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<WPayCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier_forIndexPath(kCellId, indexPath));
    auto block = blockAt(indexPath.section());
    if (!cell || !block)
        return cell;
    cell->setModel(block->objectAtIndex<Game>(static_cast<size_t>(indexPath.row())));
    // The section number in the report counts from 1 for the first block, because section 0 is the
    // home header.
    cell->downloadButton()->reportPositon = "游戏首页-" + std::to_string(indexPath.section()) + "区-" + GameTopViewController::list14duan(indexPath.row());
    cell->line()->setHidden(!lineShown(indexPath.row(), static_cast<long>(block->count())));
    return cell;
}

std::shared_ptr<UICollectionReusableView> GameHomeViewController::collectionView_viewForSupplementaryElementOfKind_atIndexPath(
    UICollectionView& collectionView, const std::string& kind, const NSIndexPath& indexPath)
{
    if (kind == UICollectionElementKindSectionFooter)
        return footerView(collectionView, indexPath);
    return headerView(collectionView, indexPath);
}

std::shared_ptr<UICollectionReusableView> GameHomeViewController::headerView(UICollectionView& collectionView, const NSIndexPath& indexPath)
{
    if (indexPath.section() == 0) {
        auto header = std::dynamic_pointer_cast<GameHomeCollectionHeaderView>(
            collectionView.dequeueReusableSupplementaryViewOfKind_withReuseIdentifier_forIndexPath(UICollectionElementKindSectionHeader, kHeaderId,
                indexPath));
        if (!header)
            return header;
        header->iniCarousel();
        header->aTarget_action(this, whileAlive(&GameHomeViewController::headItemTap));
        header->boutiqueGame_hy(m_boutiqueGame, m_hyAdOne);
        header->startScrolling();
        // The screen owns the grid, which holds this header and its carousel, so a strong
        // reference in the tap block would close a cycle and keep the screen alive.
        std::weak_ptr<UIResponder> weakSelf = weak_from_this();
        header->carousel()->setTapBlock([weakSelf](long index) {
            if (auto self = std::static_pointer_cast<GameHomeViewController>(weakSelf.lock()))
                self->carouselTapped(index);
        });
        return header;
    }
    auto title = std::dynamic_pointer_cast<GameHomeTitleView>(
        collectionView.dequeueReusableSupplementaryViewOfKind_withReuseIdentifier_forIndexPath(UICollectionElementKindSectionHeader, kTitleId, indexPath));
    // Titles are indexed by block, hence section - 1. The extra section that may follow a single
    // block has no entry, and the view then hides its dot and label.
    if (title)
        title->titles_section(m_titleList, indexPath.section() - 1);
    return title;
}

std::shared_ptr<UICollectionReusableView> GameHomeViewController::footerView(UICollectionView& collectionView, const NSIndexPath& indexPath)
{
    auto footer = std::dynamic_pointer_cast<GameHomeADView>(
        collectionView.dequeueReusableSupplementaryViewOfKind_withReuseIdentifier_forIndexPath(UICollectionElementKindSectionFooter, kFooterId, indexPath));
    if (!footer)
        return footer;
    // Footers are reused, so the old target goes before it is added again. Without this, a footer
    // shown twice could answer one tap with two pushed pages.
    footer->button()->removeTarget_action_forControlEvents(this, UIControlEventTouchUpInside);
    footer->button()->addTarget_action_forControlEvents(this, whileAlive(&GameHomeViewController::headItemTap), UIControlEventTouchUpInside);
    // This test must agree with the size method, which gives section 1 a footer for the banner. An
    // ad without a custom part, or with an address that does not trim to a value, ends up with an
    // empty address.
    if (m_hyAdTwo && indexPath.section() == 1) {
        std::string address = m_hyAdTwo->custom ? trimString(m_hyAdTwo->custom->ad_url).value_or("") : std::string();
        setImageWithURL_placeholderImage(*footer->image(), address, UIImage::imageNamed("qg_game_index_title_image"));
        footer->button()->setTag(kBannerFooterTag);
        footer->tuiguang()->setHidden(false);
        return footer;
    }
    // The tag and the label's visibility are set in both branches, since a reused footer may have
    // been a banner before and a stale tag would send the tap to the wrong action.
    footer->button()->setTag(kDailyPromotionFooterTag);
    footer->tuiguang()->setHidden(true);
    auto placeholder = UIImage::imageNamed("game_home_daily_promotion_placeholder");
    if (auto picture = Config::picGamePageConfig())
        setImageWithURL_placeholderImage(*footer->image(), trimString(*picture).value_or(""), placeholder);
    else
        footer->image()->setImage(placeholder);
    return footer;
}

CGSize GameHomeViewController::collectionView_layout_sizeForItemAtIndexPath(UICollectionView&, UICollectionViewFlowLayout&, const NSIndexPath&)
{
    return gameCellSize();
}

CGSize GameHomeViewController::collectionView_layout_referenceSizeForHeaderInSection(UICollectionView& collectionView, UICollectionViewFlowLayout&,
    long section)
{
    CGFloat width = collectionView.frame().size.width;
    if (section == 0)
        return CGSizeMake(width, GameHomeCollectionHeaderView::height());
    // Goes by the entry's presence, not its text, so a block with an empty title still gets the 44
    // height while its label stays hidden. A section past the title list gets 22. At 375 points
    // these become about 51.6 and 25.8.
    bool titled = section - 1 < static_cast<long>(m_titleList.size());
    return CGSizeMake(width, scaled(titled ? 44 : 22));
}

CGSize GameHomeViewController::collectionView_layout_referenceSizeForFooterInSection(UICollectionView& collectionView, UICollectionViewFlowLayout&,
    long section)
{
    long block = section - 1;
    bool banner = m_hyAdTwo && block == 0;
    // The section index is checked first because dailyPromotionFooterBlock can return -1, which
    // would otherwise match the home header's block of -1 and give section 0 a footer.
    if (block < 0 || (!banner && block != dailyPromotionFooterBlock()))
        return CGSizeZero;
    return CGSizeMake(collectionView.frame().size.width, scaled(kFooterHeight));
}

void GameHomeViewController::collectionView_didSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath)
{
    auto block = blockAt(indexPath.section());
    if (!block)
        return;
    if (auto game = block->objectAtIndex<Game>(static_cast<size_t>(indexPath.row())))
        pushGameDetail(*game);
}

void GameHomeViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    auto app = AppDelegate::getAppDelegate();
    if (app && app->tabBarViewController())
        app->tabBarViewController()->scrollViewDidScroll(scrollView);
}

void GameHomeViewController::push(const std::shared_ptr<UIViewController>& screen)
{
    if (auto* navigation = navigationController(); navigation && screen)
        navigation->pushViewController_animated(screen, true);
}

void GameHomeViewController::pushGameDetail(const Game& game)
{
    push(QGGameDetailViewController::make(game.gameId));
}

// Index 0 is the recommended game's page and any other index stands for the focus ad. Either may
// still be absent, in which case the tap opens nothing.
void GameHomeViewController::carouselTapped(long index)
{
    if (index != 0) {
        if (m_hyAdOne)
            m_hyAdOne->click();
    } else if (m_boutiqueGame) {
        pushGameDetail(*m_boutiqueGame);
    }
    if (!m_hyAdOne)
        return;
    // Positions are reported from 1, so a tap at index 1 is written as place 2.
    std::string position = "游戏/每日精品轮播图广告" + std::to_string(index + 1) + "位";
    DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, adId(*m_hyAdOne), m_hyAdOne->name, position);
    if (!m_hyAdOne->gameId.empty())
        DataReporter::trackEventGameDownloadWithGameCode_withGameName_withIsGame_withPositon(m_hyAdOne->gameId, m_hyAdOne->gameName,
            m_hyAdOne->type != 2, position);
}

// Shared by the header's entry buttons and both kinds of footer, so their tags must stay distinct.
// An unknown tag does nothing.
void GameHomeViewController::headItemTap(UIControl& sender)
{
    switch (sender.tag()) {
    case GameHomeCollectionHeaderView::kClassifyTag:
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("游戏", "分类");
        push(std::make_shared<GameClassifyViewController>());
        break;
    case GameHomeCollectionHeaderView::kTopTag:
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("游戏", "排行");
        push(std::make_shared<QGRankViewController>());
        break;
    case GameHomeCollectionHeaderView::kGiftTag:
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("游戏", "礼包");
        push(RouteScreenRegistry::shared().makeScreen({ .screen = RouteScreen::GiftListViewController }));
        break;
    case GameHomeCollectionHeaderView::kPayTag:
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("游戏", "必玩");
        push(std::make_shared<QGBeFunViewController>());
        break;
    case kBannerFooterTag:
        // A later ads answer can replace the ad while a banner footer is on screen, so the tap
        // checks again before using it.
        if (!m_hyAdTwo)
            return;
        DataReporter::trackEventAdvertisementWithIsTapped_withADID_withTitle_withPosition(true, adId(*m_hyAdTwo), m_hyAdTwo->name,
            "游戏首页列表/底部横幅");
        m_hyAdTwo->click();
        break;
    case kDailyPromotionFooterTag:
        push(std::make_shared<DailyPromotionListViewController>());
        break;
    default:
        break;
    }
}

void GameHomeViewController::searchAction()
{
    GameSearchScreen::open(*this, "游戏首页");
}

void GameHomeViewController::personCenterClick()
{
    if (auto* navigation = navigationController())
        navigation->pushViewController_animated(std::make_shared<MyViewController>(), true);
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName("手游", "个人中心");
}

void GameHomeViewController::pullCollectionViewDidTriggerRefresh(PullCollectionView&)
{
    // The flag stays set until the screen next appears, so loadSubData still finds it when the
    // answer arrives and refreshes the recommendation and the ads as well.
    listRequest()->forcedRefresh = true;
    m_listRequest->blockList();
}

// The empty text needs a successful block list answer that left no blocks. An unreachable network
// without a cache, a failed answer or no answer yet gives the failure text.
std::string GameHomeViewController::tipMessage()
{
    if (!isDisplay())
        return kFailedTip;
    if (m_listRequest && m_listRequest->response && m_listRequest->response->success && m_blockList.empty())
        return kEmptyTip;
    return kFailedTip;
}

// Matches on the method's name as text, so renaming one of these methods, or adding another that
// callers ask about first, needs a change here too.
bool GameHomeViewController::respondsToSelector(std::string_view selector) const
{
    return selector == "numberOfSectionsInCollectionView" || selector == "pullCollectionViewDidTriggerRefresh" || selector == "tipMessage"
        || selector == "tapPageToRefreshWhenTableIsEmpty";
}

void GameHomeViewController::loadSubData()
{
    // Passes the block list's mode on: a forced list refetches both the recommendation and the
    // ads, while an unforced one goes on to fill in what is missing.
    boutiqueRequest()->forcedRefresh = listRequest()->forcedRefresh;
    if (m_boutiqueRequest->forcedRefresh) {
        m_boutiqueRequest->dailyBoutique();
        homeHyRequest()->getHYADWithGroup(kAdGroup);
        return;
    }
    if (!m_boutiqueGame)
        m_boutiqueRequest->dailyBoutique();
    // Both ads come from one answer, so a single missing one is enough to ask for the group again.
    if (m_hyAdOne && m_hyAdTwo)
        return;
    // Cached ads are repacked by position and sent through requestSuccessed_result, so they take
    // the same path as a network answer. This runs synchronously and reloads the grid before
    // loadSubData returns. The accessor in the condition also guarantees that m_homeHyRequest
    // exists below.
    if (auto cached = homeHyRequest()->getHYADCacheWithGroup(kAdGroup)) {
        RequestResult result;
        for (const auto& [position, ad] : *cached)
            result.modelsByKey[position] = ad;
        requestSuccessed_result(*m_homeHyRequest, result);
        return;
    }
    m_homeHyRequest->getHYADWithGroup(kAdGroup);
}

void GameHomeViewController::takeAds(const RequestResult& result)
{
    // Both members are overwritten, so an ad from an earlier answer does not outlast a newer one.
    m_hyAdOne = result.modelForKey<HyAd>(kFocusAdPosition);
    m_hyAdTwo = result.modelForKey<HyAd>(kBannerAdPosition);
}

void GameHomeViewController::takeBlocks()
{
    // An unsuccessful answer returns before anything is cleared, so the blocks already on screen
    // stay.
    if (!m_listRequest->response || !m_listRequest->response->success)
        return;
    // Must come before the lists are cleared: cached ads reload the grid from inside this call,
    // and it then still reads the old titles and blocks, which match each other.
    loadSubData();
    m_titleList.clear();
    m_blockList.clear();
    // The lists are already empty here, so a successful answer without an array leaves no blocks
    // and leads tipMessage to the empty text.
    const Value& list = m_listRequest->response->list;
    if (!list.isArray())
        return;
    // A title goes in only with its block, so that titles stay beside their
    // games.
    for (const Value& entry : list.asArray()) {
        const Value& games = entry["datalist"];
        if (!games.isArray())
            continue;
        const Value& name = entry["name"];
        // A missing name is stored as an empty string to keep the two lists the same length. Given
        // A with games, B without a game array and C with games but no name, the titles are "A"
        // and "" and the blocks are A and C, so section 2 shows C.
        m_titleList.push_back(name.isString() ? name.stringValue() : std::string());
        m_blockList.push_back(ModelList::createWithArray<GameList>(games));
    }
}

// Takes the first entry of the list as the recommended game. No response, or an empty list, keeps
// the game already shown.
void GameHomeViewController::takeBoutique()
{
    if (!m_boutiqueRequest->response)
        return;
    const Value& list = m_boutiqueRequest->response->list;
    if (!list.isArray() || list.asArray().empty())
        return;
    const Value& first = list.asArray().front();
    // A new object is filled rather than the old one changed, since others may still hold the
    // previous game through the shared pointer.
    m_boutiqueGame = std::make_shared<Game>();
    m_boutiqueGame->setAttributesWithDictionary(first);
}

void GameHomeViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    // A cached answer may come inside loadSubData, itself inside the
    // block list's answer: keep the screen for the whole call.
    auto self = sharedController();
    // Answers are told apart by the request's address. A request not created yet is null and
    // cannot match, and an unknown request returns without a reload.
    if (&request == m_homeHyRequest.get())
        takeAds(result);
    else if (&request == m_listRequest.get())
        takeBlocks();
    else if (&request == m_boutiqueRequest.get())
        takeBoutique();
    else
        return;
    m_collectionView->reloadData();
    // Only the block list ends the pull indicator; the recommendation and ads answers may arrive
    // before or after it and just redraw the grid.
    if (&request == m_listRequest.get())
        m_collectionView->stopRefreshing();
}

void GameHomeViewController::requestFailed_errorCode(RequestHelper& request, int32_t)
{
    // A failed recommendation or ads request is ignored, and the page keeps what it has.
    if (&request != m_listRequest.get())
        return;
    // The blocks are kept, but the reload asks isDisplay again: with no network and no cached list
    // the grid drops to zero sections.
    m_collectionView->reloadData();
    m_collectionView->stopRefreshing();
}

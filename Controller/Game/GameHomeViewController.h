#pragma once

#include "UIHelper/PullCollectionViewDelegate.h"
#include "foundation/Protocol/RequestDelegate.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegateFlowLayout.h"
#include "shell/BaseUIViewController.h"

#include <memory>
#include <string>
#include <vector>

class Game;
class GameList;
class HYRequester;
class HyAd;
class PullCollectionView;
class QGGameHomeRequest;
class UIControl;
class UIView;

// The game zone tab's home: under a search box with the current hot word,
// one pull-to-refresh grid of the home header (the recommended game and
// carousel ad, the four entry buttons), then the server's game blocks, each
// a title and games three to a row, with the banner ad under the first block
// and the daily-promotion picture under the third (or the last). The block
// list is kept for 30 minutes; the daily recommendation and the ads follow
// each good block list. Sizes are drawn for a 320-point screen and scale
// with its width. Main thread.
class GameHomeViewController : public BaseUIViewController, public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout,
                               public PullCollectionViewDelegate, public RequestDelegate {
public:
    static constexpr const char* kBlockListCacheKey = "qg_game_home_block_list";
    static constexpr const char* kDailyRecommendationsCacheKey = "qg_game_home_daily_recommendations";
    static constexpr const char* kFocusAdPosition = "game_focus_AD_0027";
    static constexpr const char* kBannerAdPosition = "game_focus_AD_0068";
    static constexpr int64_t kAdGroup = 7;
    static constexpr long kBannerFooterTag = 2124;
    static constexpr long kDailyPromotionFooterTag = 2125;
    static constexpr const char* kFailedTip = "加载失败，点击这里重新试试";
    static constexpr const char* kEmptyTip = "内容暂时为空，敬请期待～";

    GameHomeViewController();
    ~GameHomeViewController() override;

    // A design size for a 320-point screen at this screen's width.
    static CGFloat scaled(CGFloat value);
    // The card size of the home and must-play grids: 106 scaled by 155.
    static CGSize gameCellSize();
    // Whether the separator of row `row` of a grid of `count` cards, three
    // to a line, shows: not in the last line.
    static bool lineShown(long row, long count);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The block that carries the daily-promotion footer, by the footer rule;
    // -1 when none does.
    long dailyPromotionFooterBlock() const;
    // Open when the internet is reachable or the block list is freshly cached.
    bool isDisplay() const;
    void loadSubData();
    void headItemTap(UIControl& sender);
    void searchAction();
    // The my page, with its second-tab report.
    void personCenterClick();
    // The search box of the bar, built anew each time the screen shows.
    std::shared_ptr<UIView> navigationTitleView() const;

    long numberOfSectionsInCollectionView(UICollectionView& collectionView) override;
    long collectionView_numberOfItemsInSection(UICollectionView& collectionView, long section) override;
    std::shared_ptr<UICollectionViewCell> collectionView_cellForItemAtIndexPath(UICollectionView& collectionView,
        const NSIndexPath& indexPath) override;
    std::shared_ptr<UICollectionReusableView> collectionView_viewForSupplementaryElementOfKind_atIndexPath(UICollectionView& collectionView,
        const std::string& kind, const NSIndexPath& indexPath) override;
    CGSize collectionView_layout_sizeForItemAtIndexPath(UICollectionView& collectionView, UICollectionViewFlowLayout& layout,
        const NSIndexPath& indexPath) override;
    CGSize collectionView_layout_referenceSizeForHeaderInSection(UICollectionView& collectionView, UICollectionViewFlowLayout& layout,
        long section) override;
    CGSize collectionView_layout_referenceSizeForFooterInSection(UICollectionView& collectionView, UICollectionViewFlowLayout& layout,
        long section) override;
    void collectionView_didSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    void pullCollectionViewDidTriggerRefresh(PullCollectionView& collectionView) override;
    std::string tipMessage() override;
    bool tapPageToRefreshWhenTableIsEmpty() override { return true; }
    bool respondsToSelector(std::string_view selector) const override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;

    const std::shared_ptr<PullCollectionView>& collectionView() const { return m_collectionView; }
    const std::vector<std::string>& titleList() const { return m_titleList; }
    const std::vector<std::shared_ptr<GameList>>& blockList() const { return m_blockList; }
    const std::shared_ptr<QGGameHomeRequest>& listRequest();
    const std::shared_ptr<QGGameHomeRequest>& boutiqueRequest();
    const std::shared_ptr<HYRequester>& homeHyRequest();
    const std::shared_ptr<Game>& boutiqueGame() const { return m_boutiqueGame; }
    const std::shared_ptr<HyAd>& hyAdOne() const { return m_hyAdOne; }
    const std::shared_ptr<HyAd>& hyAdTwo() const { return m_hyAdTwo; }

private:
    void takeAds(const RequestResult& result);
    void takeBlocks();
    void takeBoutique();
    void carouselTapped(long index);
    void pushGameDetail(const Game& game);
    void push(const std::shared_ptr<UIViewController>& screen);
    std::shared_ptr<UICollectionReusableView> footerView(UICollectionView& collectionView, const NSIndexPath& indexPath);
    std::shared_ptr<UICollectionReusableView> headerView(UICollectionView& collectionView, const NSIndexPath& indexPath);
    std::shared_ptr<GameList> blockAt(long section) const;

    std::shared_ptr<PullCollectionView> m_collectionView;
    std::vector<std::string> m_titleList;
    std::vector<std::shared_ptr<GameList>> m_blockList;
    std::shared_ptr<QGGameHomeRequest> m_listRequest;
    std::shared_ptr<QGGameHomeRequest> m_boutiqueRequest;
    std::shared_ptr<HYRequester> m_homeHyRequest;
    std::shared_ptr<Game> m_boutiqueGame;
    std::shared_ptr<HyAd> m_hyAdOne;
    std::shared_ptr<HyAd> m_hyAdTwo;
};

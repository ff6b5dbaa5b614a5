#pragma once

#include "Controller/News/NewsPageCell.h"
#include "Controller/Strategy/StrategyBaseViewController.h"
#include "platform/ui/UIScrollViewDelegate.h"

#include <memory>
#include <vector>

class AskStrategyOrGiftRequest;
class BatchQGGameRequest;
class GameGiftListRequest;
class HYRequester;
class IsAskStrategyOrGiftRequest;
class MenuListRequest;
class StrategyInfosRequest;
class UIButton;
class UILabel;
class UIScrollView;

// The home of one strategy zone: carousel, search entry, rank and
// subscriber count, the grid of the zone's menus with their update bubbles
// and a bar to subscribe, start or get the strategy app and ask for gifts.
// Its data comes from a chain of requests (menus, zone, game brief, ads,
// gifts), or from their archives when the menus were loaded in the last
// 5 s or the network is down.
class StrategyHomeViewController : public StrategyBaseViewController,
                                   public NewsPageCellDataSource,
                                   public NewsPageCellDelegate,
                                   public UIScrollViewDelegate {
public:
    static constexpr double kCacheWindow = 5;
    static constexpr long kMenuTagBase = 100;

    StrategyHomeViewController();
    ~StrategyHomeViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void navigationBackItemPressed() override;

    void requestSuccessed_result(RequestHelper& request, const RequestResult& result) override;
    void requestFailed_errorCode(RequestHelper& request, int32_t errorCode) override;
    void refreshButtonClicked(LoadingView& loadingView) override;

    long numberOfPageInScrollView(NewsPageCell& cell) override;
    std::shared_ptr<UIView> pageView_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::string pageTitle_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::string pageImageURL_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    std::optional<std::string> pageSmallImageURL_cellForItemAtIndex(NewsPageCell& cell, long index) override;
    CGSize sizeForPageCell(NewsPageCell& cell) override;
    void pageCell_didSelectAtIndex(NewsPageCell& cell, long index) override;
    bool respondsToSelector(std::string_view selector) const override;

    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;

    void subscriptionBtnOnClick();
    void downloadBestStrategy();
    void askGift();
    void menuItem(long tag);
    void searchBtnOnClick();
    // Opens a menu's page (also for the category menu) and clears the
    // menu's update count.
    void pushWithMenu(const std::shared_ptr<Menu>& menu);
    void updatebubbleCountWithMenuID(int64_t menuId);

    bool hasGift() const;
    void removeGift();
    // Carousel merges: content ads at their "turn", ad-server ads at the
    // first and third places.
    void addAdToFocusImageArray();
    void hyData(const std::map<std::string, std::shared_ptr<ModelBase>>& ads);
    void addGameDownLoadMenu(const Value& brief);

    const std::vector<std::shared_ptr<Menu>>& menusListArray() const { return m_menusListArray; }
    const std::vector<std::shared_ptr<ModelBase>>& focusImageArray() const { return m_focusImageArray; }
    bool isAskGift() const { return m_isAskGift; }
    bool isPageShown() const { return m_pageShown; }
    bool isRetryPageShown() const { return m_retryPageShown; }
    const std::shared_ptr<UIScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<UIView>& menuView() const { return m_menuView; }
    const std::shared_ptr<UIButton>& searchButton() const { return m_searchButton; }
    const std::shared_ptr<UIView>& subscriptionView() const { return m_subscriptionView; }
    const std::shared_ptr<UIButton>& subscriptionBtn() const { return m_subscriptionBtn; }
    const std::shared_ptr<UIButton>& downLoadBestStrategyBtn() const { return m_downLoadBestStrategyBtn; }
    const std::shared_ptr<UIButton>& askGiftBtn() const { return m_askGiftBtn; }
    const std::shared_ptr<NewsPageCell>& adCell() const { return m_adCell; }
    // The grid button of a menu, by its place in the grid.
    std::shared_ptr<UIButton> menuButtonAtIndex(long index) const;
    // The bubble of a grid button: the last button among its subviews.
    static std::shared_ptr<UIButton> bubbleOfMenuButton(const UIButton& button);

private:
    CGFloat scale() const;
    CGFloat screenWidth() const;
    void showLoading();
    void stopLoading();
    void showRetryPage();
    void startNetworkChain();
    void loadFromCaches();
    void requestGameGiftList();
    void requestAds();
    void takeMenus(const std::shared_ptr<ModelBase>& menus, bool fromCache);
    void takeZoneInfo(const RequestResult& info);
    void dropStrategyAppMenusUnlessEnabled();
    void loadViewWhenHaveData();
    void loadAdViwe();
    void loadMenuView();
    void setUpdateCount();
    void setStrategyViewStyle();
    void layOutBar();
    void placeIcon(UIButton& button);
    std::shared_ptr<UIButton> makeBarButton(const std::string& color, const std::string& title, const std::string& icon);
    // Marks the zone's gifts as asked for, and shows it on the ask-gift
    // button when there is one: light grey, "已求购", disabled.
    void showGiftAsked();
    void setTabbarHidden(bool hide);
    std::string kindText() const;
    // The carousel item at `index`, none beyond the items.
    std::shared_ptr<ModelBase> carouselItem(long index) const;
    static std::string pictureAddressOf(const ModelBase& item);
    template<typename T>
    std::shared_ptr<T> makeRequest(std::shared_ptr<T>& slot);

    std::vector<std::shared_ptr<Menu>> m_menusListArray;
    std::vector<std::shared_ptr<ModelBase>> m_focusImageArray;
    std::vector<std::shared_ptr<ModelBase>> m_adListArray;
    bool m_isAskGift = false;
    bool m_pageShown = false;
    bool m_retryPageShown = false;
    bool m_bubblesLoaded = false;
    std::shared_ptr<MenuListRequest> m_menusListRequest;
    std::shared_ptr<StrategyInfosRequest> m_strategyInfosRequest;
    std::shared_ptr<GameGiftListRequest> m_gameGiftListRequest;
    std::shared_ptr<HYRequester> m_hyRequest;
    std::shared_ptr<BatchQGGameRequest> m_gameRequest;
    std::shared_ptr<AskStrategyOrGiftRequest> m_askStrategyOrGiftRequest;
    std::shared_ptr<IsAskStrategyOrGiftRequest> m_isAskStrategyOrGiftRequest;

    std::shared_ptr<UIScrollView> m_scrollView;
    std::shared_ptr<UIView> m_adView;
    std::shared_ptr<NewsPageCell> m_adCell;
    std::shared_ptr<UIView> m_searchView;
    std::shared_ptr<UIButton> m_searchButton;
    std::shared_ptr<UILabel> m_rankingCountLabel;
    std::shared_ptr<UILabel> m_subcribeCountLabel;
    std::shared_ptr<UIView> m_menuView;
    std::shared_ptr<UIView> m_subscriptionView;
    std::shared_ptr<UIButton> m_subscriptionBtn;
    std::shared_ptr<UIButton> m_downLoadBestStrategyBtn;
    std::shared_ptr<UIButton> m_askGiftBtn;
};

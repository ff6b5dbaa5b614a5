/*
 * Runs a ranking screen with a mobile and a PC tab, each made of a list bar, a pager and a logic
 * object that supplies the tables, list requests and items. viewDidLoad builds both tabs and has
 * to run before anything is loaded. A tap on the bar or a settled swipe ends in the tab's
 * ButtonClickIndex method, which reloads the table, moves the pager, switches the filter panel and
 * reports the change. Loading a tab covers lists 0 to 2; list 3 waits for the filter categories,
 * whose arrival in requestSuccessed_result starts it.
 */
#include "Controller/Game/SSGameLibrayViewController.h"

#include "Controller/Game/ClassifySelectView.h"
#include "Controller/Game/GameFilterOptions.h"
#include "Controller/Game/GameListLoading.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/PhoneViewLogic.h"
#include "Controller/Game/RankTableFactory.h"
#include "Controller/Game/SSGameSystemView.h"
#include "Controller/Game/SSHeadView.h"
#include "Controller/PCGame/PCGameViewLogic.h"
#include "Protocol/PCGame/PCGameListRequest.h"
#include "platform/net/ServiceSettings.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "shell/Analytics/DataReporter.h"

namespace {

// In list order: buildMobileTab picks an id with the same number as the table, its bar title and
// its page.
constexpr const char* kQGRefreshIds[] = { "qg_nine_table_refresh_id_xxoo", "qg_main_table_refresh_id_xxoo", "qg_rise_table_refresh_id_xxoo",
    "qg_classify_table_refresh_id_xxoo" };
constexpr const char* kPCRefreshIds[] = { "pc_game_wang_table_refresh_id_xxoo", "pc_game_news_table_refresh_id_xxoo",
    "pc_game_main_table_refresh_id_xxoo", "pc_game_zhao_table_refresh_id_xxoo" };

struct TabNames {
    const char* tabName;
    std::array<const char*, 4> barTitles;
    std::array<const char*, 4> listNames;
    // The third names of the tab taps of lists 0 to 2.
    std::array<const char*, 3> tapNames;
};

// kMobileTab and kPCTab index these rows, so the row order has to match their values. The fourth
// bar title must equal the one SSHeadView searches for; otherwise zhaoButton() stays null and a
// tap on that button can only hide the panel.
const TabNames kTabs[] = {
    { "手游", { "99精品", "总排行", "上升最快", "找游戏" }, { "99精品排行榜", "总排行排行榜", "上升最快排行榜", "找游戏排行榜" },
        { "头条排行榜手游_99精品", "头条排行榜手游_总排行", "头条排行榜手游_上升最快" } },
    { "端游", { "网游总榜", "新游排行", "正式运营", "找游戏" }, { "网游总榜", "新游排行", "正式运营", "找游戏排行榜" },
        { "头条排行榜端游_网游总榜", "头头条排行榜端游_新游排行", "头条排行榜端游_正式运营" } },
};

// Includes the find-games list 3, unlike the checks against kFindGames, which stop at 2. kNone
// (32767) fails both.
bool isLibraryList(long index)
{
    return index >= 0 && index < SSGameLibrayViewController::kLists;
}

// Neither argument is checked here, so callers test the range first. The mobile row with list 1
// gives "头条/排行榜/手游/总排行排行榜".
std::string pageName(long tab, long index)
{
    return std::string("头条/排行榜/") + kTabs[tab].tabName + "/" + kTabs[tab].listNames[index];
}

} // namespace

SSGameLibrayViewController::SSGameLibrayViewController()
    : GameTabsViewController(std::string(), kNone)
{
}

void SSGameLibrayViewController::viewDidLoad()
{
    // Calls BaseUIViewController by name, so an override in the direct base GameTabsViewController
    // is bypassed, here and in the two appearance methods below.
    BaseUIViewController::viewDidLoad();
    GameNavigationItems::setBackItem(*this, whileAlive(&SSGameLibrayViewController::navigationBackItemPressed));
    GameNavigationItems::setSearchItem(*this, whileAlive(&SSGameLibrayViewController::searchBtnPressed));
    m_pcBeforeIndex = m_qgBeforeIndex = kNone;
    // Both tabs are built before the title control, because loadTab reaches through the logic
    // objects and filter requests created here without checking most of them for null.
    buildMobileTab();
    buildPCTab();
    m_segmentControl = makeTabsTitle(*this, 160);
    m_segmentControl->setSelectedSegmentIndex(kMobileTab);
}

void SSGameLibrayViewController::buildMobileTab()
{
    auto& bar = *qgSystemView()->headView();
    bar.loadButtonTitles({ kTabs[kMobileTab].barTitles.begin(), kTabs[kMobileTab].barTitles.end() });
    // Selected while the bar has no pressed block yet, so the first selection only styles the
    // button: no pager move, no report, and m_qgBeforeIndex stays kNone.
    bar.selectIndex_animated(0, false);
    m_phoneViewLogic = PhoneViewLogic::create(this);
    // These bounds are provisional; importContentViews gives each table the frame of its page.
    CGRect bounds = view()->bounds();
    std::array<std::shared_ptr<PullTableView>, kLists> tables;
    for (long list = 0; list < kLists; ++list)
        tables[list] = RankTableFactory::iniTableViewDelegate_refreshID(bounds, m_phoneViewLogic, kQGRefreshIds[list]);
    m_phoneViewLogic->setNineTableView(tables[0]);
    m_phoneViewLogic->setMainTableView(tables[1]);
    m_phoneViewLogic->setRiseTableView(tables[2]);
    m_phoneViewLogic->setZhaoTableView(tables[3]);
    qgSystemView()->importContentViews({ tables.begin(), tables.end() });
    m_classifyTypes = std::make_shared<QGGameListRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
    m_classifyTypes->url = QGGameListRequest::addressForPath("classify/types");
    m_classifyTypes->cacheKey = "qg_game_classify_types_cache";
    // The bar is held through this controller's own tab view, so a strong pointer in its block
    // would keep both alive forever. The tag gives the list number: 101 - 99 is list 2.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    bar.gameSystemButtonPressedBlock = [weakSelf](UIButton& pressed) {
        if (auto self = std::static_pointer_cast<SSGameLibrayViewController>(weakSelf.lock()))
            self->qgSystemBarButtonClickIndex_buttonSelected(pressed.tag() - SSHeadView::kTagBase, pressed.isSelected());
    };
}

void SSGameLibrayViewController::buildPCTab()
{
    auto& bar = *pcSystemView()->headView();
    bar.loadButtonTitles({ kTabs[kPCTab].barTitles.begin(), kTabs[kPCTab].barTitles.end() });
    bar.selectIndex_animated(0, false);
    m_pcGameViewLogic = PCGameViewLogic::create(this);
    CGRect bounds = view()->bounds();
    std::vector<std::shared_ptr<UIView>> tables;
    for (long list = 0; list < kLists; ++list) {
        auto table = RankTableFactory::iniTableViewDelegate_refreshID(bounds, m_pcGameViewLogic, kPCRefreshIds[list]);
        // The number stored here is the one pcTableViewIndex looks up later, so it must match the
        // page order of the tables vector.
        m_pcGameViewLogic->setTableIndex(list, table);
        tables.push_back(table);
    }
    pcSystemView()->importContentViews(tables);
    m_pcSelectRequest = std::make_shared<PCGameListRequest>(std::dynamic_pointer_cast<RequestDelegate>(sharedController()));
    m_pcSelectRequest->url = ServiceSettings::shared().serviceAddress("contentApi") + "rest/cont/popgame/cate";
    m_pcSelectRequest->cacheKey = "pc_game_select_types_cache";
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    bar.gameSystemButtonPressedBlock = [weakSelf](UIButton& pressed) {
        if (auto self = std::static_pointer_cast<SSGameLibrayViewController>(weakSelf.lock()))
            self->pcSystemBarButtonClickIndex_buttonSelected(pressed.tag() - SSHeadView::kTagBase, pressed.isSelected());
    };
    // Reloads the reached table as soon as the swipe settles. The bar's own block, which reloads
    // it again, follows only after the 0.5 second button animation.
    pcSystemView()->scrollViewIndexBlock = [weakSelf](long page) {
        auto self = std::static_pointer_cast<SSGameLibrayViewController>(weakSelf.lock());
        if (auto* table = self ? self->pcTableViewIndex(page) : nullptr)
            table->reloadData();
    };
}

// Gives null until buildPCTab has made the logic object, and callers test for it. The mobile side
// of tableOfTab has no such guard and needs viewDidLoad to have run.
PullTableView* SSGameLibrayViewController::pcTableViewIndex(long index) const
{
    return m_pcGameViewLogic ? m_pcGameViewLogic->pcTableViewIndex(index) : nullptr;
}

PullTableView* SSGameLibrayViewController::tableOfTab(long tab, long list) const
{
    return tab == kMobileTab ? m_phoneViewLogic->phoneTableViewIndex(list) : pcTableViewIndex(list);
}

void SSGameLibrayViewController::loadTab(long tab)
{
    if (tab == kMobileTab)
        loadQGData();
    else
        loadPCData();
}

// Jumps without animation and keeps the vertical offset: list 2 on a pager 320 wide goes to x =
// 640. Setting the offset does not count as a swipe, so the bar is not selected a second time.
void SSGameLibrayViewController::movePager(SSGameSystemView& tab, long index)
{
    UIScrollView& pages = *tab.scrollView();
    pages.setContentOffset(CGPointMake(static_cast<CGFloat>(index) * pages.frame().size.width, pages.contentOffset().y));
}

// beforeIndex is the tab's own memory of its last list. From kNone, choosing 1, then 3, then 2
// sends the tap and start of 1, then only the end of 1, then the tap and start of 2 with no end,
// since 3 never started a page.
void SSGameLibrayViewController::reportListChange(long tab, long index, long& beforeIndex)
{
    // The bound also protects tapNames, which has three entries and none for the find-games list.
    if (index >= 0 && index < kFindGames) {
        DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("头条", "排行榜", kTabs[tab].tapNames[index]);
        DataReporter::trackEventPageStartWithPageName(pageName(tab, index));
    }
    if (beforeIndex >= 0 && beforeIndex < kFindGames)
        DataReporter::trackEventPageEndWithPageName(pageName(tab, beforeIndex));
    beforeIndex = index;
}

// Reached from SSHeadView::finishSelection after the button has changed state, so the panel code
// reads the new isSelected() from the button itself and the bool argument goes unused.
void SSGameLibrayViewController::qgSystemBarButtonClickIndex_buttonSelected(long index, bool)
{
    if (auto* table = m_phoneViewLogic->phoneTableViewIndex(index))
        table->reloadData();
    if (isLibraryList(index))
        movePager(*qgSystemView(), index);
    if (index == kFindGames) {
        // The find-games button is a switch: its panel follows it.
        UIButton* toggle = qgSystemView()->headView()->zhaoButton();
        if (toggle && toggle->isSelected())
            m_phoneViewLogic->showSelectView();
        else
            m_phoneViewLogic->hideSelectView();
    }
    reportListChange(kMobileTab, index, m_qgBeforeIndex);
}

void SSGameLibrayViewController::pcSystemBarButtonClickIndex_buttonSelected(long index, bool)
{
    if (auto* table = pcTableViewIndex(index))
        table->reloadData();
    if (isLibraryList(index))
        movePager(*pcSystemView(), index);
    // The toggle was flipped before this call: selected now means the tap asked for the panel to
    // open.
    if (index == kFindGames) {
        UIButton* toggle = pcSystemView()->headView()->zhaoButton();
        if (toggle && toggle->isSelected())
            m_pcGameViewLogic->showSelectView();
        else
            m_pcGameViewLogic->hideSelectView();
    }
    reportListChange(kPCTab, index, m_pcBeforeIndex);
}

// A panel can close without a tap on its button. Clearing the button then keeps the two in step;
// left selected, the next tap would flip it off and hide an already hidden panel. Opening needs
// nothing here.
void SSGameLibrayViewController::selectView_showOrHide(ClassifySelectView& panel, bool shown)
{
    if (shown)
        return;
    // The panel is matched by address against each tab's own; one that belongs to neither is
    // ignored.
    SSGameSystemView* tab = nullptr;
    if (&panel == m_phoneViewLogic->selectView().get())
        tab = qgSystemView().get();
    else if (m_pcGameViewLogic && &panel == m_pcGameViewLogic->selectView().get())
        tab = pcSystemView().get();
    if (!tab)
        return;
    if (UIButton* toggle = tab->headView()->zhaoButton())
        toggle->setSelected(false);
}

void SSGameLibrayViewController::loadQGTableViewIndex(long index)
{
    auto request = m_phoneViewLogic->phoneListRequestIndex(index);
    auto* table = m_phoneViewLogic->phoneTableViewIndex(index);
    // The last argument tells whether the list already holds items. Without a request or a table
    // for the index nothing is loaded.
    if (request && table)
        GameListLoading::show(*request, *table, !m_phoneViewLogic->phoneDataItemsIndex(index).empty());
}

void SSGameLibrayViewController::loadPCTableViewIndex(long index)
{
    auto request = m_pcGameViewLogic->pcListRequestIndex(index);
    auto* table = pcTableViewIndex(index);
    if (request && table)
        GameListLoading::show(*request, *table, !m_pcGameViewLogic->pcDataItemsIndex(index).empty());
}

void SSGameLibrayViewController::loadQGData()
{
    for (long list = 0; list < kFindGames; ++list)
        loadQGTableViewIndex(list);
    // Once filter groups are present they are not asked for again. A failed request leaves them
    // empty, since requestFailed_errorCode does nothing, so the next load of this tab tries again.
    if (m_phoneViewLogic->zhaoyouxiItems().empty())
        loadFilterOptions();
}

// The answer comes back through requestSuccessed_result, which recognizes it by the address of
// m_classifyTypes.
void SSGameLibrayViewController::loadFilterOptions()
{
    if (m_classifyTypes->forcedRefresh())
        m_classifyTypes->enLoad();
    else
        m_classifyTypes->loadMore(false);
}

void SSGameLibrayViewController::loadPCData()
{
    // Stops before list 3, which requestSuccessed_result loads once the PC categories are in.
    for (long list = 0; list < kFindGames; ++list)
        loadPCTableViewIndex(list);
    if (m_pcGameViewLogic->zhaoyouxiItems().empty())
        loadPCFilterOptions();
}

void SSGameLibrayViewController::loadPCFilterOptions()
{
    if (m_pcSelectRequest->forcedRefresh())
        m_pcSelectRequest->enLoad();
    else
        m_pcSelectRequest->loadMore(false);
}

// Both filter requests answer here and are told apart by address; other requests are dropped. The
// groups are stored before the panel reloads, so that it draws the new ones, and the find-games
// list is loaded last.
void SSGameLibrayViewController::requestSuccessed_result(RequestHelper& request, const RequestResult& result)
{
    if (&request == m_pcSelectRequest.get()) {
        m_pcGameViewLogic->setZhaoyouxiItems(GameFilterOptions::pcGroups(result.value));
        m_pcGameViewLogic->selectView()->reloadData();
        m_pcGameViewLogic->selectView()->show();
        loadPCTableViewIndex(kFindGames);
        return;
    }
    if (&request != m_classifyTypes.get())
        return;
    m_phoneViewLogic->setZhaoyouxiItems(GameFilterOptions::mobileGroups(result.value));
    m_phoneViewLogic->selectView()->reloadData();
    m_phoneViewLogic->selectView()->show();
    loadQGTableViewIndex(kFindGames);
}

// Takes the list from the bar's current selection. An index outside 0 to 3 falls back to the name
// of list 0 instead of reading past listNames.
std::string SSGameLibrayViewController::shangbaoSegmentIndex(long tab) const
{
    long list = tabView(tab).headView()->systemIndex();
    return kTabs[tab].listNames[isLibraryList(list) ? list : 0];
}

// Counts as the mobile tab while the title control does not exist yet, so it can be called before
// viewDidLoad.
std::string SSGameLibrayViewController::shangbaoKey() const
{
    long tab = m_segmentControl && m_segmentControl->selectedSegmentIndex() == kPCTab ? kPCTab : kMobileTab;
    return std::string("头条/排行榜/") + kTabs[tab].tabName + "/" + shangbaoSegmentIndex(tab);
}

// Runs on each appearance, so returning to the screen passes lists 0 to 2 of the selected tab
// through loading again.
void SSGameLibrayViewController::viewWillAppear(bool animated)
{
    DataReporter::trackEventPageStartWithPageName(shangbaoKey());
    BaseUIViewController::viewWillAppear(animated);
    if (m_segmentControl->selectedSegmentIndex() == kPCTab)
        loadPCData();
    else
        loadQGData();
}

// The name is worked out now, so the page ended is the list selected at this moment, not
// necessarily the one that was showing on appearance.
void SSGameLibrayViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(shangbaoKey());
}

void SSGameLibrayViewController::searchBtnPressed()
{
    GameSearchScreen::open(*this, "排行榜列表");
}

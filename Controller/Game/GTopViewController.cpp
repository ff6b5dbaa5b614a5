/*
 * Wires the rank lists so that one list number links a head button, a pager page, a table, its
 * request and its titles. viewDidLoad builds both tabs' tables and the tap blocks; a tap then goes
 * through qgChangeIndex or pcChangeIndex to changeList, which moves the pager and reports the page
 * change. Each appearance asks for the lists of both tabs, not just the visible one. The mobile
 * logic is made on first use, but the PC logic only in viewDidLoad, so its readers test for null.
 */
#include "Controller/Game/GTopViewController.h"

#include "Controller/Game/GameListLoading.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/QGViewLogic.h"
#include "Controller/Game/RankTableFactory.h"
#include "Controller/Game/SSGameSystemView.h"
#include "Controller/Game/SSHeadView.h"
#include "Controller/PCGame/PCViewLogic.h"
#include "Protocol/PCGame/PCGameListRequest.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "UIHelper/CustomSegmentedControl.h"
#include "UIHelper/PullTableView.h"
#include "platform/net/Reachability.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "shell/Analytics/DataReporter.h"
#include "shell/Config.h"

namespace {

// These arrays are indexed by list number, so their order has to match the order in which the
// tables are made and handed to the pager.
constexpr const char* kQGRefreshIds[] = { "qg_nine_table_refresh_id_xxoo", "qg_main_table_refresh_id_xxoo", "qg_rise_table_refresh_id_xxoo" };
constexpr const char* kPCRefreshIds[] = { "pc_game_news_table_refresh_id_xxoo", "pc_game_wang_table_refresh_id_xxoo" };
// Two sets of names for the same three lists: shangbaoSegmentIndex uses this one when the screen
// appears or disappears, and shangbaoRankIndex uses the next one when a list is changed.
constexpr const char* kQGSegmentTitles[] = { "99精品", "期待排行榜", "上升最快排行榜" };
constexpr const char* kQGRankTitles[] = { "99精品", "新游期待榜", "上升最快" };

} // namespace

GTopViewController::GTopViewController()
    : GameTabsViewController("GTopViewController", kMobileTab)
{
}

const std::string& GTopViewController::entranceName()
{
    if (m_entranceName.empty())
        m_entranceName = "头条";
    return m_entranceName;
}

// Builds the mobile logic with its three tables on the first call and returns the same object
// afterwards. It reads the view's bounds, so it belongs after the view is loaded.
const std::shared_ptr<QGViewLogic>& GTopViewController::qgLogic()
{
    if (m_qgLogic)
        return m_qgLogic;
    // The member is set before the tables are made, because each table is given the logic as its
    // delegate.
    m_qgLogic = std::make_shared<QGViewLogic>(this);
    CGRect bounds = view()->bounds();
    m_qgLogic->setNineTableView(RankTableFactory::iniTableViewDelegate_refreshID(bounds, m_qgLogic, kQGRefreshIds[0]));
    m_qgLogic->setMainTableView(RankTableFactory::iniTableViewDelegate_refreshID(bounds, m_qgLogic, kQGRefreshIds[1]));
    m_qgLogic->setRiseTableView(RankTableFactory::iniTableViewDelegate_refreshID(bounds, m_qgLogic, kQGRefreshIds[2]));
    // The position in this list is the page number: changeList scrolls to index times the page
    // width, so a different order would show the wrong table under a button.
    qgView()->importContentViews({ m_qgLogic->nineTableView(), m_qgLogic->mainTableView(), m_qgLogic->riseTableView() });
    return m_qgLogic;
}

void GTopViewController::makePCLogic()
{
    m_pcLogic = PCViewLogic::create(this);
    CGRect bounds = view()->bounds();
    std::vector<std::shared_ptr<UIView>> tables;
    // Each table goes both to the logic, under its list number, and into the pager at the same
    // position, which keeps the two in step.
    for (long list = 0; list < kPCLists; ++list) {
        auto table = RankTableFactory::iniTableViewDelegate_refreshID(bounds, m_pcLogic, kPCRefreshIds[list]);
        m_pcLogic->setTableIndex(list, table);
        tables.push_back(table);
    }
    // Runs after the loop because the cells are registered on tables the logic must already hold.
    m_pcLogic->registerNib();
    pcView()->importContentViews(tables);
}

PullTableView* GTopViewController::pcTableViewIndex(long index) const
{
    return m_pcLogic ? m_pcLogic->pcTableViewIndex(index) : nullptr;
}

const std::shared_ptr<CustomSegmentedControl>& GTopViewController::segmentControl()
{
    if (m_segmentControl)
        return m_segmentControl;
    m_segmentControl = makeTabsTitle(*this, 200);
    return m_segmentControl;
}

void GTopViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    // kNoList marks that no list has been changed yet, so the first change in a tab reports no
    // page end.
    m_pcBeforeIndex = kNoList;
    m_qgBeforeIndex = kNoList;
    GameNavigationItems::setBackItem(*this, whileAlive(&GTopViewController::navigationBackItemPressed));
    GameNavigationItems::setSearchItem(*this, whileAlive(&GTopViewController::searchBtnPressed));
    qgView()->headView()->loadButtonTitles({ "99排行榜", "新游期待榜", "上升最快" });
    qgView()->headView()->selectIndex_animated(m_index, false);
    UIScrollView& qgPages = *qgView()->scrollView();
    // Moves the pager to the opening list to match the selected button: with m_index 2 and pages
    // 320 wide, x becomes 640.
    qgPages.setContentOffset(CGPointMake(static_cast<CGFloat>(m_index) * qgPages.frame().size.width, qgPages.contentOffset().y));
    pcView()->headView()->loadButtonTitles({ Config::titlePCGameRankIndex(0), Config::titlePCGameRankIndex(1) });
    pcView()->headView()->selectIndex_animated(0, false);
    qgLogic()->registerNib();
    makePCLogic();
    // The head views belong to this controller's tabs and keep the blocks, so a strong pointer in
    // a block would form a cycle and the controller would not be freed.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    qgView()->headView()->gameSystemButtonPressedBlock = [weakSelf](UIButton& pressed) {
        // Button tags start at kTagBase, so taking it off leaves the list number.
        if (auto self = std::static_pointer_cast<GTopViewController>(weakSelf.lock()))
            self->qgChangeIndex(pressed.tag() - SSHeadView::kTagBase);
    };
    pcView()->headView()->gameSystemButtonPressedBlock = [weakSelf](UIButton& pressed) {
        if (auto self = std::static_pointer_cast<GTopViewController>(weakSelf.lock()))
            self->pcChangeIndex(pressed.tag() - SSHeadView::kTagBase);
    };
    segmentControl()->setSelectedSegmentIndex(kMobileTab);
}

PullTableView* GTopViewController::tableOfTab(long tab, long list) const
{
    // Reads the member and not qgLogic(), so a query made before the tables exist gets null and
    // does not build them.
    if (tab == kMobileTab)
        return m_qgLogic ? m_qgLogic->qgTableViewIndex(list) : nullptr;
    return pcTableViewIndex(list);
}

void GTopViewController::loadTab(long tab)
{
    if (tab == kMobileTab)
        loadQGData();
    else
        loadPCData();
}

std::string GTopViewController::listTitle(long tab, long index) const
{
    return tab == kMobileTab ? shangbaoRankIndex(index) : Config::titlePCGameRankIndex(index);
}

// beforeIndex is the caller's own member for the tab, updated here by reference. If list 1 is
// tapped first and then list 2, the first tap reports only the start of 1, and the second reports
// the start of 2 and the end of 1.
void GTopViewController::changeList(long tab, long index, long& beforeIndex)
{
    UIScrollView& pages = *tabView(tab).scrollView();
    // Only x changes; the vertical offset is carried over.
    pages.setContentOffset(CGPointMake(static_cast<CGFloat>(index) * pages.frame().size.width, pages.contentOffset().y));
    std::string section = std::string("排行榜") + tabName(tab);
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName(entranceName(), section, "_" + listTitle(tab, index));
    std::string pagePrefix = entranceName() + "/排行榜/" + tabName(tab) + "/";
    DataReporter::trackEventPageStartWithPageName(pagePrefix + listTitle(tab, index));
    if (beforeIndex != kNoList)
        DataReporter::trackEventPageEndWithPageName(pagePrefix + listTitle(tab, beforeIndex));
    beforeIndex = index;
}

void GTopViewController::qgChangeIndex(long index)
{
    auto request = qgLogic()->qgListRequestIndex(index);
    auto* table = qgLogic()->qgTableViewIndex(index);
    // Offline the table is not reloaded, but the pager still moves and the change is still
    // reported.
    if (request && table && request->reachablityToInternet())
        table->reloadData();
    changeList(kMobileTab, index, m_qgBeforeIndex);
}

void GTopViewController::pcChangeIndex(long index)
{
    auto* table = pcTableViewIndex(index);
    if (table && Reachability::forInternetConnection()->isReachable())
        table->reloadData();
    changeList(kPCTab, index, m_pcBeforeIndex);
}

void GTopViewController::loadQGData()
{
    for (long list = 0; list < QGViewLogic::kLists; ++list)
        loadQGTableViewIndex(list);
}

void GTopViewController::loadPCData()
{
    for (long list = 0; list < kPCLists; ++list)
        loadPCTableViewIndex(list);
}

void GTopViewController::loadQGTableViewIndex(long index)
{
    auto request = qgLogic()->qgListRequestIndex(index);
    auto* table = qgLogic()->qgTableViewIndex(index);
    // The last argument tells the loading helper whether the list already has rows.
    if (request && table)
        GameListLoading::show(*request, *table, !qgLogic()->qgDataItemsIndex(index).empty());
}

void GTopViewController::loadPCTableViewIndex(long index)
{
    // Without the PC logic there is neither request nor table, so a call before viewDidLoad does
    // nothing.
    auto request = m_pcLogic ? m_pcLogic->pcListRequestIndex(index) : nullptr;
    auto* table = pcTableViewIndex(index);
    if (request && table)
        GameListLoading::show(*request, *table, !m_pcLogic->pcDataItemsIndex(index).empty());
}

std::string GTopViewController::shangbaoRankIndex(long index)
{
    // A number outside 0 to 2 falls back to the first title, so -1 and 3 both give "99精品".
    return index >= 0 && index < QGViewLogic::kLists ? kQGRankTitles[index] : kQGRankTitles[0];
}

std::string GTopViewController::shangbaoSegmentIndex(long tab) const
{
    // Asks the head view for the list, since the before-index members hold kNoList until the first
    // change.
    long list = tabView(tab).headView()->systemIndex();
    if (tab == kMobileTab)
        return list >= 0 && list < QGViewLogic::kLists ? kQGSegmentTitles[list] : kQGSegmentTitles[0];
    if (list == 1)
        return Config::titlePCGameRankIndex(tab);
    return "新游期待榜";
}

std::string GTopViewController::shangbaoKey()
{
    // Any selection other than the mobile tab counts as the PC tab.
    long tab = segmentControl()->selectedSegmentIndex() == kMobileTab ? kMobileTab : kPCTab;
    return entranceName() + "/排行榜/" + tabName(tab) + "/" + shangbaoSegmentIndex(tab);
}

void GTopViewController::viewWillAppear(bool animated)
{
    DataReporter::trackEventPageStartWithPageName(shangbaoKey());
    BaseUIViewController::viewWillAppear(animated);
    loadQGData();
    loadPCData();
}

void GTopViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    // The name is worked out again here, so the page end carries the tab and list shown on
    // leaving, which may differ from those on appearing.
    DataReporter::trackEventPageEndWithPageName(shangbaoKey());
}

void GTopViewController::searchBtnPressed()
{
    GameSearchScreen::open(*this, std::string());
}

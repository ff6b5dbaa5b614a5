/*
 * Runs a screen with three rank lists as side-by-side pages, switched by a bar of buttons. The
 * logic object and its tables are built on first use by qgLogic(), which needs the system view
 * made in loadView. A button press goes through qgChangeIndex, which reloads the table, scrolls to
 * its page and reports the switch; appearing on screen requests the lists again. One index order,
 * 0 to 2, links names, refresh identifiers, tables and button titles, so a change to one must be
 * made in the others.
 */
#include "Controller/Game/QGRankViewController.h"

#include "Controller/Game/GameListLoading.h"
#include "Controller/Game/GameNavigationItems.h"
#include "Controller/Game/GameSearchScreen.h"
#include "Controller/Game/QGViewLogic.h"
#include "Controller/Game/RankTableFactory.h"
#include "Controller/Game/SSGameSystemView.h"
#include "Controller/Game/SSHeadView.h"
#include "Protocol/QGGame/QGGameListRequest.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "shell/Analytics/DataReporter.h"

namespace {

constexpr const char* kListNames[] = { "99精品排行榜", "期待排行榜", "上升最快排行榜" };
constexpr const char* kRefreshIds[] = { "qg_nine_table_refresh_id_xxoo", "qg_main_table_refresh_id_xxoo", "qg_rise_table_refresh_id_xxoo" };

} // namespace

QGRankViewController::QGRankViewController()
    : BaseUIViewController("QGRankViewController")
{
}

std::string QGRankViewController::shangbaoRankIndex(long index)
{
    // An index outside 0 to 2 falls back to the first name, which also keeps the array access in
    // range.
    return index >= 0 && index < 3 ? kListNames[index] : kListNames[0];
}

std::string QGRankViewController::shangbaoKey() const
{
    // Reads the bar's current selection at the time of the call, or takes list 0 while there is no
    // system view yet.
    return "游戏/排行榜/" + shangbaoRankIndex(m_systemView ? m_systemView->headView()->systemIndex() : 0);
}

void QGRankViewController::loadView()
{
    m_systemView = SSGameSystemView::create(UIScreen::mainScreen().bounds());
    setView(m_systemView);
}

const std::shared_ptr<QGViewLogic>& QGRankViewController::qgLogic()
{
    if (m_qgLogic)
        return m_qgLogic;
    // Stored before the tables are made, because the factory takes the logic as their delegate.
    // The early return above makes sure the tables are built and imported only once.
    m_qgLogic = std::make_shared<QGViewLogic>(this);
    CGRect bounds = view()->bounds();
    m_qgLogic->setNineTableView(RankTableFactory::iniTableViewDelegate_refreshID(bounds, m_qgLogic, kRefreshIds[0]));
    m_qgLogic->setMainTableView(RankTableFactory::iniTableViewDelegate_refreshID(bounds, m_qgLogic, kRefreshIds[1]));
    m_qgLogic->setRiseTableView(RankTableFactory::iniTableViewDelegate_refreshID(bounds, m_qgLogic, kRefreshIds[2]));
    m_systemView->importContentViews({ m_qgLogic->nineTableView(), m_qgLogic->mainTableView(), m_qgLogic->riseTableView() });
    return m_qgLogic;
}

void QGRankViewController::viewDidLoad()
{
    BaseUIViewController::viewDidLoad();
    setTitle("排行榜");
    GameNavigationItems::setBackItem(*this, whileAlive(&QGRankViewController::navigationBackItemPressed));
    GameNavigationItems::setSearchItem(*this, whileAlive(&QGRankViewController::searchBtnPressed));
    // No list has been left yet, so the first switch reports no page end.
    m_qgBeforeIndex = kNoList;
    m_systemView->headView()->loadButtonTitles({ "99排行榜", "新游期待榜", "上升最快" });
    // Runs before the block below is assigned, so this initial selection does not pass through
    // qgChangeIndex and sends no tab report from there.
    m_systemView->headView()->selectIndex_animated(0, false);
    qgLogic()->registerNib();
    // The controller holds the system view, through which the block is reached; a strong capture
    // would form a cycle and keep the controller alive.
    std::weak_ptr<UIResponder> weakSelf = weak_from_this();
    m_systemView->headView()->gameSystemButtonPressedBlock = [weakSelf](UIButton& pressed) {
        if (auto self = std::static_pointer_cast<QGRankViewController>(weakSelf.lock()))
            self->qgChangeIndex(pressed.tag() - SSHeadView::kTagBase);
    };
}

void QGRankViewController::qgChangeIndex(long index)
{
    // Without a table for the index only the reload is skipped; the page still scrolls and the
    // reports still go out.
    if (auto* table = qgLogic()->qgTableViewIndex(index))
        table->reloadData();
    UIScrollView& pages = *m_systemView->scrollView();
    // Pages are one frame width apart: index 2 at a width of 320 scrolls to x 640. The vertical
    // offset is kept.
    pages.setContentOffset(CGPointMake(static_cast<CGFloat>(index) * pages.frame().size.width, pages.contentOffset().y));
    std::string name = shangbaoRankIndex(index);
    DataReporter::trackEventSecondTabTapWithFirstName_withSecondeName_withThirdName("游戏", "排行榜", "游戏排行榜手游_" + name);
    DataReporter::trackEventPageStartWithPageName("游戏/排行榜/手游/" + name);
    // Must run before m_qgBeforeIndex is overwritten, as it names the list being left. Pressing 2
    // and then 1 sends a start for 2, then a start for 1 followed by an end for 2.
    if (m_qgBeforeIndex != kNoList)
        DataReporter::trackEventPageEndWithPageName("游戏/排行榜/手游/" + shangbaoRankIndex(m_qgBeforeIndex));
    m_qgBeforeIndex = index;
}

void QGRankViewController::loadQGData()
{
    for (long index = 0; index < QGViewLogic::kLists; ++index)
        loadQGTableViewIndex(index);
}

void QGRankViewController::loadQGTableViewIndex(long index)
{
    auto request = qgLogic()->qgListRequestIndex(index);
    auto* table = qgLogic()->qgTableViewIndex(index);
    // The last argument is true when the list already holds items. A list lacking its request or
    // its table is skipped without affecting the others.
    if (request && table)
        GameListLoading::show(*request, *table, !qgLogic()->qgDataItemsIndex(index).empty());
}

void QGRankViewController::viewWillAppear(bool animated)
{
    DataReporter::trackEventPageStartWithPageName(shangbaoKey());
    BaseUIViewController::viewWillAppear(animated);
    // Called on every appearance, so returning to the screen requests the three lists again.
    loadQGData();
}

void QGRankViewController::viewWillDisappear(bool animated)
{
    BaseUIViewController::viewWillDisappear(animated);
    DataReporter::trackEventPageEndWithPageName(shangbaoKey());
}

void QGRankViewController::searchBtnPressed()
{
    GameSearchScreen::open(*this, std::string());
}
